// Searching from the command line: every verse that matches, as the search box matches
// them, printed with its place, with verses of context, or counted.
#include "charset.h"
#include "cli.h"
#include "content/clitexts.h"
#include "content/searchtexts.h"
#include "edition.h"
#include "match.h"
#include "search/search.h"

#include <deque>

namespace {

// A search in a walk through each book: the verses that match, as the search box matches
// them, with `context` verses of their chapter before and after. Groups that do not touch
// are parted by "--", as grep parts them.
struct finding {
    const clirequest &rq;
    const printer &pr;
    std::string &out;
    query q{};
    int count = 0;
    bool more = false; // a verse found past the room of maxhits, where the search stops
    std::deque<std::pair<verseplace, std::string>> before{}; // the last verses, for context
    int after = 0;                                           // verses to print after a hit
    verseplace printed{-1, -1, 0, -1, 0};                    // the last verse printed
    std::string place{}, words{}; // kept from verse to verse, so that their room is reused
};

void
printfound(finding &f, const verseplace &at, const std::string &words)
{
    bool touching = f.printed.book == at.book && f.printed.chapter == at.chapter &&
                    f.printed.verse + 1 == at.verse;
    if (f.rq.context > 0 && f.printed.book >= 0 && !touching)
        f.out += "--\n";
    placeof(at, f.place);
    printline(f.pr, f.place, words, f.out);
    f.printed = at;
}

bool
findvisit(const verseview &v, void *ctx)
{
    finding &f = *static_cast<finding *>(ctx);
    if (v.place.verse < 0) {
        f.before.clear();
        f.after = 0;
        return true;
    }
    if (!versematches(f.q, v.text, v.end)) {
        if (f.rq.count || f.rq.context == 0)
            return true;
        versewords(v.text, v.end, f.words);
        if (f.after > 0) {
            f.after--;
            printfound(f, v.place, f.words);
            return true;
        }
        f.before.emplace_back(v.place, f.words);
        if (static_cast<int>(f.before.size()) > f.rq.context)
            f.before.pop_front();
        return true;
    }
    if (f.count == maxhits) {
        f.more = true;
        return false;
    }
    f.count++;
    if (f.rq.count)
        return true;
    for (const auto &b : f.before)
        printfound(f, b.first, b.second);
    f.before.clear();
    versewords(v.text, v.end, f.words);
    printfound(f, v.place, f.words);
    f.after = f.rq.context;
    return true;
}

} // namespace

int
clisearch(const clirequest &rq, const std::string &words, std::int16_t limit, const clienv &env,
       std::string &out, std::string &err)
{
    printer pr;
    printsetup(pr, env, rq.plain);
    finding f = {rq, pr, out};
    // The words as the search box would have them typed: in code page 437, after the book
    // they may name ("rom/genade", "Romeinen: genade"), which -b overrules.
    std::string typed = fromlocale(env.codeset, words);
    std::int16_t named = -1;
    const char *rest = searchscope(typed.c_str(), &named);
    limit = limit >= 0 ? limit : named;
    if (!parsequery(rest, &f.q))
        return clisay(err, "%s", nowords);
    // Every book file it needs is there before the first verse goes out.
    const edition &e = theedition();
    for (std::int16_t b = 0; b < editionbooks(); b++)
        if ((limit < 0 || b == limit) && !editionpresent(b))
            return clisay(err, filemissing, e.books[static_cast<std::size_t>(b)].file.c_str());
    settlebookcapitals(&f.q, limit, editionbooks(), editionwalk);
    for (std::int16_t b = 0; b < editionbooks() && !f.more; b++) {
        if (limit >= 0 && b != limit)
            continue;
        f.before.clear();
        f.after = 0;
        if (!editionwalk(b, findvisit, &f))
            return clisay(err, "%s", editionfault(b).c_str());
    }
    if (rq.count)
        out += std::to_string(f.count) + "\n";
    if (f.more)
        clisay(err, toomany, maxhits); // told, but what was found is printed: status 0
    return f.count > 0 ? printed : nothingfound;
}

