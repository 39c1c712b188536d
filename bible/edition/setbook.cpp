// A module's book set into the reader's text.
#include "setbook.h"

#include "bookread.h"
#include "charset.h"
#include "cp437.h"
#include "utf8.h"
#include "verserows.h"

namespace {

constexpr std::size_t titlerow = verserowlimit - 2; // a title row's bytes after " ~"

// The nearest byte of the punctuation a module's text uses that the code page lacks.
int
nearestpunctuation(char32_t u)
{
    struct nearest {
        const char32_t *chars;
        unsigned char byte;
    };
    static const nearest table[] = {
        {U"\u2018\u2019\u201A\u201B\u2032", '\''}, {U"\u201C\u201D\u201E\u201F\u2033", '"'},
        {U"\u2010\u2011\u2012\u2013\u2014\u2015\u2212", '-'}, {U"\u2002\u2003\u2009", ' '},
        {U"\u2022", 0xF9}, // a bullet: the small dot
    };
    for (const nearest &n : table)
        for (const char32_t *c = n.chars; *c; c++)
            if (*c == u)
                return n.byte;
    return -1;
}

void
foldone(char32_t u, std::string &out)
{
    if (u == U'\u00B6') // the pilcrow some modules put before a paragraph
        return;
    if (u == U'\u2026') {
        out += "...";
        return;
    }
    if (u < 0x20 || u == 0x7F || u == 0xA0 || u == static_cast<char32_t>(bookread::marker)) {
        out += ' ';
        return;
    }
    int b = u < 0x80 ? static_cast<int>(u) : cp437byte(u);
    if (b < 0x20 && u >= 0x80) // the glyphs of the control bytes would act as controls
        b = -1;
    if (b < 0)
        b = typedletter(u);
    if (b < 0)
        b = nearestpunctuation(u);
    if (b > 0)
        out += static_cast<char>(b);
}

// Blanks at the start and end of a text taken away, and runs of them made one.
std::string
trimmed(std::string_view text)
{
    std::string s;
    for (char c : text)
        if (c != ' ' || (!s.empty() && s.back() != ' '))
            s += c;
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// A chapter's title in heading rows, broken between words.
void
settitle(std::string_view title, std::string &out)
{
    std::string t = trimmed(title);
    std::size_t i = 0;
    while (i < t.size()) {
        std::size_t e = t.size();
        if (e - i > titlerow) {
            e = t.rfind(' ', i + titlerow);
            e = e == std::string::npos || e <= i ? i + titlerow : e;
        }
        out += " ";
        out += bookread::marker;
        out.append(t, i, e - i);
        out += '\n';
        i = e;
        while (i < t.size() && t[i] == ' ')
            i++;
    }
}

} // namespace

void
foldcp437(std::string_view utf8, std::string &out)
{
    const auto *p = reinterpret_cast<const unsigned char *>(utf8.data());
    int left = static_cast<int>(utf8.size());
    while (left > 0) {
        char32_t u;
        int n = decodeutf8(p, left, &u);
        if (n <= 0) { // a broken sequence: its bytes are skipped
            n = n < 0 ? -n : left;
        } else {
            foldone(u, out);
        }
        p += n;
        left -= n;
    }
}

void
setbook(std::string_view title, std::string_view heading, const sourceverse *verses, int n,
        setbookout &out)
{
    std::string &s = out.text;
    s.clear();
    out.nchapters = 0;
    s += ' ';
    s += title;
    s += '\n';
    std::string words;
    int chapter = -1;
    for (int i = 0; i < n; i++) {
        const sourceverse &v = verses[i];
        if (v.chapter != chapter) {
            chapter = v.chapter;
            s += "\n\n";
            if (out.nchapters < out.maxchapters)
                out.chapters[out.nchapters++] = static_cast<std::int32_t>(s.size() - 1);
            s += ' ';
            s += bookread::marker;
            s += heading;
            s += ' ';
            s += std::to_string(chapter);
            s += '\n';
        }
        words.clear();
        foldcp437(v.text, words);
        if (v.verse == 0)
            settitle(words, s);
        else
            setverse(v.verse, trimmed(words), s, "\n");
    }
}
