// Finding words in the books: every verse that holds the query's words becomes a hit.
#include "bible.h"
#include "content/texts.h"
#include "match.h"

verseplace hits[maxhits];
hitexcerpt excerpts[maxhits];
int nhits = 0;
int hitat = -1;
std::uint8_t skippedbooks = 0;
query lastquery = {};

namespace {

// The search's visit: a verse that matches the query becomes a hit with its excerpt.
bool
collect(const verseview &v, void *ctx)
{
    const query &q = *static_cast<const query *>(ctx);
    if (v.place.verse < 0)
        return true;
    if (!versematches(q, v.text, v.end)) // the quick test first: most verses are no hit
        return true;
    wordspan spans[maxspans];
    int n = foundwords(q, v.text, v.end, spans, maxspans);
    if (n == 0)
        return true;
    hits[nhits] = v.place;
    makeexcerpt(v.text, v.end, spans, n, &excerpts[nhits]);
    return ++nhits < maxhits;
}

} // namespace

int
searchbooks(const char *text)
{
    nhits = 0;
    hitat = -1;
    skippedbooks = 0;
    if (!parsequery(text, &lastquery))
        return 0;
    for (std::int16_t b = 0; b < nbooks && nhits < maxhits; b++)
        if (!walkbook(b, collect, &lastquery))
            skippedbooks |= static_cast<std::uint8_t>(1 << b);
    return nhits;
}
