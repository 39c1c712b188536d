// Finding words and going to verses: references, matching, the books as the loader reads
// them, the search box, the list of hits and N, on the in-memory screen.
#include "bible.h"
#include "console.h"
#include "content/texts.h"
#include "scripted.h"
#include "testbooks.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int up = 72, down = 80, pgdn = 81, left = 75, home = 71, endkey = 79, del = 83;
constexpr int esc = 27, enter = 13, backspace = 8;
constexpr auto ext = extkey;

// The box's field: contents window from column 13, the field after "Zoek: ".
constexpr int fieldfrom = 19;

std::string
where(const reference &r)
{
    return std::to_string(r.book) + " " + std::to_string(r.chapter) + ":" +
           std::to_string(r.verse);
}

TEST(References, NamesAbbreviationsAndForms)
{
    struct refcase {
        const char *text;
        const char *want; // book chapter:verse
    };
    const refcase cases[] = {
        {"Johannes 3:16", "2 3:16"},   {"joh 3 16", "2 3:16"},       {"Handelingen 2", "3 2:-1"},
        {"Ps 23:1", "0 23:1"},         {"15:11", "-1 15:11"},        {"3", "-1 3:-1"},
        {"3 16", "-1 3:16"},           {"  psalm  23 : 1 ", "0 23:1"}, {"Joh. 3,16", "2 3:16"},
        {"LUK 15:11-32", "1 15:11"},   {"Romeinen 3:23,24", "4 3:23"}, {"rom.8.1", "4 8:1"},
        {"psalmen 150", "0 150:-1"},   {"psa 1", "0 1:-1"},          {"ps.23", "0 23:-1"},
        {"lk 2:1", "1 2:1"},           {"lc 2", "1 2:-1"},           {"Lucas 2", "1 2:-1"},
        {"luc 2", "1 2:-1"},           {"hand 2:1", "3 2:1"},        {"hnd 9", "3 9:-1"},
        {"Handelingen der Apostelen 2:1", "3 2:1"},                  {"rm 5", "4 5:-1"},
        {"joh 3:", "2 3:-1"},          {"joh 0:0", "2 0:0"},
        // books this edition lacks, by name or an ordinal before it
        {"Markus 3:1", "-2 3:1"},      {"1 Johannes 1:9", "-2 1:9"}, {"2Kor. 5:20", "-2 5:20"},
        {"jo 3:16", "-2 3:16"},        {"Job 3", "-2 3:-1"},         {"johannesx 3", "-2 3:-1"},
        {"Matthe\x81s 5", "-2 5:-1"},  {"zoon 3", "-2 3:-1"},
    };
    for (const refcase &c : cases) {
        reference r;
        ASSERT_TRUE(parsereference(c.text, &r)) << c.text;
        EXPECT_EQ(where(r), c.want) << c.text;
    }
    reference r;
    ASSERT_TRUE(parsereference("  1 Johannes 1:9", &r));
    EXPECT_EQ(std::string("  1 Johannes 1:9").substr(static_cast<size_t>(r.namefrom),
                                                      static_cast<size_t>(r.namelen)),
              "1 Johannes");
}

TEST(References, TextsThatAreNoReference)
{
    for (const char *text : {"", "   ", "verloren", "de verloren zoon", "joh", "joh 3:16 x",
                             "joh :16", "joh 123456", "joh 3:123456", "3:16:2", "1 johannes",
                             "Lukas 15:20 21 22", "[joh 3]"}) {
        reference r;
        EXPECT_FALSE(parsereference(text, &r)) << text;
    }
}

// A book file from its chapters' rows: the title, then per chapter two empty lines, the
// heading "<word> <number>" and the rows as given.
std::string
bookof(const std::string &word,
       const std::vector<std::pair<int, std::vector<std::string>>> &chapters)
{
    std::string s = " TITEL VAN HET BOEK\r\n";
    for (const auto &c : chapters) {
        s += "\r\n\r\n " + word + " " + std::to_string(c.first) + "\r\n";
        for (const std::string &row : c.second)
            s += row + "\r\n";
    }
    return s;
}

