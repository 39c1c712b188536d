// Walking a book verse by verse, and finding a chapter or verse in a book that is not loaded.
// Each book is taken as the loader leaves it: the loaded one from the text buffer, the others
// read from their files by the loader's own rules, a verse at a time, and walked verse by verse.
// A verse runs from its numbered line over the lines that continue it, up to the next verse, an
// empty line or the next chapter; the title lines before the first chapter belong to no verse.
#include "bookread.h"
#include "content/texts.h"
#include "edition.h"
#include "edition/book.h"
#include "screens/screens.h"
#include "textbytes.h"

#include <cstring>

namespace {

constexpr int maxverse = 4096;  // bytes of one verse that matching sees
constexpr int maxnumber = 9999; // a verse or chapter number, as a hit keeps it

char readbuf[4096];

// The number of a verse's first line: at most one blank, the digits, then a blank or the end.
// -1 for any other line. *text is set to where the verse's words start.
int
versenumber(const char *p, const char *end, const char **text)
{
    const char *q = p;
    if (q < end && *q == ' ')
        q++;
    if (q == end || !digit(*q))
        return -1;
    int n = 0;
    for (; q < end && digit(*q); q++)
        n = n * 10 + (*q - '0') > maxnumber ? maxnumber : n * 10 + (*q - '0');
    if (q < end && *q != ' ')
        return -1;
    *text = q;
    return n;
}

// The number at the end of a heading line, or k + 1 when it has none (chapter k counts).
int
numberof(const char *p, const char *e, int k)
{
    while (e > p && !digit(e[-1]))
        e--;
    const char *d = e;
    while (d > p && digit(d[-1]))
        d--;
    if (d == e || e - d > 4)
        return k + 1;
    int n = 0;
    for (; d < e; d++)
        n = n * 10 + (*d - '0');
    return n;
}

// A walk through one book, fed a line at a time.
struct walker {
    std::int16_t book;
    versevisitor visit;
    void *ctx;
    int chapter = -1, number = 0, verse = -1;
    std::int32_t pos = 0, textpos = 0;
    char text[maxverse];
    int len = 0;
    bool stopped = false;
};

void
tell(walker &w, const verseview &v)
{
    if (!w.stopped && !w.visit(v, w.ctx))
        w.stopped = true;
}

void
endverse(walker &w)
{
    if (w.verse >= 0)
        tell(w, {{w.book, static_cast<std::int16_t>(w.chapter), static_cast<std::int16_t>(w.number),
                  static_cast<std::int16_t>(w.verse), w.pos},
                 w.textpos, w.text, w.text + w.len});
    w.verse = -1;
    w.len = 0;
}

void
append(walker &w, const char *p, const char *e)
{
    int n = static_cast<int>(e - p);
    n = n < maxverse - w.len ? n : maxverse - w.len;
    std::memcpy(w.text + w.len, p, static_cast<size_t>(n));
    w.len += n;
}

// One line of the book [p, e) at text position pos, without its line feed.
void
walkline(walker &w, const char *p, const char *e, std::int32_t pos, bool heading)
{
    if (heading) {
        endverse(w);
        w.chapter++;
        w.number = numberof(p, e, w.chapter);
        tell(w, {{w.book, static_cast<std::int16_t>(w.chapter), static_cast<std::int16_t>(w.number),
                  -1, pos},
                 pos, p, p});
        return;
    }
    if (w.chapter < 0)
        return;
    const char *t = p;
    int n = versenumber(p, e, &t);
    if (n >= 0 || p == e) {
        endverse(w);
        if (p == e)
            return;
        w.verse = n;
        w.pos = pos;
        w.textpos = pos + static_cast<std::int32_t>(t - p);
        append(w, t, e);
    } else if (w.verse >= 0) {
        static const char rowbreak = '\n'; // the row break, as the text holds it
        append(w, &rowbreak, &rowbreak + 1);
        append(w, p, e);
    }
}

// Lines longer than a verse's room are cut alike in memory and from a file.
constexpr int maxline = maxverse;

void
walkview(walker &w, const bookview &v)
{
    int next = 0;
    for (const char *p = v.text, *end = v.text + v.end; p <= end && !w.stopped;) {
        const char *e = lineend(p, end);
        std::int32_t pos = static_cast<std::int32_t>(p - v.text);
        bool heading = next < v.nchapters && pos == v.chapters[next] + 1;
        next += heading ? 1 : 0;
        walkline(w, p, e - p > maxline ? p + maxline : e, pos, heading);
        if (e == end)
            break;
        p = e + 1;
    }
    endverse(w);
}

// The search's sink for the loader's rules: the text a line at a time, into the walk. A line
// that lies whole in one run is walked where it lies; the others are gathered first.
struct linesink {
    walker &w;
    char line[maxline];
    int len = 0;
    std::int32_t at = 0, linestart = 0;
    bool heading = false;
    void gather(const char *p, const char *e)
    {
        int n = static_cast<int>(e - p) < maxline - len ? static_cast<int>(e - p) : maxline - len;
        std::memcpy(line + len, p, static_cast<size_t>(n));
        len += n;
    }
    void put(const char *p, std::int32_t n)
    {
        for (const char *e = p + n; p < e;) {
            const void *found = std::memchr(p, '\n', static_cast<size_t>(e - p));
            const char *lf = found ? static_cast<const char *>(found) : e;
            at += static_cast<std::int32_t>(lf - p);
            if (!found) {
                gather(p, e);
                return;
            }
            at++;
            if (!w.stopped && len == 0)
                walkline(w, p, lf - p > maxline ? p + maxline : lf, linestart, heading);
            else if (!w.stopped) {
                gather(p, lf);
                walkline(w, line, line + len, linestart, heading);
            }
            len = 0;
            heading = false;
            linestart = at;
            p = lf + 1;
        }
    }
    void chapter(std::int32_t) { heading = true; }
};

} // namespace

