// Finding words in the five books. Each book is taken as the loader leaves it (the loaded one
// from the text buffer, the others read from their files by the same rules) and walked verse by
// verse. Matching sees a folded text: letters in lower case without accents, the added-word
// brackets gone, punctuation and row breaks a single blank, and no verse numbers.
#include "bible.h"
#include "content/texts.h"

#include <cstring>

verseplace hits[maxhits];
int nhits = 0;
int hitat = -1;
std::uint8_t skippedbooks = 0;

namespace {

constexpr int maxverse = 4096; // folded bytes of one verse that matching sees
constexpr int maxwords = 256;  // folded bytes of the words searched for
constexpr int maxnumber = 9999; // a verse or chapter number, as a hit keeps it

// What each byte becomes in the folded text: a letter, a digit, a blank (a word break), or
// nothing at all (the brackets, which are no part of the words they enclose).
constexpr unsigned char blank = ' ';
constexpr unsigned char dropped = 0;

struct foldtable {
    unsigned char to[256];
};

// The accented letters of code page 437 and the letter each stands for.
constexpr unsigned char accented[][2] = {
    {0x80, 'c'}, {0x81, 'u'}, {0x82, 'e'}, {0x83, 'a'}, {0x84, 'a'}, {0x85, 'a'}, {0x86, 'a'},
    {0x87, 'c'}, {0x88, 'e'}, {0x89, 'e'}, {0x8A, 'e'}, {0x8B, 'i'}, {0x8C, 'i'}, {0x8D, 'i'},
    {0x8E, 'a'}, {0x8F, 'a'}, {0x90, 'e'}, {0x93, 'o'}, {0x94, 'o'}, {0x95, 'o'}, {0x96, 'u'},
    {0x97, 'u'}, {0x98, 'y'}, {0x99, 'o'}, {0x9A, 'u'}, {0xA0, 'a'}, {0xA1, 'i'}, {0xA2, 'o'},
    {0xA3, 'u'}, {0xA4, 'n'}, {0xA5, 'n'},
};

constexpr foldtable
makefold()
{
    foldtable t{};
    for (int c = 0; c < 256; c++)
        t.to[c] = c < 0x80 ? blank : static_cast<unsigned char>(c); // other letters as they are
    for (int c = '0'; c <= '9'; c++)
        t.to[c] = static_cast<unsigned char>(c);
    for (int c = 'a'; c <= 'z'; c++) {
        t.to[c] = static_cast<unsigned char>(c);
        t.to[c - 'a' + 'A'] = static_cast<unsigned char>(c);
    }
    for (const auto &a : accented)
        t.to[a[0]] = a[1];
    t.to[static_cast<unsigned char>('[')] = dropped;
    t.to[static_cast<unsigned char>(']')] = dropped;
    return t;
}

constexpr foldtable fold = makefold();

char filetext[textsize]; // another book's file, read for a search or a jump
std::int32_t filechapters[maxchapters];
char readbuf[4096];

char versetext[maxverse]; // the verse being walked, folded
int versebytes = 0;
char words[maxwords];     // what is searched for, folded
int wordbytes = 0;

// Appends a byte to the folded verse; blanks never lead and never come two in a row.
inline void
addfolded(unsigned char c)
{
    unsigned char f = fold.to[c];
    if (f == dropped)
        return;
    if (f == blank && (versebytes == 0 || versetext[versebytes - 1] == ' '))
        return;
    if (versebytes < maxverse)
        versetext[versebytes++] = static_cast<char>(f);
}

bool
digit(char c)
{
    return c >= '0' && c <= '9';
}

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

const char *
lineend(const char *p, const char *end)
{
    const void *lf = std::memchr(p, '\n', static_cast<size_t>(end - p));
    return lf ? static_cast<const char *>(lf) : end;
}

// Where chapter k's text ends: at the next chapter's entry, or at the end of the book.
std::int32_t
chapterend(const bookview &v, int k)
{
    return k + 1 < v.nchapters ? v.chapters[k + 1] : v.end;
}

bool
holdswords()
{
    if (versebytes < wordbytes)
        return false;
    const char *p = versetext, *last = versetext + versebytes - wordbytes;
    while (p <= last) {
        p = static_cast<const char *>(std::memchr(p, words[0], static_cast<size_t>(last - p + 1)));
        if (!p)
            return false;
        if (std::memcmp(p, words, static_cast<size_t>(wordbytes)) == 0)
            return true;
        p++;
    }
    return false;
}

void
endverse(std::int16_t b, int k, int number, int verse)
{
    if (verse >= 0 && nhits < maxhits && holdswords())
        hits[nhits++] = {b, static_cast<std::int16_t>(k), static_cast<std::int16_t>(number),
                         static_cast<std::int16_t>(verse)};
    versebytes = 0;
}

// Walks the verses of one book and records those that hold the words. A verse runs from its
// numbered line over the lines that continue it, up to the next verse, an empty line or the
// next chapter; the title lines before the first chapter belong to no verse.
void
searchview(const bookview &v, std::int16_t b)
{
    for (int k = 0; k < v.nchapters; k++) {
        int number = headingnumber(v, k);
        const char *end = v.text + chapterend(v, k);
        const char *p = lineend(v.text + v.chapters[k] + 1, end); // past the heading line
        int verse = -1;
        versebytes = 0;
        while (p < end) {
            p++; // the line feed before the line
            const char *e = lineend(p, end);
            const char *t = p;
            int n = versenumber(p, e, &t);
            if (n >= 0 || p == e) {
                endverse(b, k, number, verse);
                verse = p == e ? -1 : n;
            } else {
                addfolded(' '); // a row break is a word break
            }
            for (; t < e; t++)
                addfolded(static_cast<unsigned char>(*t));
            p = e;
        }
        endverse(b, k, number, verse);
    }
}

} // namespace