// The hits of the last search as the list shows them.
std::string
hitlist()
{
    std::string s;
    const char *const names[] = {"Psalm", "Lukas", "Johannes", "Handelingen", "Romeinen"};
    for (int i = 0; i < nhits; i++)
        s += (i ? ", " : "") + std::string(names[hits[i].book]) + " " +
             std::to_string(hits[i].number) + ":" + std::to_string(hits[i].verse);
    return s;
}

class Search : public ::testing::Test {
  protected:
    void SetUp() override
    {
        bookfolderstart();
        closebox(1, 1, 1, 1); // a test that ran out of keys inside a box left it open
        forgetsearch();
    }
    void TearDown() override
    {
        forgetsearch();
        setcursorshape(0x2000);
        bookfolderend();
    }
};

TEST_F(Search, MatchingRules)
{
    const std::vector<std::string> first = {
        " 1 Nademaal velen ter hand genomen hebben een verhaal der",
        "   dingen, die onder ons volkomen zekerheid hebben;",
        " 2 Gelijk [ons] overgeleverd hebben, zeggende: Deze",
        " 3 Van A\x84ron, ZACHE\x9AS en Zache\x81s.",
        "",
        "   Los.",
        " 4 De HEERE is God, de Heere der heeren, Gods Zoon.",
        " 5 Want alzo lief heeft God de wereld gehad, opdat het eeuwige leven.",
        " 6 Het leven is eeuwig, en de afgoden zijn niet; z\x98n geliefde.",
        " 7 Geloof en geloofd, geliefden, gelooft.",
    };
    const std::vector<std::string> second = {
        " 1 En het geschiedde in die dagen.",
        "12 Zij vonden het [kindeken] in [de]",
        "   [doeken] gewonden.",
        "13 Een rij",
        "zonder inspringen.",
        "14 Zij zeiden: zijn liefde is groot.",
    };
    writebook("LUKAS", bookof("Lukas", {{1, first}, {2, second}}));
    book = 1;
    loadbook();
    struct matchcase {
        const char *words;
        const char *hits;
    };
    const matchcase cases[] = {
        {"verhaal der dingen", "Lukas 1:1"},          // over a row break
        {"verhaal   der Dingen", "Lukas 1:1"},        // case and blanks
        {"dingen verhaal", "Lukas 1:1"},              // in any order
        {"verhaal gelijk", ""},                       // never from one verse into the next
        {"1 nademaal", ""},                           // the number is no part of the verse
        {"gelijk ons overgeleverd", "Lukas 1:2"},     // brackets unseen
        {"[gelijk] o[ns]", "Lukas 1:2"},
        {"zeggende: deze", "Lukas 1:2"},              // punctuation a word break
        {"aaron", "Lukas 1:3"},                       // accents ignored both ways
        {"A\x84RON", "Lukas 1:3"},                    // capitals ask for capitals
        {"zacheus", "Lukas 1:3"},                     // one hit per verse
        {"ZACH\x90\x9As", "Lukas 1:3"},
        {"in de doeken gewonden", "Lukas 2:12"},      // a bracket group over a row break
        {"rij zonder", "Lukas 2:13"},                 // a row break without the indent
        {"zacheus los", ""},                          // an empty row ends the verse
        {"titel", ""},                                // the title is no verse
        {"lukas", ""},                                // nor is a heading
        {"God", "Lukas 1:4, Lukas 1:5"},              // God, Gods; not afgoden
        {"goden", ""},                                // only the words that begin with it
        {"liefde", "Lukas 2:14"},                     // not geliefde
        {"geloof", "Lukas 1:7"},
        {"HEERE", "Lukas 1:4"},                       // the Name, not Heere or heeren
        {"HEEREN", ""},
        {"heere", "Lukas 1:4"},
        {"Heeren", "Lukas 1:4"},                      // capitals only when all are
        {"A", "Lukas 1:3, Lukas 1:5, Lukas 1:6"},     // one letter asks for no capitals
        {"eeuwig leven", "Lukas 1:5, Lukas 1:6"},
        {"leven eeuwige", "Lukas 1:5"},
        {"\"eeuwige leven\"", "Lukas 1:5"},           // a phrase: in this order
        {"\"leven eeuwig\"", ""},
        {"\"leven is\" eeuwig", "Lukas 1:6"},          // a phrase and a word
        {"\"zij zeiden", "Lukas 2:14"},                // the quote runs to the end
        {"\"het kindeken in de doeken", "Lukas 2:12"}, // a phrase over brackets and a row break
        {"zijn geliefde", "Lukas 1:6"},               // 0x98 is ij
        {"z\x98", "Lukas 1:6, Lukas 2:12, Lukas 2:14"},
        {"zzz", ""},
        {"  ", ""},
        {"\"\"", ""},
    };
    for (const matchcase &c : cases) {
        searchbooks(c.words);
        EXPECT_EQ(hitlist(), c.hits) << "\"" << c.words << "\"";
    }
}

