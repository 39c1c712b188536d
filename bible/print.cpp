// Verses as lines of text: a verse's rows joined into one line, the line in the locale's
// character set, wrapped to the terminal's width when it goes to one.
#include "cli.h"
#include "output.h"

#include <cstring>

namespace {

constexpr int indent = 4; // the continuation of a wrapped verse
constexpr char marker = '~';

const char *
lineend(const char *p, const char *end)
{
    const void *lf = std::memchr(p, '\n', static_cast<size_t>(end - p));
    return lf ? static_cast<const char *>(lf) : end;
}

// A row that continues the verse above it starts with three blanks.
bool
continues(const char *p, const char *e)
{
    return e - p >= 3 && p[0] == ' ' && p[1] == ' ' && p[2] == ' ';
}

// Appends a row's words; a bracket group closed at the end of the last row and opened again
// at the start of this one is one group.
void
join(std::string &words, const char *p, const char *e)
{
    while (p < e && *p == ' ')
        p++;
    if (p == e)
        return;
    if (!words.empty() && words.back() == ']' && *p == '[') {
        words.pop_back();
        p++;
    }
    if (!words.empty())
        words += ' ';
    words.append(p, e);
}

// The text as it goes out: brackets kept or dropped, each byte in the character set.
void
convert(const printer &pr, const std::string &text, std::size_t from, std::size_t to,
        std::string &out)
{
    for (std::size_t i = from; i < to; i++) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (pr.plain && (c == '[' || c == ']'))
            continue;
        out += pr.glyph[c];
    }
}

} // namespace

void
printsetup(printer &pr, const char *codeset, int width, bool plain)
{
    textglyphs(codeset, pr.glyph);
    pr.width = width;
    pr.plain = plain;
}

// Wrapped lines break at blanks; a word longer than a row is cut where the row ends.
void
printline(const printer &pr, const std::string &prefix, const std::string &text,
          std::string &out)
{
    std::string line = prefix.empty() ? text : prefix + " " + text;
    if (pr.width <= indent) {
        convert(pr, line, 0, line.size(), out);
        out += '\n';
        return;
    }
    std::size_t at = 0;
    for (int room = pr.width;; room = pr.width - indent) {
        std::size_t end = at;
        for (int used = 0; end < line.size(); end++) {
            bool shown = !pr.plain || (line[end] != '[' && line[end] != ']');
            if (shown && used == room)
                break;
            used += shown ? 1 : 0;
        }
        if (end < line.size()) {
            std::size_t blank = line.rfind(' ', end);
            if (blank != std::string::npos && blank > at)
                end = blank;
            else if (end == at)
                end = at + 1;
        }
        if (at > 0)
            out.append(indent, ' ');
        convert(pr, line, at, end, out);
        out += '\n';
        at = end;
        while (at < line.size() && line[at] == ' ')
            at++;
        if (at >= line.size())
            return;
    }
}

std::string
versewords(const bookview &v, std::int32_t pos)
{
    const char *end = v.text + v.end;
    const char *p = v.text + pos;
    const char *e = lineend(p, end);
    const char *q = p;
    while (q < e && *q == ' ')
        q++;
    while (q < e && *q >= '0' && *q <= '9')
        q++;
    std::string words;
    join(words, q, e);
    for (p = e; p < end;) {
        p++;
        e = lineend(p, end);
        if (!continues(p, e))
            break;
        join(words, p, e);
        p = e;
    }
    return words;
}

std::string
headingtext(const bookview &v, int chapter)
{
    const char *p = v.text + v.chapters[chapter] + 1;
    const char *e = lineend(p, v.text + v.end);
    while (p < e && (*p == ' ' || *p == marker))
        p++;
    return std::string(p, e);
}

std::int32_t
lastverse(const bookview &v, int chapter)
{
    const char *end = v.text + (chapter + 1 < v.nchapters ? v.chapters[chapter + 1] : v.end);
    std::int32_t last = 0;
    for (const char *p = lineend(v.text + v.chapters[chapter] + 1, end); p < end;) {
        p++;
        const char *e = lineend(p, end);
        if (!continues(p, e)) {
            const char *q = p < e && *p == ' ' ? p + 1 : p;
            std::int32_t n = 0;
            for (; q < e && *q >= '0' && *q <= '9' && n < 100000; q++)
                n = n * 10 + (*q - '0');
            if (q > p && (q == e || *q == ' ') && q[-1] != ' ')
                last = n;
        }
        p = e;
    }
    return last;
}
