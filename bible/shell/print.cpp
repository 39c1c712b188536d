// Verses as lines of text: a verse's rows joined into one line, the line in the locale's
// character set, wrapped to the terminal's width when it goes to one.
#include "bytes16.h"
#include "cli.h"
#include "content/searchtexts.h"
#include "edition.h"
#include "output.h"
#include "textbytes.h"

#include <cstring>

namespace {

constexpr int indent = 4;                   // the continuation of a wrapped verse
constexpr std::size_t drainsize = 1 << 14; // output handed on at a time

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

// Where the run of bytes from p that go out as they are ends. Where the set writes all of
// printable ASCII as it is, sixteen of those are passed at a time.
const char *
runend(const printer &pr, const char *p, const char *e)
{
    using namespace bytes16;
    for (;; p++) {
        for (int at = 16; pr.ascii && at == 16 && e - p >= 16; p += at) {
            block b = load(p);
            block other = ~within(b, 0x20, 0x5F);
            if (pr.plain)
                other |= equal(b, '[') | equal(b, ']');
            at = first(other);
        }
        if (p == e || !pr.same[static_cast<unsigned char>(*p)])
            return p;
    }
}

// The text as it goes out: brackets kept or dropped, each byte in the character set. Runs of
// bytes that the set writes as they are go out whole.
void
convert(const printer &pr, const std::string &text, std::size_t from, std::size_t to,
        std::string &out)
{
    const char *p = text.data() + from, *e = text.data() + to;
    while (p < e) {
        const char *run = p;
        p = runend(pr, p, e);
        out.append(run, p);
        if (p == e)
            return;
        unsigned char c = static_cast<unsigned char>(*p++);
        if (!pr.plain || (c != '[' && c != ']'))
            out += pr.glyph[c];
    }
}

// Where the row of a wrapped line that starts at `at` ends: at the last blank that lets it
// fit in room columns, or where the room ends when a word is longer than a row.
std::size_t
rowend(const printer &pr, const std::string &line, std::size_t at, int room)
{
    std::size_t end = at;
    for (int used = 0; end < line.size(); end++) {
        bool shown = !pr.plain || (line[end] != '[' && line[end] != ']');
        if (shown && used == room)
            break;
        used += shown ? 1 : 0;
    }
    if (end == line.size())
        return end;
    std::size_t blank = line.rfind(' ', end);
    if (blank != std::string::npos && blank > at)
        return blank;
    return end == at ? at + 1 : end;
}

} // namespace

void
printsetup(printer &pr, const clienv &env, bool plain)
{
    textglyphs(env.codeset, pr.glyph);
    pr.width = env.tty ? env.width : 0;
    pr.plain = plain;
    pr.drain = env.drain;
    for (int c = 0; c < 256; c++)
        pr.same[c] = pr.glyph[c].size() == 1 && pr.glyph[c][0] == static_cast<char>(c) &&
                     !(plain && (c == '[' || c == ']'));
    pr.ascii = true;
    for (int c = 0x20; c < 0x7F; c++)
        pr.ascii = pr.ascii && (pr.same[c] || (plain && (c == '[' || c == ']')));
}

void
printline(const printer &pr, const std::string &prefix, const std::string &text,
          std::string &out)
{
    if (pr.drain && out.size() >= drainsize)
        pr.drain(out);
    if (pr.width <= indent) {
        convert(pr, prefix, 0, prefix.size(), out);
        if (!prefix.empty())
            out += ' ';
        convert(pr, text, 0, text.size(), out);
        out += '\n';
        return;
    }
    std::string line = prefix.empty() ? text : prefix + " " + text;
    for (std::size_t at = 0, room = pr.width; at < line.size(); room = pr.width - indent) {
        std::size_t end = rowend(pr, line, at, static_cast<int>(room));
        if (at > 0)
            out.append(indent, ' ');
        convert(pr, line, at, end, out);
        out += '\n';
        at = end;
        while (at < line.size() && line[at] == ' ')
            at++;
    }
}

void
versewords(const char *text, const char *end, std::string &words)
{
    words.clear();
    for (const char *p = text; p < end;) {
        const char *e = lineend(p, end);
        join(words, p, e);
        p = e < end ? e + 1 : end;
    }
}

std::string
clitext(const clienv &env, const std::string &text)
{
    printer pr;
    printsetup(pr, env, false);
    std::string out;
    for (std::size_t at = 0; at < text.size();) { // line by line: the line feeds stay
        std::size_t lf = text.find('\n', at);
        std::size_t end = lf == std::string::npos ? text.size() : lf;
        convert(pr, text, at, end, out);
        if (lf != std::string::npos)
            out += '\n';
        at = end + 1;
    }
    return out;
}
