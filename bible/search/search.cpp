// Finding words in the books: every verse that holds the query's words becomes a hit, and its
// row in the list of hits is made when the list shows it.
#include "content/texts.h"
#include "edition.h"
#include "match.h"
#include "search/search.h"
#include "textbytes.h"

#include <cstring>
#include <string>

verseplace hits[maxhits];
int nhits = 0;
int hitat = -1;
std::uint8_t skippedbooks = 0;
query lastquery = {};
bool morehits = false;
bool anycase = false;
std::int16_t searchedbook = -1;

namespace {

hitexcerpt excerpts[maxhits]; // the rows of the hits that were shown
bool excerptmade[maxhits];

// The search's visit: a verse that matches the query becomes a hit. Its excerpt is made only
// when the list shows it. One more match after the last room tells that there were more.
bool
collect(const verseview &v, void *ctx)
{
    const query &q = *static_cast<const query *>(ctx);
    if (v.place.verse < 0 || (v.place.verse == 0 && readingmodule())) // a module's psalm titles
        return true;                                                 // are headings, no verses
    if (!versematches(q, v.text, v.end))
        return true;
    if (nhits == maxhits) {
        morehits = true;
        return false;
    }
    hits[nhits++] = v.place;
    return true;
}

// The books a search looks in: one, or all (-1), and how they are walked.
struct searchwalk {
    std::int16_t only, count;
    bookwalk walk;
};

// The texts of every verse of the books, for the matcher's rule of capitals.
struct textvisit {
    textlook look;
    void *lookctx;
};

bool
lookatverse(const verseview &v, void *ctx)
{
    const textvisit &t = *static_cast<const textvisit *>(ctx);
    return v.place.verse < 0 || t.look(v.text, v.end, t.lookctx);
}

void
walkverses(void *walkctx, textlook look, void *lookctx)
{
    const searchwalk &w = *static_cast<const searchwalk *>(walkctx);
    textvisit t = {look, lookctx};
    for (std::int16_t b = 0; b < w.count; b++)
        if (w.only < 0 || b == w.only)
            w.walk(b, lookatverse, &t);
}

// The excerpts of hits [from, to) of one book, made in one walk through it up to the last.
struct excerptwalk {
    int at, to;
};

bool
excerptvisit(const verseview &v, void *ctx)
{
    excerptwalk &w = *static_cast<excerptwalk *>(ctx);
    if (v.place.verse < 0)
        return true;
    for (; w.at < w.to && (excerptmade[w.at] || hits[w.at].pos <= v.place.pos); w.at++) {
        if (excerptmade[w.at])
            continue;
        excerpts[w.at] = {}; // a hit whose verse is no longer there stays empty
        if (hits[w.at].pos == v.place.pos) {
            wordspan spans[maxspans];
            int n = foundwords(lastquery, v.text, v.end, spans, maxspans);
            makeexcerpt(v.text, v.end, spans, n, &excerpts[w.at]);
        }
        excerptmade[w.at] = true;
    }
    return w.at < w.to;
}

} // namespace

const char *
searchscope(const char *text, std::int16_t *b)
{
    *b = -1;
    const char *mark = text;
    while (*mark && *mark != '/' && *mark != ':')
        mark++;
    if (!*mark)
        return text;
    const char *rest = mark + 1;
    while (*rest == ' ')
        rest++;
    if (*mark == ':' && digit(*rest))
        return text; // a chapter and verse: "Johannes 3:16"
    const char *from = text, *to = mark;
    while (from < to && *from == ' ')
        from++;
    while (to > from && to[-1] == ' ')
        to--;
    if (from == to)
        return *mark == '/' ? rest : text; // "/woorden": all books
    *b = booknamed(std::string(from, to).c_str());
    return *b >= 0 ? rest : text;
}

int
searchbooks(const char *text)
{
    nhits = 0;
    hitat = -1;
    skippedbooks = 0;
    morehits = anycase = false;
    const char *words = searchscope(text, &searchedbook);
    if (!parsequery(words, &lastquery))
        return 0;
    anycase = settlebookcapitals(&lastquery, searchedbook, editionbooks(), walkbook);
    for (std::int16_t b = 0; b < editionbooks() && !morehits; b++)
        if ((searchedbook < 0 || b == searchedbook) && !walkbook(b, collect, &lastquery) &&
            !readingmodule())
            skippedbooks |= static_cast<std::uint8_t>(1 << b);
    std::memset(excerptmade, 0, static_cast<size_t>(nhits));
    return nhits;
}

bool
settlebookcapitals(query *q, std::int16_t only, std::int16_t count, bookwalk walk)
{
    searchwalk w = {only, count, walk};
    return settlecapitals(q, walkverses, &w);
}

const hitexcerpt &
hitexcerptof(int i)
{
    if (!excerptmade[i]) {
        excerptwalk w = {i, i + 1};
        // The rest of the screenful in the same walk: the list shows up to 21 rows at a time.
        while (w.to < nhits && w.to < i + 32 && hits[w.to].book == hits[i].book)
            w.to++;
        int to = w.to;
        walkbook(hits[i].book, excerptvisit, &w);
        for (int k = i; k < to; k++) // those past the book's end, or of a book that is gone
            if (!excerptmade[k]) {
                excerpts[k] = {};
                excerptmade[k] = true;
            }
    }
    return excerpts[i];
}
