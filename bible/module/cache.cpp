// Writing a module's cache and reading it back, strictly: a line that is not as the writer
// writes it makes the whole file no cache.
#include "cache.h"

#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

// Turns a module's cache into text and back. Reading goes through a cursor that takes the header's
// lines in one fixed order, copies their values into the info, and then checks that the books'
// byte ranges cover the rest of the file without gap or overlap. The verse bytes are a separate
// step, so a caller may read the header alone and check a book later; readcache does both at once.
// Writing puts out the same lines in the same order and works out the offsets itself, so a change
// to the format has to be made on both sides.
constexpr char magic[] = "velmaris-cache 1";
constexpr std::size_t linemax = 4096; // a header line
constexpr int maxnumber = 999;        // chapters and verses

bool
digit(char c)
{
    return c >= '0' && c <= '9';
}

// A number of at most maxdigits digits at p: where it ends, or null.
const char *
number(const char *p, const char *end, int maxdigits, long long *n)
{
    const char *from = p;
    *n = 0;
    // The loop stops after maxdigits, and a digit still standing there then gives null: with three
    // allowed, "1234" is refused, not read as 123. Leading zeros pass, which the twelve-digit
    // offsets need.
    for (; p < end && digit(*p) && p - from < maxdigits; p++)
        *n = *n * 10 + (*p - '0');
    return p > from && (p == end || !digit(*p)) ? p : nullptr;
}