TEST_F(Search, AllFiveBooksInOrderAndMissingOnesSkipped)
{
    const std::string verse = " 1 Zie, het verloren schaap.";
    writebook("PSALMEN", bookof("Psalm", {{1, {" 1 Welgelukzalig."}}, {23, {verse}}}));
    writebook("LUKAS", bookof("Lukas", {{1, {verse}}, {15, {" 1 Een.", " 2 Het verloren."}}}));
    writebook("JOHANNES", bookof("Johannes", {{1, {" 1 In den beginne."}}}));
    writebook("ROMEINEN", bookof("Romeinen", {{16, {" 1 Een.", "22 Ik, Tertius, verloren."}}}));
    book = 1;
    loadbook();
    std::remove("LUKAS"); // the loaded book is searched in memory
    EXPECT_EQ(searchbooks("Verloren"), 4);
    EXPECT_EQ(hitlist(), "Psalm 23:1, Lukas 1:1, Lukas 15:2, Romeinen 16:22");
    EXPECT_EQ(skippedbooks, 1 << 3); // Handelingen
    EXPECT_EQ(hits[2].chapter, 1);   // by order in the file
    EXPECT_EQ(hitat, -1);
    std::remove("ROMEINEN");
    std::filesystem::create_directory("ROMEINEN"); // a folder is no book file
    EXPECT_EQ(searchbooks("tertius"), 0);
    EXPECT_EQ(skippedbooks, (1 << 3) | (1 << 4));
}

// Every verse and heading of a walk through a book, with its place and words.
std::string
walked(std::int16_t b)
{
    std::string s;
    walkbook(
        b,
        [](const verseview &v, void *ctx) {
            const verseplace &p = v.place;
            *static_cast<std::string *>(ctx) +=
                std::to_string(p.chapter) + "/" + std::to_string(p.number) + ":" +
                std::to_string(p.verse) + "@" + std::to_string(p.pos) + "+" +
                std::to_string(v.textpos) + " " + std::string(v.text, v.end) + "|";
            return true;
        },
        &s);
    return s;
}

TEST_F(Search, BookFilesWalkedAsTheLoaderReadsThem)
{
    // Text that fills the buffer up to where the heading letter of a chapter arrives at w.
    auto filledto = [](std::size_t w) { return std::string(w - 4, 'x') + "\n\n\n Lukas 1\n 1 a"; };
    const std::string files[] = {
        makebook("Lukas", 40),                                     // past the 30th chapter
        "T\r\n\r\n\r\n Lukas 1\r\n 1 a\rb\r\n\x1A\r\n\r\n\r\n Lukas 2\r\n", // Ctrl-Z ends it
        "T\n\n\n Lukas 1\n 1 a\n\n\n\n\n Lukas 2\n 1 b", // bare line feeds, four empty lines
        "T\n\n\n Lukas 1\n 1 " + std::string(5000, 'a') + "\n 2 b\n", // a row longer than a verse
        std::string(textsize + 500, 'y'),                          // more than the buffer holds
        filledto(textsize - 3), // the marker just fits
        filledto(textsize - 2), // it does not: the text stops before it
        "",
    };
    for (const std::string &f : files) {
        writebook("LUKAS", f);
        book = 1;
        loadbook();
        std::string inmemory = walked(1);
        book = 0; // Lukas is now read from its file
        EXPECT_EQ(walked(1), inmemory) << f.substr(0, 40);
    }
    writebook("LUKAS", makebook("Lukas", 2));
    book = 1;
    loadbook();
    EXPECT_EQ(walked(1).substr(0, 60), "0/1:-1@9+9 |0/1:1@19+21  vers 1 van 1|0/1:2@35+37  vers 2 va");
    EXPECT_FALSE(walkbook(4, [](const verseview &, void *) { return true; }, nullptr)); // no ROMEINEN
}

