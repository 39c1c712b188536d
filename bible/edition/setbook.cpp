// A module's book set into the reader's text.
#include "setbook.h"

#include "bookread.h"
#include "verserows.h"

#include <algorithm>

namespace {

constexpr std::size_t titlerow = verserowlimit - 2; // a title row's bytes after " ~"

// A verse's words on one line: runs of blanks and row breaks made one blank, the ends trimmed;
// the chapter marker and the control bytes, which would act on the pane, become blanks. Words
// are appended whole, a run at a time, since every verse of a book that is read passes here.
bool
blankbyte(char b)
{
    unsigned char c = static_cast<unsigned char>(b);
    return c <= ' ' || c == 0x7F || c == static_cast<unsigned char>(bookread::marker);
}

void
oneline(const char *p, const char *e, std::string &out)
{
    out.clear();
    while (p < e) {
        while (p < e && blankbyte(*p))
            p++;
        const char *word = p;
        while (p < e && !blankbyte(*p))
            p++;
        if (p == word)
            break;
        if (!out.empty())
            out += ' ';
        out.append(word, static_cast<std::size_t>(p - word));
    }
}

// A chapter's title in heading rows, broken between words.
void
settitle(const std::string &t, std::string &out)
{
    for (std::size_t i = 0; i < t.size();) {
        std::size_t e = t.size();
        if (e - i > titlerow) {
            e = t.rfind(' ', i + titlerow);
            e = e == std::string::npos || e <= i ? i + titlerow : e;
        }
        out += ' ';
        out += bookread::marker;
        out.append(t, i, e - i);
        out += '\n';
        for (i = e; i < t.size() && t[i] == ' ';)
            i++;
    }
}

struct setting {
    std::string_view heading;
    setbookout &out;
    std::string words;
    std::int32_t at = 0;      // where out.text stands in the reader's text
    std::int16_t skip = 0;    // chapters set already, passed over
    std::int16_t seen = 0;    // chapter headings the walk has given
    int minrows = 0;          // stop before a chapter that starts after this many lines
    std::size_t counted = 0;  // out.text's bytes whose line feeds are in rows
    int rows = 0;
};

// Whether the lines set so far fill minrows, so that the setting stops before the next chapter.
bool
enoughrows(setting &s)
{
    if (s.minrows <= 0)
        return false;
    const std::string &t = s.out.text;
    s.rows += static_cast<int>(std::count(t.begin() + static_cast<std::ptrdiff_t>(s.counted), t.end(), '\n'));
    s.counted = t.size();
    return s.rows >= s.minrows;
}

bool
setone(const verseview &v, void *ctx)
{
    setting &s = *static_cast<setting *>(ctx);
    std::string &t = s.out.text;
    if (v.place.verse < 0)
        s.seen++;
    if (s.seen <= s.skip)
        return true;
    if (v.place.verse < 0) {
        if (enoughrows(s)) {
            s.out.whole = false;
            return false;
        }
        s.out.setchapters = s.seen;
        t += "\n\n";
        if (s.out.nchapters < s.out.maxchapters)
            s.out.chapters[s.out.nchapters++] = s.at + static_cast<std::int32_t>(t.size() - 1);
        t += ' ';
        t += bookread::marker;
        t += s.heading;
        t += ' ';
        t += std::to_string(v.place.number);
        t += '\n';
        return true;
    }
    oneline(v.text, v.end, s.words);
    if (v.place.verse == 0) {
        // A heading row is one colour: the brackets of added words would switch it.
        std::erase_if(s.words, [](char c) { return c == '[' || c == ']'; });
        settitle(s.words, t);
    }
    else
        setverse(v.place.verse, s.words, t, "\n");
    return true;
}

} // namespace

bool
setbook(std::string_view title, std::string_view heading,
        bool (*walk)(std::int16_t b, versevisitor visit, void *ctx), std::int16_t b,
        setbookout &out, int minrows)
{
    out.text.clear();
    out.nchapters = 0;
    out.setchapters = 0;
    out.whole = true;
    out.text += ' ';
    out.text += title;
    out.text += '\n';
    setting s{heading, out, {}};
    s.minrows = minrows;
    return walk(b, setone, &s);
}

bool
setbookrest(std::string_view heading,
            bool (*walk)(std::int16_t b, versevisitor visit, void *ctx), std::int16_t b,
            std::int32_t at, setbookout &out)
{
    out.text.clear();
    out.whole = true;
    setting s{heading, out, {}};
    s.at = at;
    s.skip = out.setchapters;
    return walk(b, setone, &s);
}