int
foldtext(const char *text, char *out, int size)
{
    int saved = versebytes;
    versebytes = 0;
    for (const char *p = text; *p; p++)
        addfolded(static_cast<unsigned char>(*p));
    if (versebytes > 0 && versetext[versebytes - 1] == ' ')
        versebytes--;
    int n = versebytes < size ? versebytes : size;
    std::memcpy(out, versetext, static_cast<size_t>(n));
    versebytes = saved;
    return n;
}

bookview
loadedview()
{
    return {textbuf, textend, chapterpos, nchapters};
}

// A book searched from its file, read by the loader's own rules, as the loaded book would be.
bool
readbook(std::int16_t b, bookview *view)
{
    const char *name = bookfile[b];
    std::FILE *f = openbook(name);
    if (!f)
        return false;
    std::setvbuf(f, readbuf, _IOFBF, sizeof readbuf);
    std::int16_t n = 0;
    std::int32_t w = readtext(f, name[0], filetext, filechapters, &n);
    std::fclose(f);
    *view = {filetext, w, filechapters, n};
    return true;
}

int
headingnumber(const bookview &v, int k)
{
    const char *p = v.text + v.chapters[k] + 1;
    const char *e = lineend(p, v.text + v.end);
    while (e > p && !digit(e[-1]))
        e--;
    const char *d = e;
    while (d > p && digit(d[-1]))
        d--;
    if (d == e || e - d > 4)
        return k + 1; // a heading without a number counts its chapters
    int n = 0;
    for (; d < e; d++)
        n = n * 10 + (*d - '0');
    return n;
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
    const char *end = v.text + chapterend(v, k);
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

int
searchbooks(const char *text)
{
    nhits = 0;
    hitat = -1;
    skippedbooks = 0;
    wordbytes = foldtext(text, words, maxwords);
    if (wordbytes == 0)
        return 0;
    for (std::int16_t b = 0; b < nbooks; b++) {
        bookview v;
        if (b == book)
            v = loadedview();
        else if (!readbook(b, &v)) {
            skippedbooks |= static_cast<std::uint8_t>(1 << b);
            continue;
        }
        searchview(v, b);
    }
    return nhits;
}