TEST_F(Search, ChaptersByTheirHeadingsAndVersesByTheirNumbers)
{
    writebook("PSALMEN", bookof("Psalm", {{1, {" 1 Een.", " 2 Twee,", "   verder."}},
                                          {23, {" 1 Een psalm van David.", "   Rij.", " 6 Zes."}},
                                          {150, {" 1 Hallelujah."}}}));
    book = 0;
    loadbook();
    bookview v = loadedview();
    EXPECT_EQ(chapterindex(v, 1), 0);
    EXPECT_EQ(chapterindex(v, 23), 1);
    EXPECT_EQ(chapterindex(v, 150), 2);
    EXPECT_EQ(chapterindex(v, 2), -1);
    EXPECT_EQ(headingnumber(v, 2), 150);
    std::string text(textbuf, static_cast<size_t>(textend));
    EXPECT_EQ(text.substr(static_cast<size_t>(versepos(v, 1, 6)), 7), " 6 Zes.");
    EXPECT_EQ(text.substr(static_cast<size_t>(versepos(v, 0, 2)), 8), " 2 Twee,");
    EXPECT_EQ(versepos(v, 1, 2), -1); // not the row that continues verse 1
    EXPECT_EQ(versepos(v, 0, 6), -1); // verse 6 of another chapter
    EXPECT_EQ(versepos(v, 3, 1), -1);
    EXPECT_EQ(versepos(v, 0, -1), -1);
}

// Keys with text: plain bytes, the text's bytes one key each, and extended keys.
std::vector<int>
typing(const std::string &text, std::vector<int> after = {})
{
    std::vector<int> ks;
    for (unsigned char c : text)
        ks.push_back(c);
    ks.insert(ks.end(), after.begin(), after.end());
    return ks;
}

// What the screen showed each time the program asked for a key.
struct look {
    std::string screen;
    bool cursor;
    int col, row;
    int numberattr; // the colours of the pane's first cell, a marked verse number or not
};
std::vector<look> looks;

// The whole screen as text, a line a row.
std::string
screentext()
{
    std::string s;
    for (int r = 1; r <= 25; r++)
        s += rowtext(r) + "\n";
    return s;
}

void
feed(const std::vector<int> &keys)
{
    looks.clear();
    auto queue = std::make_shared<std::deque<int>>(keys.begin(), keys.end());
    scriptsource([queue]() {
        looks.push_back({screentext(), cursorvisible(), cursorcol(), cursorrow(),
                         cellat(1, 2).attr});
        if (queue->empty())
            throw keysexhausted();
        int k = queue->front();
        queue->pop_front();
        return k;
    });
}

class Box : public Search {
  protected:
    void SetUp() override
    {
        Search::SetUp();
        writeallbooks();
        book = 1;
        redraw();
        loadbook();
        fillpane(0);
    }
    void TearDown() override
    {
        scriptsource(nullptr);
        Search::TearDown();
    }
};

TEST_F(Box, EscLeavesEveryCellAsItWas)
{
    linedown();
    auto before = snapshot();
    feed(typing("zo\x89k 3:1", {ext(left), backspace, ext(del), enter, esc}));
    searchbox();
    EXPECT_EQ(changed(before), "");
    EXPECT_FALSE(cursorvisible());
    EXPECT_FALSE(boxisopen());
    EXPECT_EQ(windowleft() + windowtop() + windowright() + windowbottom(), 107);
    EXPECT_EQ(currentattr(), 0x1E);
    EXPECT_EQ(book, 1);
    EXPECT_EQ(nhits, 0);
    ASSERT_GE(looks.size(), 2u);
    const look &open = looks[0];
    EXPECT_TRUE(open.cursor);
    EXPECT_EQ(open.col * 100 + open.row, fieldfrom * 100 + 2);
}