int walkfault = 0;

namespace {

bool
walkfile(walker &w, std::int16_t b)
{
    const char *name = bookfile[b];
    std::FILE *f = openbook(name);
    walkfault = 0;
    if (!f)
        return false;
    std::setvbuf(f, readbuf, _IOFBF, sizeof readbuf);
    linesink out{w, {}};
    bookread::overflow over;
    bookread::readtext(f, name[0], out, &over);
    std::fclose(f);
    walkfault = over;
    if (over != bookread::fits)
        return false; // what was walked is no whole book: the caller tells why
    if (!w.stopped)
        walkline(w, out.line, out.line + out.len, out.linestart, out.heading);
    endverse(w);
    return true;
}

// Looking for a chapter by its number, and a verse in it.
struct lookup {
    std::int32_t number, verse;
    verseplace found;
    bool chapter;
};

bool
look(const verseview &v, void *ctx)
{
    lookup &l = *static_cast<lookup *>(ctx);
    if (!l.chapter) {
        if (v.place.verse >= 0 || v.place.number != l.number)
            return true;
        l.chapter = true;
        l.found = v.place;
        return l.verse >= 0;
    }
    if (v.place.chapter != l.found.chapter)
        return false;
    if (v.place.verse != l.verse)
        return true;
    l.found = v.place;
    return false;
}

} // namespace

bookview
loadedview()
{
    return {textbuf, textend, chapterpos, nchapters};
}

bool
walkbook(std::int16_t b, versevisitor visit, void *ctx)
{
    static walker w; // a verse's room; one walk at a time
    w = {};
    w.book = b;
    w.visit = visit;
    w.ctx = ctx;
    // A module's books are walked in its own text, the loaded one too, so that every walk of
    // a book gives its verses the same positions (the hits keep them).
    if (readingmodule())
        return theedition().walk(b, visit, ctx);
    if (b == book && textbuf) {
        walkview(w, loadedview());
        return true;
    }
    return walkfile(w, b);
}

int
findplace(std::int16_t b, std::int32_t number, std::int32_t verse, verseplace *at)
{
    lookup l = {number, verse, {}, false};
    if (!walkbook(b, look, &l))
        return placenofile;
    *at = l.found;
    if (!l.chapter)
        return placenochapter;
    if (verse >= 0 && l.found.verse != verse)
        return placenoverse;
    return placefound;
}

std::int32_t
verseat(std::int32_t pos, std::int32_t *textpos, std::int32_t *end)
{
    *end = 0;
    const char *text = textbuf, *stop = textbuf + textend;
    std::int32_t first = nchapters > 0 ? chapterpos[0] + 1 : textend; // the title is no verse
    const char *t = nullptr;
    std::int32_t start = pos;
    for (;;) {
        const char *p = text + start, *e = lineend(p, stop);
        bool heading = p[0] == ' ' && e - p > 1 && p[1] == '~';
        if (start <= first || p == e || heading)
            return -1;
        if (versenumber(p, e, &t) >= 0)
            break;
        start = prevline(start);
    }
    const char *e = lineend(text + start, stop);
    while (e < stop) { // the rows that continue it
        const char *p = e + 1, *next = lineend(p, stop);
        const char *u;
        bool heading = p[0] == ' ' && next - p > 1 && p[1] == '~';
        if (p == next || heading || versenumber(p, next, &u) >= 0)
            break;
        e = next;
    }
    *textpos = static_cast<std::int32_t>(t - text);
    *end = static_cast<std::int32_t>(e - text);
    return start;
}

int
headingnumber(const bookview &v, int k)
{
    const char *p = v.text + v.chapters[k] + 1;
    return numberof(p, lineend(p, v.text + v.end), k);
}

int
chapterindex(const bookview &v, std::int32_t number)
{
    for (int k = 0; k < v.nchapters; k++)
        if (headingnumber(v, k) == number)
            return k;
    return -1;
}

std::int32_t
versepos(const bookview &v, int k, std::int32_t verse)
{
    if (k < 0 || k >= v.nchapters || verse < 0)
        return -1;
    const char *end = v.text + (k + 1 < v.nchapters ? v.chapters[k + 1] : v.end);
    for (const char *p = lineend(v.text + v.chapters[k] + 1, end); p < end;) {
        p++;
        const char *e = lineend(p, end);
        const char *t;
        if (versenumber(p, e, &t) == verse)
            return static_cast<std::int32_t>(p - v.text);
        p = e;
    }
    return -1;
}
