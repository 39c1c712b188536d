// Places named on the command line, checked against their books and printed, or the place
// where the reader opens; and the list of the books with their chapters. The books are walked
// verse by verse as the loader reads them.
#include "cli.h"
#include "content/clitexts.h"
#include "content/searchtexts.h"
#include "edition.h"

#include <vector>

namespace {

// A passage checked against its book: chapter indexes and verse numbers that exist.
struct span {
    std::int16_t book;
    int from, to;               // chapter indexes
    std::int32_t first, last;   // the first verse of `from`, the last of `to`
    bool whole;                 // whole chapters, under their headings
};

// The passage as a reference, for a message: "Romeinen 8:39-28".
std::string
placetext(const passage &p)
{
    std::string s = theedition().books[static_cast<std::size_t>(p.book)].place + " " +
                    std::to_string(p.chapter);
    if (p.verse >= 0)
        s += ":" + std::to_string(p.verse);
    s += "-";
    if (p.tochapter != p.chapter || p.verse < 0)
        s += std::to_string(p.tochapter) + (p.toverse >= 0 ? ":" : "");
    if (p.toverse >= 0)
        s += std::to_string(p.toverse);
    return s;
}

// The chapters of a book as a walk through it finds them: each one's number and last verse.
struct chaptermap {
    std::int16_t book = -1;
    std::vector<editionchapter> chapters;
};

const editionbook &
bookof(std::int16_t b)
{
    return theedition().books[static_cast<std::size_t>(b)];
}

// The map of book b (kept while the next asks for the same book), or a message.
bool
mapbook(chaptermap &m, std::int16_t b, std::string &err)
{
    if (m.book == b)
        return true;
    m.book = -1;
    if (!editionchapters(b, m.chapters)) {
        clisay(err, "%s", editionfault(b).c_str());
        return false;
    }
    m.book = b;
    return true;
}

// The index of the chapter with that number, or -1 after a message.
int
chapterof(const chaptermap &m, std::int32_t number, std::string &err)
{
    for (std::size_t k = 0; k < m.chapters.size(); k++)
        if (m.chapters[k].number == number)
            return static_cast<int>(k);
    if (m.chapters.empty()) { // random bytes, or a text of another kind
        clisay(err, nochapters, bookof(m.book).file.c_str());
        return -1;
    }
    if (bookof(m.book).osis == "Ps")
        clisay(err, psalmmissing, number);
    else
        clisay(err, chaptermissing, bookof(m.book).name.c_str(), number);
    return -1;
}

bool
verseof(const chaptermap &m, int k, std::int32_t verse, std::string &err)
{
    const editionchapter &c = m.chapters[static_cast<std::size_t>(k)];
    if (verse >= 1 && verse <= c.last)
        return true;
    clisay(err, versemissing, bookof(m.book).place.c_str(), c.number, verse);
    return false;
}

// Checks a passage against its book. A range may run past its chapter's end: it stops there.
bool
check(const passage &p, const std::string &typed, chaptermap &m, span *out, std::string &err)
{
    if (p.book == -2) {
        nosuchbook(typed.substr(static_cast<std::size_t>(p.namefrom),
                                static_cast<std::size_t>(p.namelen)),
                   err);
        return false;
    }
    if (!mapbook(m, p.book, err))
        return false;
    span &r = *out;
    r.book = p.book;
    r.whole = p.verse < 0 && p.toverse < 0;
    if ((r.from = chapterof(m, p.chapter, err)) < 0 || (r.to = chapterof(m, p.tochapter, err)) < 0)
        return false;
    if (p.verse >= 0 && !verseof(m, r.from, p.verse, err))
        return false;
    if (p.toverse == 0 && !verseof(m, r.to, 0, err))
        return false;
    r.first = p.verse >= 0 ? p.verse : 1;
    std::int32_t last = m.chapters[static_cast<std::size_t>(r.to)].last;
    r.last = p.toverse >= 0 && p.toverse < last ? p.toverse : last;
    if (r.to < r.from || (r.to == r.from && r.last < r.first && p.toverse >= 0)) {
        clisay(err, backwards, placetext(p).c_str());
        return false;
    }
    return true;
}


// Printing a span in a walk through its book.
struct spanprint {
    const printer &pr;
    const span &r;
    std::string &out;
};

bool
printvisit(const verseview &v, void *ctx)
{
    spanprint &sp = *static_cast<spanprint *>(ctx);
    const span &r = sp.r;
    const verseplace &at = v.place;
    if (at.chapter < r.from)
        return true;
    if (at.chapter > r.to || (at.chapter == r.to && at.verse > r.last))
        return false;
    if (at.verse < 0) {
        if (r.whole)
            printline(sp.pr, "", bookof(at.book).place + " " + std::to_string(at.number), sp.out);
        return true;
    }
    if (at.chapter == r.from && at.verse < r.first)
        return true;
    std::string prefix = std::to_string(at.verse), words;
    if (!r.whole)
        placeof(at, prefix);
    versewords(v.text, v.end, words);
    printline(sp.pr, prefix, words, sp.out);
    return true;
}

} // namespace

int
printplaces(const clirequest &rq, const passage *ps, int n, const std::string &typed,
            const clienv &env, std::string &out, std::string &err)
{
    std::vector<span> spans(static_cast<std::size_t>(n));
    chaptermap m;
    for (int i = 0; i < n; i++)
        if (!check(ps[i], typed, m, &spans[static_cast<std::size_t>(i)], err))
            return clierror;
    printer pr;
    printsetup(pr, env, rq.plain);
    for (const span &r : spans) {
        spanprint sp = {pr, r, out};
        if (!editionwalk(r.book, printvisit, &sp))
            return clisay(err, "%s", editionfault(r.book).c_str());
    }
    return printed;
}

// Opens the reader at the first passage named, when all of them are there.
int
openplace(const passage *ps, int n, const std::string &typed, startplace *start,
       std::string &err)
{
    chaptermap m;
    span r, later;
    if (!check(ps[0], typed, m, &r, err))
        return clierror;
    for (int i = 1; i < n; i++)
        if (!check(ps[i], typed, m, &later, err))
            return clierror;
    start->book = r.book;
    start->chapter = r.from;
    start->verse = ps[0].verse >= 0 ? r.first : -1;
    return openscreen;
}

// Every book with the numbers of its chapters: "1-24" when they run from the first without a
// gap, else each number ("Psalmen: 1, 2, 3, ..., 150").
int
listbooks(const clienv &env, std::string &out, std::string &err)
{
    chaptermap m;
    std::string text; // code page 437, as the books' names are
    for (std::int16_t b = 0; b < editionbooks(); b++) {
        if (!mapbook(m, b, err))
            return clierror;
        const std::vector<editionchapter> &cs = m.chapters;
        bool run = true;
        for (std::size_t k = 0; k < cs.size(); k++)
            run = run && cs[k].number == static_cast<std::int32_t>(k + 1);
        text += bookof(b).name + ":";
        if (run && cs.size() > 1) {
            text += " 1-" + std::to_string(cs.size());
        } else {
            for (std::size_t k = 0; k < cs.size(); k++)
                text += (k ? ", " : " ") + std::to_string(cs[k].number);
        }
        text += "\n";
    }
    out += clitext(env, text);
    return printed;
}