TEST_F(Box, LayoutAndEditing)
{
    struct editcase {
        std::vector<int> keys;
        std::string field; // what the field shows
        int at;            // the cursor's column in the field, from 0
    };
    const editcase cases[] = {
        {typing("zoen"), "zoen", 4},
        {typing("zoen", {ext(left), backspace}), "zon", 2},
        {typing("zoen", {ext(left), backspace, 'o'}), "zoon", 3},
        {typing("zoon", {ext(home), ext(del), ext(endkey), 0x89}), "oon\xC3\xAB", 4}, // ë
        {typing("ab", {ext(home), backspace, ext(left), ext(del), ext(del), ext(del)}), "", 0},
        {typing("ab", {ext(endkey), ext(del), 9, 7, 0x7F, ext(up), ext(down)}), "ab", 2},
        {typing(std::string(60, 'w')), std::string(47, 'w'), 47}, // the field's room
    };
    auto before = snapshot();
    for (const editcase &c : cases) {
        feed(c.keys);
        EXPECT_THROW(searchbox(), keysexhausted);
        const look &l = looks.back();
        std::string row = rowtext(2, 13, 66);
        std::string want = "Zoek: " + c.field;
        EXPECT_EQ(row.substr(0, want.size()), want);
        EXPECT_TRUE(l.cursor);
        EXPECT_EQ(l.col, fieldfrom + c.at) << c.field;
        EXPECT_EQ(l.row, 2);
        closebox(11, 2, 60, 4);
        EXPECT_EQ(changed(before), "");
    }
    feed({});
    EXPECT_THROW(searchbox(), keysexhausted);
    EXPECT_EQ(rowtext(2, 11, 12), "│ ");
    EXPECT_EQ(rowtext(3, 13, 56), "Een woord, of een plaats zoals Johannes 3:16");
    EXPECT_EQ(rowtext(5, 11, 14), "└───");
    EXPECT_EQ(rowtext(5, 67, 70), "───┘");
    int fieldcells = 0;
    for (int c = 1; c <= 80; c++)
        fieldcells += cellat(c, 2).attr == 0x70 ? 1 : 0;
    EXPECT_EQ(fieldcells, 48);
    EXPECT_EQ(cellat(fieldfrom, 2).attr, 0x70);
    EXPECT_EQ(cellat(fieldfrom - 1, 2).attr, 0x0F);
}

// The pane after a jump: its first two rows and whether the number on row r is marked.
std::string
top()
{
    return panerow(2) + "|" + panerow(3);
}

bool
marked(int row)
{
    return cellat(1, row).attr == 0x31 && cellat(2, row).attr == 0x31 &&
           cellat(3, row).attr != 0x31;
}

TEST_F(Box, ReferencesGoThere)
{
    writebook("PSALMEN", bookof("Psalm", {{1, {" 1 Een."}}, {23, {" 1 Een psalm.", " 2 Hij."}}}));
    struct refcase {
        const char *typed;
        std::int16_t book;
        const char *top;
        int markedrow; // 0: none
    };
    const refcase cases[] = {
        {"joh 3:2", 2, " 2 vers 2 van 3| 3 vers 3 van 3", 2},
        {"Johannes 3:1", 2, "  Johannes 3| 1 vers 1 van 3", 3}, // the heading just above
        {"15:3", 2, " 3 vers 3 van 15|", 2},                     // the current book
        {"Handelingen 2", 3, "|  Handelingen 2", 0},             // as the chapter menu shows it
        {"ps 23:2", 0, " 2 Hij.|", 2},
        {"psalm 23", 0, "|  Psalm 23", 0},
        {"rom 16:3", 4, " 3 vers 3 van 16|", 2},
    };
    for (const refcase &c : cases) {
        feed(typing(c.typed, {enter}));
        searchbox();
        EXPECT_FALSE(boxisopen()) << c.typed;
        EXPECT_FALSE(cursorvisible());
        EXPECT_EQ(book, c.book) << c.typed;
        EXPECT_EQ(top(), c.top) << c.typed;
        for (int r = 2; r <= 3; r++)
            EXPECT_EQ(marked(r), r == c.markedrow) << c.typed << " row " << r;
        unmarkverse();
        EXPECT_FALSE(marked(2) || marked(3));
        EXPECT_EQ(cellat(1, 2).attr & 0xF0, 0x10);
    }
}

