// The command line's places, read without books: names, chapters and verses, ranges, lists,
// several places in a row, the forms only the whole text shows to be one, and what is none.
#include "cli.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// The passages as "book chapter:verse-tochapter:toverse", "; " between them, a book this
// edition lacks with its name as typed in brackets; "none" when the text is no places.
std::string
passages(const std::string &text, int max)
{
    passage ps[8];
    int n = parsepassages(text.c_str(), ps, max);
    if (n < 0)
        return "none";
    std::string s;
    for (int i = 0; i < n; i++) {
        const passage &p = ps[i];
        char one[64];
        std::snprintf(one, sizeof one, "%s%d %d:%d-%d:%d", i ? "; " : "", p.book, p.chapter,
                      p.verse, p.tochapter, p.toverse);
        s += one;
        if (p.book == -2)
            s += " [" + text.substr(static_cast<size_t>(p.namefrom),
                                    static_cast<size_t>(p.namelen)) + "]";
    }
    return s;
}

TEST(Places, TheGrammarOfTheCommandLine)
{
    struct placecase {
        std::string text;
        const char *passages;
        int max = 8;
    };
    const placecase cases[] = {
        // one verse, the chapter and verse parted in each way the box takes
        {"joh 3:16", "2 3:16-3:16"},
        {"joh 3 16", "2 3:16-3:16"},
        {"joh 3 : 16", "2 3:16-3:16"},
        {"joh 3.16", "2 3:16-3:16"},
        {"rom 2,3", "4 2:3-2:3"},
        {"joh. 3:16", "2 3:16-3:16"},   // a full stop after the name
        {"joh. 3:16-18", "2 3:16-3:18"},
        {"joh 3.16-18", "2 3:16-3:18"},
        {"luk 10:10-20", "1 10:10-10:20"}, // numbers with a 0 and with a 9
        {"hand 19:9-19", "3 19:9-19:19"},
        // whole chapters
        {"joh 3", "2 3:-1-3:-1"},
        {"joh 3:", "2 3:-1-3:-1"},
        {"joh 3:; rom 1:2", "2 3:-1-3:-1; 4 1:2-1:2"},
        {"joh 3-4", "2 3:-1-4:-1"},
        // ranges: to a verse of the same chapter, to a chapter and verse, blanks round the dash
        {"joh 3:16-18", "2 3:16-3:18"},
        {"joh 3:16 - 18", "2 3:16-3:18"},
        {"joh 3:16-4:2", "2 3:16-4:2"},
        {"joh 3:16-4.2", "2 3:16-4:2"},
        // lists: a verse after a verse or a range lies in the chapter the range ended in, a
        // chapter after chapters is a chapter, and each item starts a range of its own
        {"joh 3:16,18", "2 3:16-3:16; 2 3:18-3:18"},
        {"joh 3:16, 18", "2 3:16-3:16; 2 3:18-3:18"},
        {"joh 3:16,4:2", "2 3:16-3:16; 2 4:2-4:2"},
        {"joh 3:16-4:2,5", "2 3:16-4:2; 2 4:5-4:5"},
        {"joh 3-4:2,5", "2 3:-1-4:2; 2 4:5-4:5"},
        {"joh 3-4,6", "2 3:-1-4:-1; 2 6:-1-6:-1"},
        {"joh 3:16-18,20", "2 3:16-3:18; 2 3:20-3:20"},
        {"joh 3:1-2,5-6", "2 3:1-3:2; 2 3:5-3:6"},
        // a full stop at the end closes the reference, as after a sentence
        {"joh 3:16-18.", "2 3:16-3:18"},
        {"joh 3:16,18. ", "2 3:16-3:16; 2 3:18-3:18"},
        {"joh 3:16-18. rom 5:8", "2 3:16-3:18; 4 5:8-5:8"},
        // several places: a name starts the next one, a semicolon too, in the book before it
        {"joh 3:16 rom 5:8", "2 3:16-3:16; 4 5:8-5:8"},
        {"JOH 3:16 ROM 5:8", "2 3:16-3:16; 4 5:8-5:8"},
        {"joh 3:16;18", "2 3:16-3:16; 2 18:-1-18:-1"},
        {"joh 3:16; 4:2", "2 3:16-3:16; 2 4:2-4:2"},
        {"; joh 3:16;; ;", "2 3:16-3:16"},
        {"3:16", "0 3:16-3:16"}, // without a name: Psalmen, where the reader starts
        // books this edition lacks, named as typed; the place after one lies in the book before
        {"1 joh 3:1", "-2 3:1-3:1 [1 joh]"},
        {"mark 1:1,2", "-2 1:1-1:1 [mark]; -2 1:2-1:2 [mark]"},
        {"joh 3:16 \x90sa\x8b" "as 1:1", "2 3:16-3:16; -2 1:1-1:1 [\x90sa\x8b" "as]"},
        {"joh 3:16; mark 1:1; 4:2", "2 3:16-3:16; -2 1:1-1:1 [mark]; 2 4:2-4:2"},
        // the search box's forms: "vers" between the chapter and the verse, a stop at the end
        {"ps 23 vers 1", "0 23:1-23:1"},
        {"23 vers 1", "0 23:1-23:1"},
        {"ps 23 VERS 1-3", "0 23:1-23:3"},
        {"Romeinen 2:3.", "4 2:3-2:3"},
        {"Johanes 3:16!", "2 3:16-3:16"},
        // "en" lists as a comma does; between references it parts them as ";" does, and so
        // does a comma before a book's name
        {"Johannes 3:16 en 17", "2 3:16-3:16; 2 3:17-3:17"},
        {"joh 3:16 En 17 en 18", "2 3:16-3:16; 2 3:17-3:17; 2 3:18-3:18"},
        {"joh 3:16-18 en 4:2", "2 3:16-3:18; 2 4:2-4:2"},
        {"joh 3 en 4", "2 3:-1-3:-1; 2 4:-1-4:-1"},
        {"ps 23 vers 1 en 2", "0 23:1-23:1; 0 23:2-23:2"},
        {"joh 3:16 en rom 5:8", "2 3:16-3:16; 4 5:8-5:8"},
        {"joh 3:16, rom 5:8", "2 3:16-3:16; 4 5:8-5:8"},
        {"joh 3, rom 5:8", "2 3:-1-3:-1; 4 5:8-5:8"},
        {"joh 3:16 en mark 1:1", "2 3:16-3:16; -2 1:1-1:1 [mark]"},
        {"joh 3:16 en", "none"},
        {"joh 3:16 en;", "none"},
        {"joh 3:16 en rom", "none"},
        {"joh 3:16 enz 17", "2 3:16-3:16; -2 17:-1-17:-1 [enz]"}, // a word, no "en"
        // no places
        {"", "none"},
        {";", "none"},
        {"joh 3:16-18-20", "none"}, // a range has one dash
        {"joh 3:16-x", "none"},
        {"joh 3:16 x", "none"},
        {"joh 3:16 3:18", "none"},
        {"joh 3:16 rom", "none"},
        // the room for passages
        {"rom 1:1,2,3", "4 1:1-1:1; 4 1:2-1:2; 4 1:3-1:3", 3},
        {"rom 1:1,2,3", "none", 2},
        {"rom 1:1,2,3", "none", 1},
        {"joh 3:16 rom 5:8", "none", 1},
        // the longest text that may be places, and one byte more
        {"joh 3:16" + std::string(4088, ' '), "2 3:16-3:16"},
        {"joh 3:16" + std::string(4089, ' '), "none"},
    };
    for (const placecase &c : cases)
        EXPECT_EQ(passages(c.text, c.max), c.passages) << "\"" << c.text << "\" max " << c.max;
}

TEST(Places, BookNamesForASearchInOneBook)
{
    struct namecase {
        const char *name;
        std::int16_t book;
    };
    const namecase cases[] = {
        {"rom", 4}, {"Lukas", 1}, {"ps", 0}, {"Jo", 2}, {" hand", 3},
        {"mat", -1}, {"1 joh", -1}, {"rom 1", -1}, {"", -1},
    };
    for (const namecase &c : cases)
        EXPECT_EQ(booknamed(c.name), c.book) << "\"" << c.name << "\"";
}

} // namespace