bool
printable(std::string_view s)
{
    // The cast matters where char is signed: letters from 0x80 up would be negative there and
    // count as control bytes.
    for (char c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return false;
    return true;
}

bool
wordchars(std::string_view s, std::size_t max, const char *also)
{
    if (s.empty() || s.size() > max)
        return false;
    for (char c : s) {
        // Setting bit 0x20 makes a capital lower case, so one range covers both. strchr also finds
        // the string's closing zero, hence the separate test for '\0' below.
        bool ok = digit(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') || std::strchr(also, c);
        if (!ok || c == '\0')
            return false;
    }
    return true;
}

// The header, a line at a time.
struct lines {
    const char *p, *end;
    // The next line without its line feed; false at the end or for a line too long.
    bool next(std::string_view &line)
    {
        std::size_t room = static_cast<std::size_t>(end - p);
        // The line feed itself must lie within linemax, so a line holds at most 4095 bytes before
        // it.
        const void *lf = std::memchr(p, '\n', room < linemax ? room : linemax);
        if (!lf)
            return false;
        line = std::string_view(p, static_cast<std::size_t>(static_cast<const char *>(lf) - p));
        p = static_cast<const char *>(lf) + 1;
        return true;
    }
    // The next line "key value": its value; false when the key is another.
    bool keyed(const char *key, std::string_view &value)
    {
        std::string_view line;
        // Kept so that a line with another key is not used up: the "books" line that ends the run
        // of "file" lines is read again under its own key.
        const char *at = p;
        std::size_t n = std::strlen(key);
        // The length test comes first, so that line[n] exists. The blank after the key keeps
        // "books 3" from passing for the key "book". An empty value after the blank is accepted
        // here and left to the caller.
        if (!next(line) || line.size() <= n || line.substr(0, n) != key || line[n] != ' ') {
            p = at;
            return false;
        }
        value = line.substr(n + 1);
        return true;
    }
};

// "SIZE MTIME PATH"
bool
stampof(std::string_view v, cachestamp &s)
{
    long long n;
    const char *p = number(v.data(), v.data() + v.size(), 18, &n);
    if (!p || p == v.data() + v.size() || *p != ' ')
        return false;
    s.size = n;
    // Only the first blank divides time from path, so a path may hold blanks itself.
    std::string_view rest = v.substr(static_cast<std::size_t>(p + 1 - v.data()));
    std::size_t blank = rest.find(' ');
    if (blank == std::string_view::npos || !wordchars(rest.substr(0, blank), 32, ".") ||
        rest.size() == blank + 1 || !printable(rest))
        return false;
    s.mtime = rest.substr(0, blank);
    s.path = rest.substr(blank + 1);
    return true;
}

// "OSIS FROM TO NAME"
bool
bookof(std::string_view v, cachebook &b)
{
    std::size_t blank = v.find(' ');
    if (blank == std::string_view::npos || !wordchars(v.substr(0, blank), 16, ""))
        return false;
    b.osis = v.substr(0, blank);
    const char *p = v.data() + blank + 1, *end = v.data() + v.size();
    long long from, to;
    // Each step relies on the one before: null from number, then the end, and only then the byte
    // at p, which is stepped over as it is tested.
    if (!(p = number(p, end, 12, &from)) || p == end || *p++ != ' ' ||
        !(p = number(p, end, 12, &to)) || p == end || *p++ != ' ')
        return false;
    std::string_view name(p, static_cast<std::size_t>(end - p));
    if (name.empty() || name.size() > cachenamemax || !printable(name))
        return false;
    b.from = static_cast<std::size_t>(from);
    b.to = static_cast<std::size_t>(to);
    b.name = name;
    return true;
}

} // namespace

bool
cacheverses(const char *p, const char *end)
{
    int lastchapter = 0, lastverse = 0;
    if (p == end)
        return false;
    while (p < end) {
        int c, v;
        const char *text, *lf;
        if (!readverseline(p, end, &c, &v, &text, &lf))
            return false;
        if (!verseafter(c, v, lastchapter, lastverse))
            return false;
        lastchapter = c;
        lastverse = v;
        p = lf + 1;
    }
    return true;
}

bool
verseafter(int chapter, int verse, int lastchapter, int lastverse)
{
    // Strictly later, so a repeated verse fails but a gap does not: after 3:16, 3:18 may follow
    // and 3:16 may not.
    return chapter > lastchapter || (chapter == lastchapter && verse > lastverse);
}

bool
readverseline(const char *p, const char *end, int *chapter, int *verse, const char **text,
              const char **lineend)
{
    long long c, v;
    if (!(p = number(p, end, 3, &c)) || p == end || *p++ != ':' ||
        !(p = number(p, end, 3, &v)) || p == end || *p++ != ' ')
        return false;
    if (c < 1 || v < 0 || c > maxnumber || v > maxnumber) // verse 0: the chapter's title
        return false;
    // The line feed must come before end, so a caller that goes on at lineend + 1 never passes the
    // end of the book.
    const void *lf = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
    if (!lf)
        return false;
    const char *e = static_cast<const char *>(lf);
    std::size_t n = static_cast<std::size_t>(e - p); // looked through a block at a time
    if (std::memchr(p, '\0', n) || std::memchr(p, '\r', n))
        return false;
    *chapter = static_cast<int>(c);
    *verse = static_cast<int>(v);
    *text = p;
    *lineend = e;
    return true;
}

bool
readcacheheader(const char *data, std::size_t have, std::size_t size, cacheinfo &info)
{
    // Emptied first, since a caller may try again with more bytes after a header that was cut off;
    // the files and books of the first try would otherwise stay in the lists.
    info = cacheinfo{};
    if (size > cachemax || have > size)
        return false;
    lines in{data, data + have};
    std::string_view line, v;
    if (!in.next(line) || line != magic)
        return false;
    if (!in.keyed("module", v) || !wordchars(v, 64, "_-"))
        return false;
    info.module = v;
    if (!in.keyed("description", v) || !printable(v))
        return false;
    info.description = v;
    if (!in.keyed("lang", v) || !wordchars(v, 16, "_-"))
        return false;
    info.lang = v;
    if (!in.keyed("sword", v) || v.empty() || !printable(v))
        return false;
    info.sword = v;
    while (in.keyed("file", v)) {
        cachestamp s;
        if (!stampof(v, s) || info.files.size() >= 1000)
            return false;
        info.files.push_back(s);
    }
    long long n;
    // The number must end where the value ends, so "66x" is refused.
    if (!in.keyed("books", v) || number(v.data(), v.data() + v.size(), 3, &n) != v.data() + v.size() ||
        n < 1 || n > cachemaxbooks)
        return false;
    for (long long i = 0; i < n; i++) {
        cachebook b;
        if (!in.keyed("book", v) || !bookof(v, b))
            return false;
        info.books.push_back(b);
    }
    if (!in.next(line) || line != "text")
        return false;
    // Only the offsets are checked here: a book's bytes, its last line feed too, are looked at
    // when the book is read (cacheverses), so that the header is all a start reads.
    std::size_t at = static_cast<std::size_t>(in.p - data);
    // With the header ending at 200 and a size of 900, books at [200, 500) and [500, 900) pass; a
    // first book at 201 or a last one ending at 899 does not.
    for (const cachebook &b : info.books) {
        if (b.from != at || b.to <= b.from || b.to > size)
            return false;
        at = b.to;
    }
    return at == size;
}

bool
readcache(const char *data, std::size_t size, cacheinfo &info)
{
    if (!readcacheheader(data, size, size, info))
        return false;
    for (const cachebook &b : info.books)
        if (!cacheverses(data + b.from, data + b.to))
            return false;
    return true;
}

// Needs an entry in verses for each of info.books, in the same order, each verse line with its
// line feed.
std::string
cachewrite(cacheinfo &info, const std::vector<std::string> &verses)
{
    // The offsets are written with twelve digits, so that the header's length is known before
    // they are.
    auto header = [&info]() {
        std::string h = std::string(magic) + "\nmodule " + info.module + "\ndescription " +
                        info.description + "\nlang " + info.lang + "\nsword " + info.sword + "\n";
        for (const cachestamp &s : info.files)
            h += "file " + std::to_string(s.size) + " " + s.mtime + " " + s.path + "\n";
        h += "books " + std::to_string(info.books.size()) + "\n";
        for (const cachebook &b : info.books) {
            char offsets[32];
            std::snprintf(offsets, sizeof offsets, "%012zu %012zu", b.from, b.to);
            h += "book " + b.osis + " " + offsets + " " + b.name + "\n";
        }
        return h + "text\n";
    };
    // This first header serves only for its length. If it is 300 bytes and the books' verses are
    // 50 and 70, the offsets become [300, 350) and [350, 420), and the second header is written
    // with those.
    std::size_t at = header().size();
    for (std::size_t i = 0; i < info.books.size(); i++) {
        info.books[i].from = at;
        at += verses[i].size();
        info.books[i].to = at;
    }
    std::string out = header();
    for (const std::string &v : verses)
        out += v;
    return out;
}

std::string
stamptime(long long sec, long nsec)
{
    char t[48];
    // The nanoseconds are padded to nine digits, 5 s and 42 ns giving "5.000000042". Stamps are
    // compared as text, so another layout would make existing caches count as out of date.
    std::snprintf(t, sizeof t, "%lld.%09ld", sec, nsec);
    return t;
}