TEST_F(Box, ReferencesToNothingTellSoAndKeepTheBox)
{
    writebook("PSALMEN", bookof("Psalm", {{1, {" 1 Een."}}, {23, {" 1 Een psalm.", " 2 Hij."}}}));
    struct refcase {
        const char *typed;
        const char *notice;
    };
    const refcase cases[] = {
        {"Markus 3:1", "Markus staat niet in deze uitgave"},
        {"1 Johannes 1:9", "1 Johannes staat niet in deze uitgave"},
        {"joh 22", "Johannes heeft geen hoofdstuk 22"},
        {"joh 0", "Johannes heeft geen hoofdstuk 0"},
        {"joh 3:9", "Johannes 3 heeft geen vers 9"},
        {"Handelingen 28:0", "Handelingen 28 heeft geen vers 0"},
        {"ps 2", "Psalm 2 staat niet in deze uitgave"},
        {"ps 23:3", "Psalm 23 heeft geen vers 3"},
        {"99:1", "Lukas heeft geen hoofdstuk 99"},
    };
    auto before = snapshot();
    for (const refcase &c : cases) {
        feed(typing(c.typed, {enter}));
        EXPECT_THROW(searchbox(), keysexhausted) << c.typed;
        EXPECT_TRUE(boxisopen());
        EXPECT_EQ(rowtext(3, 13, 12 + static_cast<int>(std::string(c.notice).size())), c.notice);
        EXPECT_EQ(cellat(13, 3).attr, 0x0E);
        EXPECT_EQ(book, 1);
        closebox(11, 2, 60, 4);
        EXPECT_EQ(changed(before), "") << c.typed;
    }
    feed(typing("joh 22", {enter, backspace}));
    EXPECT_THROW(searchbox(), keysexhausted);
    EXPECT_EQ(rowtext(3, 13, 17), "Een w"); // an edit brings the hint back
    EXPECT_EQ(cellat(13, 3).attr, 0x07);
}

// Lukas with a few verses of its own among the numbered ones.
std::string
lukaswith(const std::vector<std::pair<std::string, std::string>> &verses)
{
    std::string s = makebook("Lukas", 24);
    for (const auto &v : verses) {
        size_t at = s.find(v.first + "\r\n");
        if (at != std::string::npos)
            s.replace(at, v.first.size(), v.second);
    }
    return s;
}

TEST_F(Box, HitsInTheListAndN)
{
    writebook("PSALMEN", bookof("Psalm", {{1, {" 1 Een.", " 2 Het verloren schaap."}}}));
    writebook("LUKAS", lukaswith({{" 2 vers 2 van 15", " 2 Het verloren penningske."}}));
    writebook("ROMEINEN",
              bookof("Romeinen", {{1, {" 1 Een."}}, {2, {" 1 Een", "   verloren", "   zoon."}}}));
    loadbook();
    fillpane(0);
    feed(typing("verloren", {enter}));
    EXPECT_THROW(searchbox(), keysexhausted);
    EXPECT_EQ(rowtext(2, 11, 31), "│ Psalm 1:2         │");
    EXPECT_EQ(rowtext(3, 11, 31), "│ Lukas 15:2        │");
    EXPECT_EQ(rowtext(4, 11, 31), "│ Romeinen 2:1      │");
    EXPECT_EQ(rowtext(5, 11, 31), "└───────────────────┘");
    EXPECT_EQ(cellat(13, 2).attr, 0x70); // the first hit selected
    EXPECT_EQ(cellat(29, 2).attr, 0x70); // across 17 columns
    EXPECT_EQ(cellat(30, 2).attr, 0x0F);
    EXPECT_FALSE(cursorvisible());
    closebox(1, 1, 1, 1);

    feed(typing("verloren", {enter, ext(down), enter}));
    searchbox();
    EXPECT_EQ(book, 1);
    EXPECT_EQ(top(), " 2 Het verloren penningske.| 3 vers 3 van 15");
    EXPECT_TRUE(marked(2));
    const char *const after[] = {"  Romeinen 2| 1 Een", " 2 Het verloren schaap.|",
                                 " 2 Het verloren penningske.| 3 vers 3 van 15",
                                 "  Romeinen 2| 1 Een"};
    const std::int16_t books[] = {4, 0, 1, 4};
    for (int i = 0; i < 4; i++) {
        unmarkverse();
        nexthit(); // round to the first after the last
        EXPECT_EQ(book, books[i]) << i;
        EXPECT_EQ(top().substr(0, std::string(after[i]).size()), after[i]) << i;
    }
    EXPECT_EQ(hitat, 2);
    feed({'z', esc}); // Esc in the box keeps the last search
    searchbox();
    EXPECT_EQ(nhits, 3);
}

