// References typed in the search box: "Johannes 3:16", "joh 3 16", "Handelingen 2", "Ps 23:1",
// "15:11". A book's name may be written out, cut short to three letters or more, or given by
// one of its usual abbreviations, in any case and with or without a full stop.
#include "bible.h"

#include <cstring>

namespace {

constexpr int maxnumber = 99999; // more digits than this make no reference
constexpr int maxname = 40;

struct bookalias {
    const char *name;   // folded: lower case, no full stop
    std::int16_t book;
    bool cut;           // also when cut short to three letters or more
};

constexpr bookalias aliases[] = {
    {"psalmen", 0, true},     {"ps", 0, false},
    {"lukas", 1, true},       {"lucas", 1, true},     {"lk", 1, false}, {"lc", 1, false},
    {"johannes", 2, true},
    {"handelingen", 3, true}, {"handelingen der apostelen", 3, false}, {"hnd", 3, false},
    {"romeinen", 4, true},    {"rm", 4, false},
};

bool
digit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

// A letter of a book's name: ASCII, or one of code page 437's accented letters.
bool
letter(unsigned char c)
{
    return ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') || (c >= 0x80 && c <= 0xA5);
}

const unsigned char *
blanks(const unsigned char *p)
{
    while (*p == ' ')
        p++;
    return p;
}

// Reads a number of at most five digits; null when there is none or it is longer.
const unsigned char *
number(const unsigned char *p, std::int32_t *n)
{
    if (!digit(*p))
        return nullptr;
    *n = 0;
    for (; digit(*p); p++) {
        *n = *n * 10 + (*p - '0');
        if (*n > maxnumber)
            return nullptr;
    }
    return p;
}

// Where a book's name ends: letters, full stops and blanks, up to its last letter or stop.
// An ordinal may lead it ("1 Johannes", "2Kor."): that names a book this edition lacks.
const unsigned char *
name(const unsigned char *p)
{
    const unsigned char *q = p;
    if (digit(*q)) {
        q = blanks(q + 1);
        if (!letter(*q))
            return p;
    }
    if (!letter(*q))
        return p;
    const unsigned char *last = q;
    for (; letter(*q) || *q == '.' || *q == ' '; q++)
        if (*q != ' ')
            last = q + 1;
    return last;
}

std::int16_t
bookcalled(const char *text, int length)
{
    char typed[maxname + 1];
    std::memcpy(typed, text, static_cast<size_t>(length));
    typed[length] = '\0';
    char folded[maxname];
    int n = foldtext(typed, folded, maxname);
    for (const bookalias &a : aliases) {
        int full = static_cast<int>(std::strlen(a.name));
        bool length = n == full || (a.cut && n >= 3 && n < full);
        if (length && std::memcmp(folded, a.name, static_cast<size_t>(n)) == 0)
            return a.book;
    }
    return -2;
}

} // namespace

bool
parsereference(const char *text, reference *ref)
{
    const unsigned char *start = reinterpret_cast<const unsigned char *>(text);
    const unsigned char *from = blanks(start);
    const unsigned char *p = name(from);
    ref->book = -1;
    ref->verse = -1;
    ref->namefrom = static_cast<std::int16_t>(from - start);
    ref->namelen = static_cast<std::int16_t>(p - from);
    if (ref->namelen > maxname)
        return false;
    p = number(blanks(p), &ref->chapter);
    if (!p)
        return false;
    // The verse: after ":", "," or "." or after blanks. A second verse ("3:23,24" or
    // "3:23-24") may follow; the first one counts.
    const unsigned char *q = blanks(p);
    if (*q == ':' || *q == ',' || *q == '.')
        q = blanks(q + 1);
    if (q != p && digit(*q)) {
        p = number(q, &ref->verse);
        if (!p)
            return false;
        q = blanks(p);
        if (*q == '-' || *q == ',')
            q = blanks(q + 1);
        if (digit(*q)) {
            std::int32_t to;
            q = number(q, &to);
            if (!q)
                return false;
        }
    }
    if (*blanks(q) != '\0')
        return false;
    if (ref->namelen > 0)
        ref->book = bookcalled(text + ref->namefrom, ref->namelen);
    return true;
}
