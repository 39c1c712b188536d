// References, as the search box and the shell take them: "Johannes 3:16", "joh 3 16",
// "Handelingen 2", "Ps 23:1", "15:11", "Psalm 23 vers 1", "Joh 3:16-18", "Joh 3:16 en 17",
// "Rom 8:28.", and lists of them ("luk 15:11-16:9", "rom 12:1,2", "joh 3:16; rom 5:8"). A
// book's name may be written out, given by any start of two letters or more that fits one book
// only ("Jo", "Hand"), by one of its usual abbreviations, or with a letter wrong, missing,
// added or swapped when only one book comes that near ("Johanes"), in any case and with or
// without a full stop.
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

// Lists of references. The book's name, the chapter and the first verse of each are read by
// parsereference; what follows them ("-39", "-16:9", ",2", " en 2", "-4") is read here.
namespace {

const char *
blanks(const char *p)
{
    return reinterpret_cast<const char *>(blanks(reinterpret_cast<const unsigned char *>(p)));
}

// Past the word w (in any case) and the blanks after it, when a blank or a digit follows it;
// else null.
const char *
wordat(const char *p, const char *w)
{
    const unsigned char *q = word(reinterpret_cast<const unsigned char *>(p), w);
    return q ? blanks(reinterpret_cast<const char *>(q)) : nullptr;
}

// "en" as a list's comma: "joh 3:16 en 17" as "joh 3:16,17"; between two references as ";".
const char *
andword(const char *p)
{
    return wordat(p, "en");
}

// A word that joins the numbers of one reference: "en" before a number, or "vers" between the
// chapter and the verse ("Psalm 23 vers 1"). Past it and its blanks, else null.
const char *
joiningword(const char *p)
{
    const char *q = andword(p);
    if (!q)
        q = wordat(p, "vers");
    return q && digit(*q) ? q : nullptr;
}

// Where one reference ends in a row of them: at ";", or where a book's name starts again
// after the numbers ("joh 3:16 rom 5:8", "joh 3:16 en rom 5:8"). A digit with a name after it
// leads the name ("1 Johannes").
const char *
referenceend(const char *p)
{
    if (digit(*p) && nameletterwide(*blanks(p + 1)))
        p = blanks(p + 1);
    while (nameletterwide(*p) || *p == '.' || *p == ' ')
        p++;
    bool numbers = false;
    while (*p && *p != ';') {
        if (digit(*p)) {
            numbers = true;
        } else if (numbers && nameletterwide(*p)) {
            const char *joined = joiningword(p);
            if (!joined)
                break;
            p = joined;
            continue;
        }
        p++;
    }
    while (p[-1] == ' ')
        p--;
    return p;
}

// Where the head of a reference ends: its name, chapter and first verse, as parsereference
// reads them; the ranges and lists come after it.
const char *
headend(const char *p, const char *end)
{
    if (digit(*p) && nameletterwide(*blanks(p + 1)))
        p = blanks(p + 1);
    while (p < end && (nameletterwide(*p) || *p == '.' || *p == ' '))
        p++;
    while (p < end && digit(*p))
        p++;
    const char *q = blanks(p);
    bool separator = q < end && (*q == ':' || *q == '.' || *q == ',');
    if (separator) {
        q = blanks(q + 1);
    } else if (const char *v = q < end ? wordat(q, "vers") : nullptr) {
        separator = true;
        q = v;
    }
    if (q != p && q < end && digit(*q)) {
        while (q < end && digit(*q))
            q++;
        return q;
    }
    // "joh 3:" names the chapter, as in the box; so does "joh 3," before the next book's name
    return separator && q >= end ? end : p;
}

// A chapter and verse after a range's dash or a list's comma: "16:9" or "16.9"; *verse -1
// when only one number stands there.
const char *
chapterverse(const char *p, std::int32_t *first, std::int32_t *verse)
{
    p = readnumber(blanks(p), first);
    *verse = -1;
    if (p && (*p == ':' || *p == '.') && digit(p[1]))
        p = readnumber(p + 1, verse);
    return p;
}

// The ranges and lists after a head, from passage `at` on; false when they are no such thing.
bool
readtail(const char *p, const char *end, passage at, passage *out, int max, int *count)
{
    bool ranged = false;
    for (;;) {
        while (p < end && *p == ' ')
            p++;
        // A full stop closes the reference, as after a sentence ("Rom 1:1-2."), and a comma
        // before the next book's name ("Joh 3:16, Rom 5:8").
        if (p < end && (*p == '.' || *p == ',') && blanks(p + 1) >= end)
            p = end;
        if (p == end) {
            if (*count == max)
                return false;
            out[(*count)++] = at;
            return true;
        }
        std::int32_t n, v;
        const char *listed = *p == ',' || *p == ';' ? p + 1 : andword(p);
        if (*p == '-' && !ranged) {
            p = chapterverse(p + 1, &n, &v);
            if (!p)
                return false;
            if (v >= 0)
                at.tochapter = n, at.toverse = v;
            else if (at.verse >= 0)
                at.toverse = n;
            else
                at.tochapter = n;
            ranged = true;
        } else if (listed) {
            if (*count == max)
                return false;
            out[(*count)++] = at;
            bool verses = at.verse >= 0 || at.toverse >= 0;
            p = chapterverse(listed, &n, &v);
            if (!p)
                return false;
            if (v >= 0)
                at.chapter = n, at.verse = v;
            else if (verses)
                at.chapter = at.tochapter, at.verse = n;
            else
                at.chapter = n, at.verse = -1;
            at.tochapter = at.chapter;
            at.toverse = at.verse;
            ranged = false;
        } else {
            return false;
        }
    }
}

// The references of a text split one by one: the number of passages, or -1.
int
splitpassages(const char *text, passage *out, int max)
{
    int count = 0;
    std::int16_t current = editionfirst();
    const char *p = text;
    for (;;) {
        p = blanks(p);
        while (*p == ';')
            p = blanks(p + 1);
        if (!*p)
            return count > 0 ? count : -1;
        const char *end = referenceend(p);
        const char *head = headend(p, end);
        std::string headtext(p, head);
        reference r;
        if (!parsereference(headtext.c_str(), &r))
            return -1;
        passage at;
        at.book = r.book == -1 ? current : r.book;
        at.chapter = at.tochapter = r.chapter;
        at.verse = at.toverse = r.verse;
        at.namefrom = static_cast<std::int16_t>(p - text + r.namefrom);
        at.namelen = r.namelen;
        if (!readtail(head, end, at, out, max, &count))
            return -1;
        if (at.book >= 0)
            current = at.book;
        p = *end == ';' ? end + 1 : end;
        if (const char *next = andword(blanks(p))) {
            if (!*next || *next == ';')
                return -1; // "en" with no reference after it
            p = next;
        }
    }
}

// The text as one reference of parsereference's, for the forms that only the whole text shows
// to be one ("Johanes 3:16!"): 1, or -1 when it is none.
int
wholereference(const char *text, passage *out, int max)
{
    reference r;
    if (max < 1 || !parsereference(text, &r))
        return -1;
    passage &at = *out;
    at.book = r.book == -1 ? editionfirst() : r.book;
    at.chapter = at.tochapter = r.chapter;
    at.verse = at.toverse = r.verse;
    at.namefrom = r.namefrom;
    at.namelen = r.namelen;
    return 1;
}

} // namespace

int
parsepassages(const char *text, passage *out, int max)
{
    if (std::strlen(text) > maxtext)
        return -1;
    int count = splitpassages(text, out, max);
    bool lacking = count < 0;
    for (int i = 0; i < count; i++)
        lacking = lacking || out[i].book == -2;
    if (!lacking)
        return count;
    // A word split off as a book this edition lacks may belong to one reference.
    passage whole;
    if (wholereference(text, &whole, 1) == 1 && whole.book != -2) {
        out[0] = whole;
        return 1;
    }
    return count;
}