TEST_F(Box, NothingFoundAndEscInTheList)
{
    auto before = snapshot();
    feed(typing("zzz", {enter}));
    EXPECT_THROW(searchbox(), keysexhausted);
    EXPECT_EQ(rowtext(3, 13, 25), "Niet gevonden");
    EXPECT_EQ(rowtext(4, 13, 20), "        ");
    closebox(11, 2, 60, 4);
    feed(typing("vers 1 van 7", {enter, ext(down), esc}));
    searchbox();
    EXPECT_EQ(changed(before), "");
    EXPECT_EQ(nhits, 5); // chapter 7 of each book
    EXPECT_EQ(hitat, -1);
    nexthit(); // the first hit after Esc in the list
    EXPECT_EQ(book, 0);
    EXPECT_EQ(top(), "  Psalm 7| 1 vers 1 van 7");
}

// The labels of the list as it stands on the screen, from its first row down.
std::vector<std::string>
listed()
{
    std::vector<std::string> labels;
    for (int r = 2; r <= 24 && cellat(11, r).ch == 0xB3; r++) {
        std::string s = rowtext(r, 13, 29);
        while (!s.empty() && s.back() == ' ')
            s.pop_back();
        labels.push_back(s);
    }
    return labels;
}

TEST_F(Box, LongListsPageAsTheChapterMenus)
{
    feed(typing("vers", {enter}));
    EXPECT_THROW(searchbox(), keysexhausted);
    ASSERT_EQ(nhits, 3 * (20 + 24 + 21 + 28 + 16));
    std::vector<std::string> page = listed();
    ASSERT_EQ(page.size(), 21u);
    EXPECT_EQ(page[0], "Psalm 1:1");
    EXPECT_EQ(page[19], "Psalm 7:2");
    EXPECT_EQ(page[20], "meer");
    closebox(1, 1, 1, 1);

    std::vector<int> ks = typing("vers", {enter, ext(pgdn), enter});
    feed(ks);
    EXPECT_THROW(searchbox(), keysexhausted);
    page = listed();
    ASSERT_EQ(page.size(), 21u);
    EXPECT_EQ(page[0], "...");
    EXPECT_EQ(page[1], "Psalm 7:3");
    EXPECT_EQ(cellat(13, 3).attr, 0x70); // opened on its first hit
    EXPECT_EQ(page[20], "meer");
    closebox(1, 1, 1, 1);

    ks.insert(ks.end(), {ext(up), enter}); // "..." back to the first page, on its first item
    feed(ks);
    EXPECT_THROW(searchbox(), keysexhausted);
    EXPECT_EQ(listed()[0], "Psalm 1:1");
    EXPECT_EQ(cellat(13, 2).attr, 0x70);
    closebox(1, 1, 1, 1);

    ks = typing("vers", {enter});
    for (int p = 0; p < 17; p++)
        ks.insert(ks.end(), {ext(pgdn), enter});
    feed(ks);
    EXPECT_THROW(searchbox(), keysexhausted);
    page = listed();
    ASSERT_EQ(page.size(), 4u); // 20 hits on the first page, 19 on each next: three are left
    EXPECT_EQ(page[3], "Romeinen 16:3");
    closebox(1, 1, 1, 1);

    ks.insert(ks.end(), {ext(down), enter});
    feed(ks);
    searchbox();
    EXPECT_EQ(book, 4);
    EXPECT_EQ(hitat, nhits - 2);
    EXPECT_EQ(panerow(2), " 2 vers 2 van 16");
}

