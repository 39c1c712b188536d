// References with ranges and lists, for the command line. The book's name, the chapter and
// the first verse are read by the search box's own parser, so that both take the same names
// and forms; what follows them ("-39", "-16:9", ",2", "-4") is read here.
#include "cli.h"
#include "content/clitexts.h"
#include "edition.h"
#include "textbytes.h"

#include <cstring>
#include <string>

namespace {

constexpr std::size_t maxnamed = 5; // a message names the books of an edition this small

const char *
blanks(const char *p)
{
    while (*p == ' ')
        p++;
    return p;
}

// Where one reference ends in a row of them: at ";", or where a book's name starts again
// after the numbers ("joh 3:16 rom 5:8"). A digit with a name after it leads the name
// ("1 Johannes").
const char *
referenceend(const char *p)
{
    if (digit(*p) && nameletterwide(*blanks(p + 1)))
        p = blanks(p + 1);
    while (nameletterwide(*p) || *p == '.' || *p == ' ')
        p++;
    bool numbers = false;
    for (; *p && *p != ';'; p++) {
        if (digit(*p))
            numbers = true;
        else if (numbers && nameletterwide(*p))
            break;
    }
    while (p[-1] == ' ')
        p--;
    return p;
}

// Where the head of a reference ends: its name, chapter and first verse, as the search box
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
    if (separator)
        q = blanks(q + 1);
    if (q != p && q < end && digit(*q)) {
        while (q < end && digit(*q))
            q++;
        return q;
    }
    return separator && q == end ? end : p; // "joh 3:" names the chapter, as in the box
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
        if (p < end && *p == '.' && blanks(p + 1) >= end)
            p = end; // a full stop closes the reference, as after a sentence: "Rom 1:1-2."
        if (p == end) {
            if (*count == max)
                return false;
            out[(*count)++] = at;
            return true;
        }
        std::int32_t n, v;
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
        } else if (*p == ',' || *p == ';') {
            if (*count == max)
                return false;
            out[(*count)++] = at;
            bool verses = at.verse >= 0 || at.toverse >= 0;
            p = chapterverse(p + 1, &n, &v);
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
    }
}

// The text as one reference of the search box's, for the forms that only the whole text shows
// to be one ("Psalm 23 vers 1", "Johanes 3:16.", "Joh 3:16 en 17"): 1, or -1 when it is none.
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
    // A word split off as a book this edition lacks ("vers", "en") may belong to one reference.
    passage whole;
    if (wholereference(text, &whole, 1) == 1 && whole.book != -2) {
        out[0] = whole;
        return 1;
    }
    return count;
}

void
letterbooks(const std::string &typed, passage *ps, int n)
{
    for (int i = 0; i < n; i++)
        if (ps[i].book == -2 && ps[i].namelen == 1) {
            std::int16_t b = letterbook(static_cast<unsigned char>(typed[ps[i].namefrom]));
            if (b >= 0)
                ps[i].book = b;
        }
}

int
nosuchbook(const std::string &name, std::string &err)
{
    const std::vector<editionbook> &books = theedition().books;
    if (books.size() > maxnamed)
        return clisay(err, notamodulebook, name.c_str());
    std::string list;
    for (std::size_t b = 0; b < books.size(); b++)
        list += (b == 0 ? "" : b + 1 == books.size() ? lastbook : ", ") + books[b].name;
    return clisay(err, notabook, name.c_str(), list.c_str());
}

std::int16_t
shellbook(const char *name)
{
    auto letter = static_cast<unsigned char>(name[0]);
    if (letter && !name[1] && (bookbyletter(letter) >= 0 || theedition().module.empty())) {
        std::int16_t b = letterbook(letter);
        return b >= 0 ? b : -1;
    }
    return booknamed(name);
}
