// Turning a module's OSIS entry into a verse of plain code page 437 text.
#include "osistext.h"
#include "charset.h"
#include "cp437.h"
#include "utf8.h"

#include <cstring>
#include <string_view>

namespace {

// A character that code page 437 lacks, written as the nearest it has.
struct nearest {
    char32_t u;
    const char *as;
};
constexpr nearest nearests[] = {
    {0x2018, "'"}, {0x2019, "'"}, {0x201A, "'"}, {0x201B, "'"}, {0x2032, "'"},
    {0x201C, "\""}, {0x201D, "\""}, {0x201E, "\""}, {0x201F, "\""}, {0x2033, "\""},
    {0x2010, "-"}, {0x2011, "-"}, {0x2012, "-"}, {0x2013, "-"}, {0x2014, "-"}, {0x2015, "-"},
    {0x2026, "..."},
    {0x00C8, "E"}, {0x00CB, "E"}, {0x00CF, "I"}, {0x00CA, "E"}, {0x00CC, "I"}, {0x00CD, "I"},
    {0x00CE, "I"}, {0x00D2, "O"}, {0x00D3, "O"}, {0x00D4, "O"}, {0x00D9, "U"}, {0x00DA, "U"},
    {0x00DB, "U"}, {0x00C0, "A"}, {0x00C1, "A"}, {0x00C2, "A"}, {0x00C3, "A"}, {0x00E3, "a"},
    {0x00F5, "o"}, {0x00D5, "O"},
};

// The verse as it is being written: blanks gathered into one, none at the start.
struct writer {
    std::string &out;
    bool blank = false;
    int added = 0; // open added-word groups
    void space() { blank = !out.empty() && out.back() != '['; }
    void put(char32_t u)
    {
        if (u == ' ' || u == '\t' || u == '\n' || u == '\r' || u == 0x00A0 ||
            (u >= 0x2000 && u <= 0x200A) || u == 0x202F || u == 0x205F || u == 0x3000) {
            space();
            return;
        }
        if (u < 0x20 || u == 0x7F)
            return; // control characters are no text
        if (out.empty() && u == 0x00B6)
            return; // a paragraph's pilcrow before the verse's first word
        if (blank)
            out += ' ';
        blank = false;
        if (u == '[' || u == ']')
            u = u == '[' ? '(' : ')';
        cp437append(u, out);
    }
    void mark(char c)
    {
        if (c == '[' && blank)
            out += ' ';
        if (c == '[')
            blank = false;
        out += c;
    }
};

// The characters of a run of text [p, e), entities decoded when the text is markup.
void
text(writer &w, const char *p, const char *e, bool markup)
{
    while (p < e) {
        if (markup && *p == '&') {
            const char *semi = static_cast<const char *>(std::memchr(p, ';', e - p));
            if (semi && semi - p <= 10) {
                std::string_view name(p + 1, static_cast<std::size_t>(semi - p - 1));
                char32_t u = 0;
                if (name == "amp") u = '&';
                else if (name == "lt") u = '<';
                else if (name == "gt") u = '>';
                else if (name == "quot") u = '"';
                else if (name == "apos") u = '\'';
                else if (name.size() > 1 && name[0] == '#') {
                    bool hex = name[1] == 'x' || name[1] == 'X';
                    for (std::size_t i = hex ? 2 : 1; i < name.size() && u < 0x110000; i++) {
                        char c = name[i];
                        int d = c >= '0' && c <= '9' ? c - '0'
                                : hex && (c | 0x20) >= 'a' && (c | 0x20) <= 'f' ? (c | 0x20) - 'a' + 10
                                                                                : -1;
                        if (d < 0) { u = 0; break; }
                        u = u * (hex ? 16 : 10) + static_cast<char32_t>(d);
                    }
                }
                if (u != 0 && u < 0x110000) {
                    w.put(u);
                    p = semi + 1;
                    continue;
                }
            }
        }
        char32_t u;
        int n = decodeutf8(reinterpret_cast<const unsigned char *>(p), static_cast<int>(e - p), &u);
        if (n <= 0) { // a byte that is no UTF-8
            w.put('?');
            p++;
            continue;
        }
        w.put(u);
        p += n;
    }
}

// A tag's name [from, to) and whether it closes (</x>) or closes itself (<x/>).
struct tag {
    std::string_view name;
    std::string_view body; // everything between the brackets
    bool closing, empty;
};

tag
readtag(const char *p, const char *e)
{
    tag t{};
    std::string_view all(p, static_cast<std::size_t>(e - p));
    t.body = all;
    t.closing = !all.empty() && all[0] == '/';
    t.empty = !all.empty() && all.back() == '/';
    std::size_t from = t.closing ? 1 : 0, to = from;
    while (to < all.size() && all[to] != ' ' && all[to] != '/' && all[to] != '\t' &&
           all[to] != '\n')
        to++;
    t.name = all.substr(from, to - from);
    return t;
}

bool
added(const tag &t)
{
    return t.name == "transChange" && (t.body.find("type=\"added\"") != std::string_view::npos ||
                                      t.body.find("type='added'") != std::string_view::npos);
}

// Whether a byte of code page 437 may stand in a verse's text. The symbols below 0x20 (the
// pilcrow 0x14, the section sign 0x15) may, save those the console takes as the bell,
// backspace, line feed and carriage return, and Ctrl-Z, which ends a book's text.
bool
textbyte(int b)
{
    return b >= 0x20 || (b > 0 && b != 7 && b != 8 && b != 10 && b != 13 && b != 26);
}

} // namespace

