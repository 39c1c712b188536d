// A module's cache: its books and verses as plain text of ours, made once through libsword
// (by the helper bijbelmodule) and read back, its header and then a book at a time, so that
// bijbel serves verses, the list of books and searches without libsword.
//
// The file, line by line:
//   velmaris-cache 1
//   module NAME                       the module's name
//   description TEXT                  its description (code page 437)
//   lang CODE                         its language: "nl", "en"
//   sword PATH                        SWORD_PATH when it was made, "-" when unset
//   file SIZE MTIME PATH              each of the module's files when it was made (any number)
//   books N
//   book OSIS FROM TO NAME            each book: OSIS name, its verses at bytes [FROM, TO) of
//                                     the file, its English name (N of them, in order)
//   text
// and then each book's verses, one a line: "CHAPTER:VERSE TEXT" (code page 437, the added
// words in [brackets]), in order of chapter and verse, the books one after the other; verse 0
// is a chapter's title (a psalm's), before its first verse.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr std::size_t cachemax = std::size_t{64} << 20; // a larger file is no cache of ours
constexpr int cachemaxbooks = 200;
constexpr std::size_t cachenamemax = 40; // a book's name, in bytes

// A file of the module as it was when the cache was made.
struct cachestamp {
    long long size;
    std::string mtime; // seconds.nanoseconds
    std::string path;
};

struct cachebook {
    std::string osis;
    std::size_t from, to; // its verses' lines in the file
    std::string name;
};

struct cacheinfo {
    std::string module, description, lang, sword;
    std::vector<cachestamp> files;
    std::vector<cachebook> books;
};

// Reads a cache's bytes [data, data + size) and checks every line of it; false when any
// is not as cachewrite writes it (a damaged or foreign file).
bool readcache(const char *data, std::size_t size, cacheinfo &info);
// The same for the header alone, from the first have bytes of a cache of size bytes: false
// also when the header does not end within them. The books' offsets are checked against size;
// their verse lines are left to cacheverses, to be checked when a book is first read, so that
// a verse from the shell touches only its own book.
bool readcacheheader(const char *data, std::size_t have, std::size_t size, cacheinfo &info);
// Whether a book's bytes [from, to) are verse lines as cachewrite writes them, in order.
bool cacheverses(const char *from, const char *to);
// Whether a verse line may follow the one before (0:0 before the first): a later chapter, or a
// later verse of the same.
bool verseafter(int chapter, int verse, int lastchapter, int lastverse);
// The whole file for info and each book's verse lines (info.books' offsets are set here).
std::string cachewrite(cacheinfo &info, const std::vector<std::string> &verses);
// Reads a verse line "3:16 text\n" at p, before end: its chapter and verse, where its text
// starts and where the line ends (at its line feed); false when it is no such line.
bool readverseline(const char *p, const char *end, int *chapter, int *verse, const char **text,
                   const char **lineend);
// A mtime as the stamp writes it.
std::string stamptime(long long sec, long nsec);
