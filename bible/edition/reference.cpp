// References typed in the search box: "Johannes 3:16", "joh 3 16", "Handelingen 2", "Ps 23:1",
// "15:11", "Psalm 23 vers 1", "Joh 3:16-18", "Joh 3:16 en 17", "Rom 8:28.". A book's name may be
// written out, given by any start of two letters or more that fits one book only ("Jo",
// "Hand"), by one of its usual abbreviations, or with a letter wrong, missing, added or swapped
// when only one book comes that near ("Johanes"), in any case and with or without a full stop.
#include "edition.h"
#include "edition/book.h"
#include "match.h"
#include "textbytes.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>

namespace {

constexpr int maxnumber = 99999; // more digits than this make no reference
constexpr int maxname = 40;

const unsigned char *
blanks(const unsigned char *p)
{
    while (*p == ' ')
        p++;
    return p;
}

const unsigned char *
number(const unsigned char *p, std::int32_t *n)
{
    const char *end = readnumber(reinterpret_cast<const char *>(p), n);
    return reinterpret_cast<const unsigned char *>(end);
}

// The word at p, in any case, followed by a blank or a digit: past it, else null.
const unsigned char *
word(const unsigned char *p, const char *w)
{
    for (; *w; p++, w++)
        if ((*p | 0x20) != *w)
            return nullptr;
    return digit(*p) || *p == ' ' ? p : nullptr;
}

// Where a book's name ends: letters, full stops and blanks, up to its last letter or stop.
// An ordinal may lead it ("1 Johannes", "2Kor."): that names a book this edition lacks.
const unsigned char *
name(const unsigned char *p)
{
    const unsigned char *q = p;
    if (digit(*q)) {
        q = blanks(q + 1);
        if (!nameletter(*q))
            return p;
    }
    if (!nameletter(*q))
        return p;
    const unsigned char *last = q;
    for (; nameletter(*q) || *q == '.' || *q == ' '; q++)
        if (*q != ' ')
            last = q + 1;
    return last;
}

// How far apart two names are: letters to change, drop, add or swap with the next one.
int
distance(const char *a, int n, const char *b, int m)
{
    int d[maxname + 2][maxname + 2];
    for (int i = 0; i <= n; i++)
        d[i][0] = i;
    for (int j = 0; j <= m; j++)
        d[0][j] = j;
    for (int i = 1; i <= n; i++)
        for (int j = 1; j <= m; j++) {
            int best = d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            best = d[i - 1][j] + 1 < best ? d[i - 1][j] + 1 : best;
            best = d[i][j - 1] + 1 < best ? d[i][j - 1] + 1 : best;
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1] &&
                d[i - 2][j - 2] + 1 < best)
                best = d[i - 2][j - 2] + 1;
            d[i][j] = best;
        }
    return d[n][m];
}

// The book that the names fit, when they fit one only; -1 when they fit none, -3 more than one.
std::int16_t
onebook(const char *folded, int n, bool (*fits)(const char *folded, int n, const char *name))
{
    std::int16_t found = -1;
    for (const bookalias &a : theedition().names)
        if (fits(folded, n, a.name.c_str()))
            found = found == -1 || found == a.book ? a.book : -3;
    return found;
}

bool
starts(const char *folded, int n, const char *name)
{
    return n <= static_cast<int>(std::strlen(name)) &&
           std::memcmp(folded, name, static_cast<size_t>(n)) == 0;
}

// A near miss: one letter off, or two in a name of seven letters or more.
bool
near(const char *folded, int n, const char *name)
{
    int m = static_cast<int>(std::strlen(name));
    return distance(folded, n, name, m) <= (n >= 7 ? 2 : 1);
}

std::int16_t
bookcalled(const char *text, int length)
{
    const edition &e = theedition();
    if (digit(static_cast<unsigned char>(text[0])) && !e.ordinals)
        return -2; // none of the five has an ordinal
    char typed[maxname + 1];
    std::memcpy(typed, text, static_cast<size_t>(length));
    typed[length] = '\0';
    char folded[maxname];
    int n = foldtext(typed, folded, maxname);
    if (e.ordinals)
        n = static_cast<int>(std::remove(folded, folded + n, ' ') - folded); // "1 Kor" as "1Kor"
    for (const bookalias &a : e.abbreviations)
        if (n == static_cast<int>(a.name.size()) &&
            std::memcmp(folded, a.name.data(), static_cast<size_t>(n)) == 0)
            return a.book;
    // A lone letter is no name: on the command line it picks the book to start in.
    std::int16_t b = n >= 2 ? onebook(folded, n, starts) : -1;
    if (b == -1 && n >= 3)
        b = onebook(folded, n, near);
    return b >= 0 ? b : -2;
}

// Punctuation that may end a reference: "Joh 3:16.", "Ps 23:1;".
const unsigned char *
trailing(const unsigned char *p)
{
    p = blanks(p);
    while (*p && std::strchr(".,;:!?", *p))
        p = blanks(p + 1);
    return p;
}

} // namespace

const char *
readnumber(const char *text, std::int32_t *n)
{
    const unsigned char *p = reinterpret_cast<const unsigned char *>(text);
    if (!digit(*p))
        return nullptr;
    *n = 0;
    for (; digit(*p); p++) {
        *n = *n * 10 + (*p - '0');
        if (*n > maxnumber)
            return nullptr;
    }
    return reinterpret_cast<const char *>(p);
}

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
    // The verse: after ":", "," or "." or "vers", or after blanks. A second verse ("3:23,24",
    // "3:23-24", "3:16 en 17") may follow; the first one counts.
    const unsigned char *q = blanks(p);
    if (*q == ':' || *q == ',' || *q == '.')
        q = blanks(q + 1);
    else if (const unsigned char *v = word(q, "vers"))
        q = blanks(v);
    if (q != p && digit(*q)) {
        p = number(q, &ref->verse);
        if (!p)
            return false;
        q = blanks(p);
        if (*q == '-' || *q == ',')
            q = blanks(q + 1);
        else if (const unsigned char *en = word(q, "en"))
            q = blanks(en);
        if (digit(*q)) {
            std::int32_t to;
            q = number(q, &to);
            if (!q)
                return false;
        }
    }
    if (*trailing(q) != '\0')
        return false;
    if (ref->namelen > 0)
        ref->book = bookcalled(text + ref->namefrom, ref->namelen);
    return true;
}

std::int16_t
booknamed(const char *name)
{
    std::string text = std::string(name) + " 1";
    reference r;
    if (!parsereference(text.c_str(), &r) || r.book < 0 ||
        r.namelen != static_cast<int>(std::strlen(name)) - r.namefrom)
        return -1;
    return r.book;
}

void
placeof(const verseplace &at, std::string &place)
{
    char digits[16];
    place = theedition().books[static_cast<std::size_t>(at.book)].place;
    place += ' ';
    place.append(digits, std::to_chars(digits, digits + sizeof digits, at.number).ptr);
    place += ':';
    place.append(digits, std::to_chars(digits, digits + sizeof digits, at.verse).ptr);
}