TEST_F(Box, MissingBooks)
{
    std::remove("ROMEINEN");
    std::remove("JOHANNES");
    feed(typing("vers 3 van 21", {enter}));
    EXPECT_THROW(searchbox(), keysexhausted);
    EXPECT_EQ(rowtext(3, 13, 44), "2 treffers; Enter toont de lijst");
    EXPECT_EQ(rowtext(4, 13, 46), "Niet doorzocht: Johannes, Romeinen");
    EXPECT_TRUE(boxisopen());
    closebox(1, 1, 1, 1);
    feed(typing("vers 3 van 21", {enter, enter})); // the second Enter shows the list
    EXPECT_THROW(searchbox(), keysexhausted);
    EXPECT_EQ(listed(), (std::vector<std::string>{"Lukas 21:3", "Handelingen 21:3"}));
    closebox(1, 1, 1, 1);
    feed(typing("xyz", {enter}));
    EXPECT_THROW(searchbox(), keysexhausted);
    EXPECT_EQ(rowtext(3, 13, 25), "Niet gevonden");
    EXPECT_EQ(rowtext(4, 13, 46), "Niet doorzocht: Johannes, Romeinen");
    closebox(1, 1, 1, 1);

    // A reference into a book whose file is missing is told in the box, as the search tells it.
    const char *const notices[][2] = {
        {"rom 1:1", "Bijbelboek ROMEINEN niet aanwezig in huidige directory"},
        {"johannes 3", "Bijbelboek JOHANNES niet aanwezig in huidige directory"},
    };
    auto before = snapshot();
    for (const auto &n : notices) {
        feed(typing(n[0], {enter}));
        EXPECT_THROW(searchbox(), keysexhausted);
        EXPECT_TRUE(boxisopen());
        EXPECT_EQ(rowtext(3, 13, 12 + static_cast<int>(std::strlen(n[1]))), n[1]);
        EXPECT_EQ(book, 1);
        closebox(11, 2, 60, 4);
        EXPECT_EQ(changed(before), "") << n[0];
    }
    feed(typing("vers 3 van 21", {enter, esc}));
    searchbox();
    nexthit();
    EXPECT_EQ(book, 1);
    std::remove("HANDELIN.GEN"); // after the search, before the jump to its hit
    try {
        nexthit();
        FAIL() << "the reader went on without its book file";
    } catch (const programexit &e) {
        EXPECT_EQ(e.text, "\nFout: Bijbelboek HANDELIN.GEN niet aanwezig in huidige directory\n");
    }
}

int
runbible(const std::vector<int> &keys)
{
    char name[] = "bible", letter[] = "l";
    char *argv[] = {name, letter, nullptr};
    std::free(textbuf); // the reader reserves its own
    textbuf = nullptr;
    feed(keys);
    return biblemain(2, argv);
}

TEST_F(Box, TheKeysOfTheReadingScreen)
{
    writebook("LUKAS", lukaswith({{" 2 vers 2 van 15", " 2 Het verloren penningske."}}));
    for (int key : {'Z', 'z', '/'}) {
        scriptstart();
        EXPECT_EQ(runbible(typing({static_cast<char>(key)}, {esc, 'e'})), 0);
        ASSERT_EQ(looks.size(), 3u);
        EXPECT_NE(looks[1].screen.find("Zoek:"), std::string::npos) << char(key);
        EXPECT_EQ(looks[2].screen, looks[0].screen);
    }
    scriptstart();
    EXPECT_EQ(runbible(typing("/15:2", {enter, ext(down), 'N', '/', 'p', 'e', 'n', 'n', 'i',
                                         'n', 'g', 's', 'k', 'e', enter, enter, 'n', 'x', 'e'})),
              0);
    ASSERT_EQ(looks.size(), 24u);
    EXPECT_EQ(looks[6].numberattr, 0x31);  // Lukas 15:2, its number marked
    EXPECT_EQ(looks[7].numberattr, 0x13);  // and back in cyan once a key came
    EXPECT_EQ(looks[8].screen, looks[7].screen) << "N before any search";
    EXPECT_EQ(looks[21].numberattr, 0x31); // the hit, chosen from the list
    EXPECT_EQ(looks[22].numberattr, 0x31); // N: the one hit again
    EXPECT_EQ(looks[23].numberattr, 0x13); // another key takes the mark off
}

} // namespace
