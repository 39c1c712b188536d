// Places in the books: the pane's top line as book, chapter and verse, and back again. A place
// names the verse, not a byte offset, so that it still holds when a book file has changed;
// while the same file is loaded it also keeps the exact line.
#include "bible.h"
#include "content/searchtexts.h"

#include <cstring>

namespace {

constexpr int maxverse = 9999;
constexpr int versegap = 30; // missing verse numbers in a row after which a chapter has no more

// The chapter whose text holds pos, or -1 for the title before the first chapter.
int
chapterat(const bookview &v, std::int32_t pos)
{
    int k = -1;
    for (int i = 0; i < v.nchapters; i++)
        if (v.chapters[i] <= pos)
            k = i;
    return k;
}

bool
linestart(const bookview &v, std::int32_t pos)
{
    return pos == 0 || (pos > 0 && pos < v.end && v.text[pos - 1] == '\n');
}

} // namespace

place
placeat(const bookview &v, std::int16_t b, std::int32_t pos)
{
    place at = {b, 0, 0, pos};
    int k = chapterat(v, pos);
    if (k < 0)
        return at;
    at.chapter = static_cast<std::int16_t>(headingnumber(v, k));
    // The last verse that starts at or above pos; the verses stand in order.
    for (int n = 1, missing = 0; n <= maxverse && missing < versegap; n++) {
        std::int32_t q = versepos(v, k, n);
        if (q < 0) {
            missing++;
            continue;
        }
        if (q > pos)
            break;
        missing = 0;
        at.verse = static_cast<std::int16_t>(n);
    }
    return at;
}

std::int32_t
placeline(const bookview &v, const place &p)
{
    if (p.line >= 0 && linestart(v, p.line) && sameplace(placeat(v, p.book, p.line), p))
        return p.line;
    if (p.chapter == 0)
        return p.verse == 0 ? 0 : -1;
    int k = chapterindex(v, p.chapter);
    if (k < 0)
        return -1;
    return p.verse == 0 ? v.chapters[k] : versepos(v, k, p.verse);
}

place
hereplace()
{
    return placeat(loadedview(), book, linepos[0]);
}

bool
placeview(std::int16_t b, bookview *v)
{
    if (b == book) {
        *v = loadedview();
        return true;
    }
    return readbook(b, v);
}

bool
showplace(const place &p)
{
    bookview v;
    if (!placeview(p.book, &v) || placeline(v, p) < 0)
        return false;
    if (p.book != book) {
        book = p.book;
        loadbook();
    }
    fillpane(placeline(loadedview(), p));
    return true;
}

std::string
placetext(const place &p)
{
    std::string t = placename[p.book];
    if (p.chapter > 0)
        t += " " + std::to_string(p.chapter);
    if (p.chapter > 0 && p.verse > 0)
        t += ":" + std::to_string(p.verse);
    return t;
}

bool
parseplace(std::string_view text, place *p)
{
    std::string_view name = keepword(text);
    int b = 0;
    while (b < nbooks && name != placename[b])
        b++;
    if (b == nbooks)
        return false;
    *p = {static_cast<std::int16_t>(b), 0, 0, -1};
    if (text.empty())
        return true;
    std::string_view numbers = keepword(text);
    if (!text.empty())
        return false;
    std::size_t colon = numbers.find(':');
    int chapter = 0, verse = 0;
    if (!keepnumber(numbers.substr(0, colon), maxverse, &chapter) || chapter == 0)
        return false;
    if (colon != std::string_view::npos &&
        (!keepnumber(numbers.substr(colon + 1), maxverse, &verse) || verse == 0))
        return false;
    p->chapter = static_cast<std::int16_t>(chapter);
    p->verse = static_cast<std::int16_t>(verse);
    return true;
}

std::string
placewords(const bookview &v, const place &p)
{
    place verse = p;
    verse.line = -1; // the verse's first line, also when a line further down was on top
    std::int32_t pos = placeline(v, verse);
    std::string words;
    if (pos < 0)
        return words;
    const char *q = v.text + pos, *end = v.text + v.end;
    while (q < end && *q == '\n')
        q++; // the empty line above a heading
    while (q < end && (*q == ' ' || (*q >= '0' && *q <= '9')))
        q++; // the verse's number
    // Its first line, and the lines that go on with it (indented by more than one blank).
    for (; q < end && words.size() < placewordsmax; q++) {
        if (*q == '\n') {
            if (q + 2 >= end || q[1] != ' ' || q[2] != ' ')
                break;
            words += ' ';
            while (q + 1 < end && q[1] == ' ')
                q++;
        } else if (*q != '[' && *q != ']' && *q != '~') {
            words += *q;
        }
    }
    return words;
}
