// Places in the books: the pane's top line as book, chapter and verse, and back again. A place
// names the verse, not a byte offset, so that it still holds when a book file has changed;
// while the same file is loaded it also keeps the exact line.
#include "content/searchtexts.h"
#include "edition.h"
#include "places/places.h"
#include "screens/screens.h"
#include "textbytes.h"

namespace {

bool
linestart(std::int32_t pos)
{
    return pos == 0 || (pos > 0 && pos < textend && textbuf[pos - 1] == '\n');
}

// A verse's words as one line: rows joined by a blank, the added-word brackets and the
// heading marker left out, the verse's number too.
std::string
oneline(const char *text, const char *end)
{
    std::string words;
    while (text < end && (*text == ' ' || digit(*text)))
        text++;
    for (; text < end && words.size() < placewordsmax; text++) {
        char c = *text == '\n' ? ' ' : *text;
        if (c == '[' || c == ']' || c == '~' || (c == ' ' && (words.empty() || words.back() == ' ')))
            continue;
        words += c;
    }
    while (!words.empty() && words.back() == ' ')
        words.pop_back();
    return words;
}

struct search {
    std::int16_t book;
    wantedplace *list;
    int count;
};

// Marks the wanted places that this verse (or heading) is, and takes their words; a place on
// a chapter's heading takes the words of the chapter's first verse.
bool
visit(const verseview &v, void *ctx)
{
    search &s = *static_cast<search *>(ctx);
    for (int i = 0; i < s.count; i++) {
        wantedplace &w = s.list[i];
        if (w.at.book != s.book || w.at.chapter != v.place.number)
            continue;
        if (w.at.verse == v.place.verse || (w.at.verse == 0 && v.place.verse < 0))
            w.found = true;
        if (w.found && w.words.empty() && v.place.verse >= 0 &&
            (w.at.verse == v.place.verse || w.at.verse == 0))
            w.words = oneline(v.text, v.end);
    }
    return true;
}

} // namespace

bool
findplaces(std::int16_t b, wantedplace *list, int count)
{
    for (int i = 0; i < count; i++)
        if (list[i].at.book == b) {
            list[i].found = list[i].at.chapter == 0; // the title, before the first chapter
            list[i].words.clear();
        }
    search s = {b, list, count};
    return walkbook(b, visit, &s);
}

place
placeat(std::int32_t pos)
{
    place at = {book, 0, 0, pos};
    int k = -1;
    for (int i = 0; i < nchapters; i++)
        if (chapterpos[i] <= pos)
            k = i;
    if (k < 0)
        return at;
    at.chapter = static_cast<std::int16_t>(headingnumber(loadedview(), k));
    std::int32_t textpos = 0, end = 0;
    std::int32_t start = verseat(pos, &textpos, &end);
    if (start < 0)
        return at; // the heading, or an empty line: the chapter's start
    int n = 0;
    for (const char *p = textbuf + start; p < textbuf + textpos; p++)
        if (digit(*p) && n < 9999)
            n = n * 10 + (*p - '0');
    at.verse = static_cast<std::int16_t>(n);
    return at;
}

std::int32_t
placeline(const place &p)
{
    if (p.book != book)
        return -1;
    if (p.line >= 0 && linestart(p.line) && sameplace(placeat(p.line), p))
        return p.line;
    if (p.chapter == 0)
        return p.verse == 0 ? 0 : -1;
    bookview v = loadedview();
    int k = chapterindex(v, p.chapter);
    if (k < 0)
        return -1;
    return p.verse == 0 ? chapterpos[k] : versepos(v, k, p.verse);
}

place
hereplace()
{
    return placeat(linepos[0]);
}

bool
showplace(const place &p)
{
    wantedplace w = {p, false, {}};
    if (!findplaces(p.book, &w, 1) || !w.found)
        return false;
    if (p.book != book)
        switchbook(p.book);
    std::int32_t line = placeline(p);
    if (line < 0)
        return false;
    fillpane(line);
    return true;
}

namespace {

// A book's name in the state file: this edition's names before a chapter ("Psalm"), a module's
// books by their OSIS names ("1Cor"), which are one word of plain ASCII as a state line must be.
std::string_view
keptname(std::int16_t b)
{
    // Two returns, not a conditional: its common type would be a temporary std::string, and
    // the view would outlive it.
    if (readingmodule())
        return theedition().books[static_cast<std::size_t>(b)].osis;
    return editionplace(b);
}

std::string
withnumbers(std::string t, const place &p)
{
    if (p.chapter > 0)
        t += " " + std::to_string(p.chapter);
    if (p.chapter > 0 && p.verse > 0)
        t += ":" + std::to_string(p.verse);
    return t;
}

} // namespace

std::string
placetext(const place &p)
{
    return withnumbers(editionplace(p.book), p);
}

std::string
keptplacetext(const place &p)
{
    return withnumbers(std::string(keptname(p.book)), p);
}

bool
parseplace(std::string_view text, place *p)
{
    std::string_view name = keepword(text);
    std::int16_t b = 0;
    while (b < editionbooks() && name != keptname(b))
        b++;
    if (b == editionbooks())
        return false;
    *p = {b, 0, 0, -1};
    if (text.empty())
        return true;
    std::string_view numbers = keepword(text);
    if (!text.empty())
        return false;
    std::size_t colon = numbers.find(':');
    int chapter = 0, verse = 0;
    if (!keepnumber(numbers.substr(0, colon), 9999, &chapter) || chapter == 0)
        return false;
    if (colon != std::string_view::npos &&
        (!keepnumber(numbers.substr(colon + 1), 9999, &verse) || verse == 0))
        return false;
    p->chapter = static_cast<std::int16_t>(chapter);
    p->verse = static_cast<std::int16_t>(verse);
    return true;
}
