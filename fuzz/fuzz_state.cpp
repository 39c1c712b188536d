// Fuzz target: a state file of any bytes, read as bible's and as tract's. Whatever it holds,
// what is taken from it must be places the books hold, at most fifty to go back to, and a
// state that, written out and read again, is taken whole and comes out the same.
//
// Input: the state file. The books are small ones of the target's own, five chapters of three
// verses each (Psalm 1..5, Lukas 1..5, ...), in the scratch folder.
#include "check.h"
#include "scratch.h"
#include "bible.h"
#include "content/texts.h"
#include "keep.h"
#include "scripted.h"
#include "tract.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr const char *headings[nbooks] = {"Psalm", "Lukas", "Johannes", "Handelingen",
                                          "Romeinen"};

void
writebooks()
{
    scratch::enter();
    for (int b = 0; b < nbooks; b++) {
        std::string s = " TITEL\r\n";
        for (int c = 1; c <= 5; c++) {
            s += "\r\n\r\n " + std::string(headings[b]) + " " + std::to_string(c) + "\r\n";
            for (int v = 1; v <= 3; v++)
                s += " " + std::to_string(v) + " [vers] " + std::to_string(v) + "\r\n   en meer\r\n";
        }
        std::FILE *f = std::fopen(bookfile[b], "wb");
        if (!f || std::fwrite(s.data(), 1, s.size(), f) != s.size() || std::fclose(f) != 0)
            broken("cannot write a book file");
    }
}

void
checkplaces()
{
    expect(historycount() <= maxhistory, "more than fifty places to go back to");
    std::vector<wantedplace> wanted;
    for (int i = 0; i < historycount(); i++)
        wanted.push_back({historyat(i), false, {}});
    for (int slot = 0; slot < nmarks; slot++) {
        place p;
        if (markat(slot, &p))
            wanted.push_back({p, false, {}});
    }
    for (std::int16_t b = 0; b < nbooks; b++)
        expect(findplaces(b, wanted.data(), static_cast<int>(wanted.size())), "a book is gone");
    // A place the books do not reach is kept as written (the books may be other ones next
    // time), but it still names one of the books, by a chapter and verse of sane numbers.
    for (const wantedplace &w : wanted)
        expect(w.at.book >= 0 && w.at.book < nbooks && w.at.chapter >= 0 &&
                   w.at.verse >= 0,
               "a place out of every book's range was taken");
}

void
checkbible(const std::string &text)
{
    readbiblestate(text);
    checkplaces();
    std::string once = biblestate();
    readbiblestate(once);
    std::string twice = biblestate();
    expect(readbiblestate(twice), "bible's own state was not taken whole");
    expect(biblestate() == twice, "bible's state changed from reading it back");
}

void
checktract(const std::string &text)
{
    readtractstate(text);
    expect(historycount() <= maxhistory, "more than fifty pages to go back to");
    for (int i = 0; i < historycount(); i++)
        expect(historyat(i).chapter >= 1 && historyat(i).chapter <= 107, "a page out of range");
    std::string once = tractstate(1);
    readtractstate(once);
    std::string twice = tractstate(1);
    expect(readtractstate(twice), "tract's own state was not taken whole");
    expect(tractstate(1) == twice, "tract's state changed from reading it back");
}

} // namespace

extern "C" int
LLVMFuzzerInitialize(int *, char ***)
{
    scratch::make("fuzz_state");
    writebooks();
    textbuf = static_cast<char *>(std::malloc(textsize));
    scriptstart();
    book = 0;
    loadbook();
    fillpane(0);
    return 0;
}

extern "C" int
LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > keepmaxbytes)
        return 0; // never read past that
    std::string text(reinterpret_cast<const char *>(data), size);
    checkbible(text);
    checktract(text);
    return 0;
}
