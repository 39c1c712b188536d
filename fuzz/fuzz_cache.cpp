// Fuzz target: what the cache reader reads, a module's cache of any bytes, and what the cache
// is made of, a module's verse entry of any bytes. A cache that readcache takes is served as
// the edition in use and every book walked: each verse must lie inside the bytes, on one line,
// its numbers in order, and each book set as the pane shows it, at once and in two steps alike;
// the shell's list of books and a search over it must not fail. An entry becomes verse text on
// one line, without the bytes that would break a cache line.
//
// Input: byte 0 picks the part (even: a cache, odd: an entry, with markup when byte 0 & 2);
// the rest is the cache or the entry.
#include "check.h"
#include "cache.h"
#include "cli.h"
#include "edition.h"
#include "module.h"
#include "osistext.h"
#include "setbook.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct walkcheck {
    const char *from, *to;
    int chapter = 0, verse = 0;
    std::int32_t lastchapter = -1;
};

bool
visit(const verseview &v, void *ctx)
{
    walkcheck &w = *static_cast<walkcheck *>(ctx);
    expect(v.text >= w.from && v.end <= w.to && v.text <= v.end, "a verse outside the cache");
    expect(std::memchr(v.text, '\n', static_cast<std::size_t>(v.end - v.text)) == nullptr,
           "a verse over two lines");
    if (v.place.verse < 0) {
        expect(v.place.chapter == w.lastchapter + 1, "chapters out of order");
        w.lastchapter = v.place.chapter;
        return true;
    }
    expect(v.place.number > w.chapter || (v.place.number == w.chapter && v.place.verse > w.verse),
           "verses out of order");
    w.chapter = v.place.number;
    w.verse = v.place.verse;
    return true;
}

// Book b set as the pane shows it: each chapter's entry at the line feed before its heading,
// no byte that acts on the screen but the line feed, the chapter marker only after a line's
// first blank.
void
setaspane(std::int16_t b)
{
    std::int32_t chapters[chapterroom];
    setbookout out{{}, chapters, chapterroom, 0};
    const edition &e = theedition();
    expect(setbook("T", "H", e.walktitled ? e.walktitled : e.walk, b, out),
           "a book of the cache that cannot be set");
    const std::string &t = out.text;
    for (int k = 0; k < out.nchapters; k++)
        expect(t.compare(static_cast<std::size_t>(chapters[k]), 3, "\n ~") == 0,
               "a chapter's entry not before its heading");
    for (std::size_t i = 0; i < t.size(); i++) {
        unsigned char c = static_cast<unsigned char>(t[i]);
        expect(c >= 0x20 || c == '\n', "a control byte in the pane's text");
        expect(c != '~' || (i >= 2 && t[i - 1] == ' ' && t[i - 2] == '\n'),
               "a chapter marker inside a line");
    }
    // Set in two steps, as the reader's start sets it, the book is the same.
    std::int32_t parts[chapterroom];
    setbookout first{{}, parts, chapterroom, 0};
    expect(setbook("T", "H", e.walktitled ? e.walktitled : e.walk, b, first, 3),
           "a book's first chapters that cannot be set");
    std::string two = first.text;
    if (!first.whole) {
        expect(setbookrest("H", e.walktitled ? e.walktitled : e.walk, b,
                           static_cast<std::int32_t>(two.size()), first),
               "the rest of a book that cannot be set");
        two += first.text;
    }
    expect(two == t && first.nchapters == out.nchapters &&
               std::memcmp(parts, chapters, sizeof(std::int32_t) * static_cast<std::size_t>(out.nchapters)) == 0,
           "a book set in two steps unlike the book set at once");
}

void
cache(const char *data, std::size_t size)
{
    cacheinfo info;
    if (!readcache(data, size, info))
        return;
    servecache(data, info);
    for (std::int16_t b = 0; b < editionbooks(); b++) {
        walkcheck w{data, data + size};
        expect(editionwalk(b, visit, &w), "a book of the cache that cannot be walked");
        setaspane(b);
    }
    clienv env = {false, 0, "UTF-8", ""};
    for (const char *args : {"-l", "-z"}) {
        std::string out, err;
        char program[] = "bijbel", a[8], word[] = "en";
        std::strcpy(a, args);
        char *argv[] = {program, a, word, nullptr};
        startplace start;
        int argc = std::strcmp(args, "-l") == 0 ? 2 : 3;
        int status = clirun(argc, argv, env, out, err, &start);
        expect(status == 0 || status == 1, "the shell failed over a cache it took");
    }
    usefivebooks();
}

void
entry(const char *data, std::size_t size, bool markup)
{
    std::string out;
    osistext(data, size, markup, out);
    expect(out.find('\n') == std::string::npos && out.find('\r') == std::string::npos &&
               out.find('\0') == std::string::npos,
           "an entry's text breaks a cache line");
    expect(out.empty() || (out.front() != ' ' && out.back() != ' '), "blanks at an end");
    int open = 0;
    for (char c : out) {
        open += c == '[' ? 1 : c == ']' ? -1 : 0;
        expect(open == 0 || open == 1, "brackets that do not pair");
    }
    expect(open == 0, "a bracket left open");
}

} // namespace

extern "C" int
LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const char *rest = reinterpret_cast<const char *>(data + 1);
    if ((data[0] & 1) == 0)
        cache(rest, size - 1);
    else
        entry(rest, size - 1, (data[0] & 2) != 0);
    return 0;
}