void
cp437append(char32_t u, std::string &out)
{
    int b = u < 0x80 ? static_cast<int>(u) : cp437byte(u);
    if (b >= 0x20 || (u >= 0x80 && textbyte(b))) {
        out += static_cast<char>(b);
        return;
    }
    for (const nearest &n : nearests)
        if (n.u == u) {
            out += n.as;
            return;
        }
    int letter = u >= 0x80 ? typedletter(u) : -1; // the nearest letter, as a typed one is taken
    out += letter >= 0x80 || (letter >= 'A' && letter <= 'z') ? static_cast<char>(letter) : '?';
}

void
osistext(const char *raw, std::size_t len, bool markup, std::string &out)
{
    out.clear();
    writer w{out};
    const char *p = raw, *e = raw + len;
    int skipping = 0;          // depth inside a note or title
    bool closesadded[64] = {}; // per open transChange: whether it is an added group
    int changes = 0;
    while (p < e) {
        const char *lt = markup ? static_cast<const char *>(std::memchr(p, '<', e - p)) : nullptr;
        const char *run = lt ? lt : e;
        if (skipping == 0)
            text(w, p, run, markup);
        if (!lt)
            break;
        const char *gt = static_cast<const char *>(std::memchr(lt, '>', e - lt));
        if (!gt)
            break; // a tag that never ends: the rest is no text
        tag t = readtag(lt + 1, gt);
        p = gt + 1;
        if (t.name == "note" || t.name == "title") {
            if (t.closing)
                skipping -= skipping > 0 ? 1 : 0;
            else if (!t.empty)
                skipping++;
            continue;
        }
        if (skipping > 0 || t.name != "transChange" || t.empty)
            continue;
        if (!t.closing) {
            bool a = changes < 64 && added(t); // deeper than that no more groups are told
            if (changes < 64)
                closesadded[changes] = a;
            changes++;
            if (a && w.added++ == 0)
                w.mark('[');
        } else if (changes > 0) {
            changes--;
            if (changes < 64 && closesadded[changes] && --w.added == 0)
                w.mark(']');
        }
    }
    if (w.added > 0) // a group the entry never closed
        w.mark(']');
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
}

void
osistitle(const char *raw, std::size_t len, std::string &out)
{
    out.clear();
    std::string_view s(raw, len);
    for (std::size_t at = s.find("<title"); at != std::string_view::npos;
         at = s.find("<title", at + 1)) {
        std::size_t gt = s.find('>', at);
        if (gt == std::string_view::npos)
            return;
        tag t = readtag(raw + at + 1, raw + gt);
        bool psalm = t.body.find("type=\"psalm\"") != std::string_view::npos ||
                     t.body.find("canonical=\"true\"") != std::string_view::npos;
        if (t.name != "title" || t.closing || t.empty || !psalm)
            continue;
        std::size_t end = s.find("</title>", gt);
        if (end == std::string_view::npos)
            return;
        osistext(raw + gt + 1, end - gt - 1, true, out);
        return;
    }
}
