// Finding words and going to verses: references, matching, the books as the loader reads
// them, the search box, the list of hits and N, on the in-memory screen.
#include "bible.h"
#include "cli.h"
#include "console.h"
#include "content/searchtexts.h"
#include "content/texts.h"
#include "keycodes.h"
#include "scripted.h"
#include "testbooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Short names of the keys the tests press (the extended ones as their scan codes).
constexpr int up = scanup, down = scandown, pgup = scanpgup, pgdn = scanpgdn, left = scanleft,
              home = scanhome, endkey = scanend, del = scandel;
constexpr int esc = keyesc, enter = keyenter, backspace = keybackspace;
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
        {"Job 3", "-2 3:-1"},          {"Matthe\x81s 5", "-2 5:-1"},  {"zoon 3", "-2 3:-1"},
        {"Jona 1", "-2 1:-1"},         {"Ja 1", "-2 1:-1"},          {"1 Kor 13", "-2 13:-1"},
        {"1 Joh 1:9", "-2 1:9"},       {"Ps. x 3", "-2 3:-1"},
        // any start that fits one book only
        {"Jo 3:16", "2 3:16"},         {"Ro 8:28", "4 8:28"},        {"Lu 15", "1 15:-1"},
        {"Hand 2:1", "3 2:1"},         {"J 1", "-2 1:-1"},           {"P 23", "-2 23:-1"},
        {"Handelingen der 2", "3 2:-1"},
        // a near miss of one book only
        {"Johanes 3:16", "2 3:16"},    {"Lucas 2", "1 2:-1"},        {"Romeinun 8", "4 8:-1"},
        {"Hnadelingen 1", "3 1:-1"},   {"Johannesx 3", "2 3:-1"},    {"Lukes 1", "1 1:-1"},
        {"Pslam 23", "0 23:-1"},
        // trailing punctuation, "vers", a second verse or a range
        {"Joh 3:16.", "2 3:16"},       {"Ps 23:1;", "0 23:1"},       {"Psalm 23 vers 1", "0 23:1"},
        {"psalm 23 VERS 1", "0 23:1"}, {"Joh 3:16 en 17", "2 3:16"}, {"Joh 3:16-18", "2 3:16"},
        {"Ps 23:1,2", "0 23:1"},       {"joh 3 16 - 18 .", "2 3:16"}, {"Ps 23;", "0 23:-1"},
        {"Rom 8:28!", "4 8:28"},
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
                             "Lukas 15:20 21 22", "[joh 3]", "joh 3:16 en", "joh 3:16 en 17 en 18",
                             "ps 23 vers", "ps 23 versen 1", "joh 3:16.17.",
                             "joh 3:16 - x"}) {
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
        {"HEEREN", "Lukas 1:4"},                      // no verse has it in capitals: any case
        {"heere", "Lukas 1:4"},
        {"Heeren", "Lukas 1:4"},                      // capitals only when all are
        {"A", "Lukas 1:3, Lukas 1:5, Lukas 1:6"},     // one letter asks for no capitals
        {"eeuwig leven", "Lukas 1:5, Lukas 1:6"},
        {"leven eeuwige", "Lukas 1:5"},
        {"\"eeuwige leven\"", "Lukas 1:5"},           // a phrase: in this order
        {"\"leven eeuwig\"", ""},
        {"\"eeuwig leven\"", ""},                   // whole words in quotes: not eeuwige
        {"\"eeuwige\"", "Lukas 1:5"},
        {"\"eeuw\" leven", ""},
        {"\"Gods\"", "Lukas 1:4"},
        {"\"afgoden zijn\"", "Lukas 1:6"},
        {"\"afgod\"", ""},
        {"\"leven is\" eeuwig", "Lukas 1:6"},          // a phrase and a word
        {"\"eeuwige leven\" God", "Lukas 1:5"},        // the word after it stands anywhere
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
    // Whether the search says that a word of capitals was found in any case.
    const std::pair<const char *, bool> anycases[] = {
        {"HEERE", false}, {"HEEREN", true}, {"HEERE HEEREN", true}, {"heeren", false},
        {"AAR", true},    {"ZACHEUS", false}, {"A", false}, // Lukas 1:3: A\x84ron, ZACHE\x9AS
    };
    for (const auto &[words, any] : anycases) {
        searchbooks(words);
        EXPECT_EQ(anycase, any) << words;
        EXPECT_GT(nhits, 0) << words;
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

// A search keeps its first 5,000 hits, in book order, and stops there: here 1,200 verses of
// each book hold the word, so the last hit kept is the 200th of the fifth book.
TEST_F(Search, TheHitsStopAtTheirCap)
{
    const char *const names[] = {"Psalm", "Lukas", "Johannes", "Handelingen", "Romeinen"};
    for (int b = 0; b < nbooks; b++) {
        std::vector<std::pair<int, std::vector<std::string>>> chapters;
        for (int c = 1; c <= 10; c++) {
            std::vector<std::string> verses;
            for (int v = 1; v <= 120; v++) {
                bool other = b == 4 && (c - 1) * 120 + v > 200; // Romeinen's 201st verse on
                verses.push_back((v < 10 ? " " : "") + std::to_string(v) +
                                 (other ? " Het ander woord." : " Het woord."));
            }
            chapters.push_back({c, verses});
        }
        writebook(bookfile[b], bookof(names[b], chapters));
    }
    book = 0;
    loadbook();
    EXPECT_EQ(searchbooks("woord"), maxhits);
    ASSERT_EQ(nhits, maxhits);
    EXPECT_TRUE(morehits);
    EXPECT_EQ(hits[maxhits - 1].book, 4);
    EXPECT_EQ(hits[maxhits - 1].number, 2);
    EXPECT_EQ(hits[maxhits - 1].verse, 80);
    EXPECT_EQ(searchbooks("\"het woord\""), maxhits); // exactly as many as there is room for
    EXPECT_FALSE(morehits);
    EXPECT_EQ(searchbooks("rom/woord"), 1200);
    EXPECT_FALSE(morehits);
    // The shell stops there too, and says so beside what it prints.
    const std::string toldmore = "bijbel: Meer dan 5000 treffers; maak de zoekvraag nauwer\n";
    struct shellcase {
        const char *words;
        const char *out, *err;
    };
    const shellcase shellcases[] = {
        {"woord", "5000\n", toldmore.c_str()},
        {"\"het woord\"", "5000\n", ""},
        {"ander", "1000\n", ""},
    };
    for (const shellcase &c : shellcases) {
        char *argv[] = {const_cast<char *>("bijbel"), const_cast<char *>("-c"),
                        const_cast<char *>("-z"), const_cast<char *>(c.words)};
        clienv env = {false, 0, "UTF-8", ""};
        std::string out, err;
        startplace start;
        EXPECT_EQ(clirun(4, argv, env, out, err, &start), 0) << c.words;
        EXPECT_EQ(out, c.out) << c.words;
        EXPECT_EQ(err, c.err) << c.words;
    }
    char *argv[] = {const_cast<char *>("bijbel"), const_cast<char *>("-z"),
                    const_cast<char *>("woord")};
    clienv env = {false, 0, "UTF-8", ""};
    std::string out, err;
    startplace start;
    EXPECT_EQ(clirun(3, argv, env, out, err, &start), 0);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), maxhits);
    EXPECT_EQ(out.substr(out.rfind('\n', out.size() - 2) + 1), "Romeinen 2:80 Het woord.\n");
    EXPECT_EQ(err, toldmore);
}

TEST_F(Search, BookFilesWalkedAsTheLoaderReadsThem)
{
    // Text that fills the buffer up to where the heading letter of a chapter arrives at w.
    auto filledto = [](std::size_t w) { return std::string(w - 4, 'x') + "\n\n\n Lukas 1\n 1 a"; };
    const std::string files[] = {
        "T\r\n\r\n\r\n Lukas 1\r\n 1 a\rb\r\n\x1A\r\n\r\n\r\n Lukas 2\r\n", // Ctrl-Z ends it
        "T\n\n\n Lukas 1\n 1 a\n\n\n\n\n Lukas 2\n 1 b", // bare line feeds, four empty lines
        "T\n\n\n Lukas 1\n 1 " + std::string(5000, 'a') + "\n 2 b\n", // a row longer than a verse
        makebook("Lukas", 30),
        std::string(textsize - 1, 'y'), // as much as the buffer holds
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
    // A file past a limit is no book to the walk either, as it is none to the loader: the walk
    // says why.
    const std::pair<std::string, int> toolarge[] = {
        {makebook("Lukas", 40), 2},                // past the 30th chapter
        {std::string(textsize + 500, 'y'), 1},     // more than the buffer holds
        {filledto(textsize - 3), 1},               // the marker fits, the text after it not
        {filledto(textsize - 2), 1},               // the marker does not fit
    };
    auto counted = [](const verseview &, void *n) {
        ++*static_cast<int *>(n);
        return true;
    };
    for (const auto &[f, why] : toolarge) {
        writebook("LUKAS", f);
        book = 0;
        int n = 0;
        EXPECT_FALSE(walkbook(1, counted, &n)) << f.substr(0, 40);
        EXPECT_EQ(walkfault, why) << f.substr(0, 40);
        book = 1;
        EXPECT_THROW(loadbook(), programexit) << f.substr(0, 40);
    }
    writebook("LUKAS", makebook("Lukas", 2));
    book = 1;
    loadbook();
    EXPECT_EQ(walked(1).substr(0, 60),
              "0/1:-1@9+9 |0/1:1@19+21  vers 1 van 1|0/1:2@35+37  vers 2 va");
    auto any = [](const verseview &, void *) { return true; };
    EXPECT_FALSE(walkbook(4, any, nullptr)); // no ROMEINEN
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
    int lit;        // the pane's cells lit as found words
};
std::vector<look> looks;

int
litcells()
{
    int n = 0;
    for (int r = 2; r <= 25; r++)
        for (int c = 1; c <= 80; c++)
            n += cellat(c, r).attr == 0x30 ? 1 : 0;
    return n;
}

void
feed(const std::vector<int> &keys)
{
    looks.clear();
    auto queue = std::make_shared<std::deque<int>>(keys.begin(), keys.end());
    scriptsource([queue]() {
        looks.push_back({screentext(), cursorvisible(), cursorcol(), cursorrow(),
                         cellat(1, 2).attr, litcells()});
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

// F1 in the box tells the rules of a search, an example each, whole on the screen.
TEST_F(Box, F1TellsTheRulesWithAnExampleEach)
{
    feed({ext(scanf1)});
    EXPECT_THROW(searchbox(), keysexhausted);
    std::string screen = screentext();
    const std::pair<std::string, const char *> rules[] = {
        {"genade God", "de verzen met alle woorden, in elke volgorde"},
        {"geloof", "ook de woorden die ermee beginnen: gelooft"},
        {"\"Zoon Gods\"", "tussen aanhalingstekens: hele woorden, zo op rij"},
        {"HEERE", "hoofdletters: alleen in hoofdletters, als ze er staan"},
        {"Zacheus", "accenten tellen niet: ook Zache\u00FCs"},
        {"rom/genade", "alleen in dat boek; zo ook Romeinen: genade"},
    };
    for (const auto &[example, rule] : rules) {
        std::string row = "\u2502 " + example + std::string(14 - example.size(), ' ') + rule;
        EXPECT_NE(screen.find(row), std::string::npos) << row << "\n" << screen;
    }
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

// A paste is taken as typed text, each line break as a blank, cut to the field's room, and
// searched only on Enter, once.
TEST_F(Box, APasteIsTypedTextSearchedOnEnter)
{
    std::string many;
    for (int i = 0; i < 500; i++)
        many += "vers 2\r\n";
    struct pastecase {
        std::string bytes;
        std::string field;
    };
    const pastecase cases[] = {
        {"vers\r\n2 van\r7", "vers 2 van 7"},
        {"zache\xc3\xbcs\tzeide", "zache\xc3\xbcs zeide"},
        {many, "vers 2 vers 2 vers 2 vers 2 vers 2 vers 2 vers 2 ve"},
    };
    for (const pastecase &c : cases) {
        feed({scriptpaste(c.bytes)});
        EXPECT_THROW(searchbox(), keysexhausted);
        std::string want = "Zoek: " + c.field.substr(0, 47);
        EXPECT_EQ(rowtext(2, 13, 66).substr(0, want.size()), want);
        EXPECT_EQ(nhits, 0) << "searched before Enter";
        closebox(11, 2, 60, 4);
    }
    feed({scriptpaste("vers 2\rvan 7"), enter});
    EXPECT_THROW(searchbox(), keysexhausted);
    EXPECT_GT(nhits, 0) << "Enter searches what was typed and pasted";
}

// The mouse in the list of hits (rows 3 on): the wheel moves the bar, a click on a hit opens it,
// a click beside the list is Esc.
TEST_F(Box, TheMouseInTheListOfHits)
{
    ASSERT_GT(searchbooks("vers 2 van"), 3);
    struct mousecase {
        std::vector<int> keys;
        int chosen;
    };
    const mousecase cases[] = {
        {{mousereport(mousewheeldown, 40, 10), mousereport(mousewheeldown, 1, 1), enter}, 2},
        {{mousereport(mousewheeldown, 40, 10), mousereport(mousewheelup, 1, 1), enter}, 0},
        {{mousereport(mouseclick, 30, 4)}, 1},
        {{mousereport(mouseclick, 30, 3)}, 0},
        {{mousereport(mouseclick, 30, 1)}, -1},
        {{mousereport(mouseclick, 30, 2), esc}, -1}, // the list's heading: nothing
    };
    for (const mousecase &c : cases) {
        auto before = snapshot();
        hitat = -1;
        feed(c.keys);
        EXPECT_EQ(pickhit("vers 2 van"), c.chosen) << c.keys.size();
        EXPECT_EQ(changed(before), "");
    }
}

// Where a paste comes as typed lines, each line break is an Enter: a query that found nothing
// is not searched again while it stays as it is.
TEST_F(Box, AQueryThatFoundNothingIsNotSearchedAgain)
{
    auto keys = std::make_shared<std::deque<int>>(std::deque<int>{'q', 'x', enter, enter});
    scriptsource([keys]() {
        if (keys->empty())
            throw keysexhausted();
        if (keys->size() == 1) // a book goes before the second Enter: a search would say so
            std::filesystem::remove("JOHANNES");
        int k = keys->front();
        keys->pop_front();
        return k;
    });
    EXPECT_THROW(searchbox(), keysexhausted);
    EXPECT_EQ(screentext().find(notsearched), std::string::npos) << screentext();
    EXPECT_NE(screentext().find(notfound), std::string::npos) << screentext();
    closebox(11, 2, 60, 4);
    feed(typing("qxq", {enter}));
    EXPECT_THROW(searchbox(), keysexhausted);
    EXPECT_NE(screentext().find(notsearched), std::string::npos) << "a changed query is searched";
}

TEST_F(Box, TheBoxRecallsTheQueriesOfThisRun)
{
    struct recallcase {
        std::vector<std::string> earlier; // queries sent before, each with Enter
        std::vector<int> keys;            // then, in a new box
        std::string field;
        int at;        // the cursor's column in the field, from 0
        int selected;  // cells of the field in the selection's colours
    };
    const recallcase cases[] = {
        {{}, {}, "", 0, 0},
        {{"zzz"}, {}, "zzz", 3, 3},                          // the last one, selected
        {{"zzz"}, typing("ab"), "ab", 2, 0},                 // a letter replaces it
        {{"zzz"}, {backspace}, "", 0, 0},
        {{"zzz"}, {ext(del)}, "", 0, 0},
        {{"zzz"}, typing("", {ext(left), 'x'}), "zzxz", 3, 0}, // arrows edit it
        {{"zzz"}, typing("", {ext(home), 'x'}), "xzzz", 1, 0},
        {{"aa", "bb", "cc"}, {ext(up)}, "bb", 2, 2},         // up: the one before
        {{"aa", "bb", "cc"}, {ext(up), ext(up), ext(up)}, "aa", 2, 2},
        {{"aa", "bb", "cc"}, {ext(up), ext(down)}, "cc", 2, 2},
        {{"aa", "bb", "cc"}, {ext(down)}, "", 0, 0},         // after the latest: empty
        {{"aa", "bb", "aa"}, {ext(up)}, "bb", 2, 2},         // no doubles
        {{"aa", "bb", "aa"}, {ext(up), ext(up)}, "bb", 2, 2},
        {{"aa", "joh 3:16"}, {ext(up)}, "aa", 2, 2},         // references too
    };
    for (const recallcase &c : cases) {
        forgetsearch();
        for (const std::string &q : c.earlier) {
            feed(typing(q, {enter}));
            try {
                searchbox();
                window(1, 1, 80, 25);
            } catch (const keysexhausted &) {
                closebox(11, 2, 60, 4);
            }
            redraw();
            fillpane(0);
        }
        feed(c.keys);
        EXPECT_THROW(searchbox(), keysexhausted);
        EXPECT_EQ(rowtext(2, 19, 18 + static_cast<int>(c.field.size())), c.field);
        EXPECT_EQ(looks.back().col, fieldfrom + c.at) << c.field;
        int selected = 0;
        for (int col = fieldfrom; col < fieldfrom + 48; col++)
            selected += cellat(col, 2).attr == 0x1F ? 1 : 0;
        EXPECT_EQ(selected, c.selected) << c.field;
        closebox(11, 2, 60, 4);
    }
    // The fifty latest are kept.
    forgetsearch();
    for (int i = 1; i <= 55; i++) {
        feed(typing("q" + std::to_string(i), {enter, esc}));
        searchbox();
    }
    std::vector<int> ups(60, ext(up));
    feed(ups);
    EXPECT_THROW(searchbox(), keysexhausted);
    EXPECT_EQ(rowtext(2, 19, 21), "q6 ");
    closebox(11, 2, 60, 4);
}

TEST_F(Box, TheIjLetterIsTypedAsIj)
{
    feed({'z', 0x98, 'n', ext(left), ext(left), backspace});
    EXPECT_THROW(searchbox(), keysexhausted);
    EXPECT_EQ(rowtext(2, 19, 22), "zjn ");
    closebox(11, 2, 60, 4);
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
        {"ps 23:2", 0, " TITEL VAN HET BOEK|", 11}, // a book shorter than the pane
        {"psalm 23", 0, "|  Psalm 23", 0},
        {"rom 16:3", 4, "|", 25}, // the last verses: the last full pane, as scrolling ends
        {"rom 16:1", 4, "|", 23},
        {"rom 15:3", 4, "|", 19},
        // a list goes to its first place, as the shell prints it first
        {"joh 3:2 en 3", 2, " 2 vers 2 van 3| 3 vers 3 van 3", 2},
        {"hand 2 en 3", 3, "|  Handelingen 2", 0},
        {"joh 3:2; rom 1:1", 2, " 2 vers 2 van 3| 3 vers 3 van 3", 2},
        {"joh 3:2-3, rom 1:1", 2, " 2 vers 2 van 3| 3 vers 3 van 3", 2},
        {"15:3 en luk 1:1", 2, " 3 vers 3 van 15|", 2},
        {"luk 15:3-16:1", 1, " 3 vers 3 van 15|", 2},
    };
    for (const refcase &c : cases) {
        feed(typing(c.typed, {enter}));
        searchbox();
        EXPECT_FALSE(boxisopen()) << c.typed;
        EXPECT_FALSE(cursorvisible());
        EXPECT_EQ(book, c.book) << c.typed;
        EXPECT_EQ(top(), c.top) << c.typed;
        for (int r = 2; r <= 25; r++)
            EXPECT_EQ(marked(r), r == c.markedrow) << c.typed << " row " << r;
        if (c.book == 4) {
            EXPECT_EQ(panerow(25), " 3 vers 3 van 16") << c.typed;
            EXPECT_EQ(nextpos, textend) << c.typed;
        }
        unmarkverse();
        EXPECT_FALSE(marked(2) || marked(3));
        EXPECT_EQ(cellat(1, 2).attr & 0xF0, 0x10);
    }
}

// The number of the verse gone to is marked with every digit, whatever the digits are.
TEST_F(Box, VerseNumbersAreMarkedWhole)
{
    std::vector<std::string> verses;
    for (int v = 1; v <= 60; v++)
        verses.push_back((v < 10 ? " " : "") + std::to_string(v) + " Een vers.");
    writebook("PSALMEN", bookof("Psalm", {{1, verses}}));
    for (const char *typed : {"ps 1:9", "ps 1:10", "ps 1:19", "ps 1:20", "ps 1:29"}) {
        feed(typing(typed, {enter}));
        searchbox();
        EXPECT_TRUE(marked(2)) << typed; // the verse's number and the blank before a digit
        unmarkverse();
    }
}

TEST_F(Box, ReferencesToNothingTellSoAndKeepTheBox)
{
    writebook("PSALMEN", bookof("Psalm", {{1, {" 1 Een."}}, {23, {" 1 Een psalm.", " 2 Hij."}}}));
    struct refcase {
        const char *typed;
        const char *notice;
        const char *more; // the row under it
    };
    const char *const five = "Wel: Psalmen, Lukas, Johannes, Handelingen, Romeinen";
    const refcase cases[] = {
        {"Markus 3:1", "Markus staat niet in deze uitgave", five},
        {"1 Johannes 1:9", "1 Johannes staat niet in deze uitgave", five},
        {"1 Kor 13", "1 Kor staat niet in deze uitgave", five},
        {"joh 22", "Johannes heeft geen hoofdstuk 22", ""},
        {"joh 0", "Johannes heeft geen hoofdstuk 0", ""},
        {"joh 3:9", "Johannes 3 heeft geen vers 9", ""},
        {"Handelingen 28:0", "Handelingen 28 heeft geen vers 0", ""},
        {"ps 2", "Psalm 2 staat niet in deze uitgave", "De twintig: 1, 23"},
        {"Ps 119", "Psalm 119 staat niet in deze uitgave", "De twintig: 1, 23"},
        {"ps 23:3", "Psalm 23 heeft geen vers 3", ""},
        {"99:1", "Lukas heeft geen hoofdstuk 99", ""},
    };
    auto before = snapshot();
    for (const refcase &c : cases) {
        feed(typing(c.typed, {enter}));
        EXPECT_THROW(searchbox(), keysexhausted) << c.typed;
        EXPECT_TRUE(boxisopen());
        EXPECT_EQ(rowtext(3, 13, 12 + static_cast<int>(std::string(c.notice).size())), c.notice);
        EXPECT_EQ(rowtext(4, 13, 68), c.more + std::string(56 - std::strlen(c.more), ' '));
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

// Where the list of hits stands: its first contents column, and the column of a hit's text.
constexpr int listfrom = 3, textfrom = listfrom + 18;

// The cells of a list row from its text column as text, with the found words in capitals
// wherever they are lit in that colour.
std::string
litrow(int row, int litattr)
{
    std::string s;
    for (int c = textfrom; c <= 78; c++) {
        unsigned char ch = cellat(c, row).ch;
        s += cellat(c, row).attr == litattr && ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 32)
                                                                      : static_cast<char>(ch);
    }
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

TEST_F(Box, TheListOfHits)
{
    writebook("PSALMEN", bookof("Psalm", {{1, {" 1 Een.", " 2 Het verloren schaap."}}}));
    writebook("LUKAS", lukaswith({{" 2 vers 2 van 15", " 2 Het verloren penningske."}}));
    writebook("ROMEINEN",
              bookof("Romeinen", {{1, {" 1 Een."}}, {2, {" 1 Een", "   verloren", "   [zoon]."}}}));
    loadbook();
    fillpane(0);
    auto before = snapshot();
    feed(typing("verloren", {enter}));
    EXPECT_THROW(searchbox(), keysexhausted);
    EXPECT_EQ(rowtext(2), "│ 3 treffers voor verloren" + std::string(49, ' ') + "1/3 │");
    EXPECT_EQ(rowtext(3, 1, 41), "│ Psalm 1:2         Het verloren schaap. ");
    EXPECT_EQ(rowtext(4, 1, 47), "│ Lukas 15:2        Het verloren penningske.   ");
    EXPECT_EQ(rowtext(5, 1, 40), "│ Romeinen 2:1      Een verloren zoon.  ");
    std::string line;
    for (int i = 0; i < 78; i++)
        line += "─";
    EXPECT_EQ(rowtext(6), "└" + line + "┘");
    EXPECT_EQ(cellat(listfrom, 3).attr, 0x70); // the first hit chosen, the whole row
    EXPECT_EQ(cellat(78, 3).attr, 0x70);
    EXPECT_EQ(cellat(listfrom, 4).attr, 0x0F);
    EXPECT_EQ(litrow(3, 0x74), "Het VERLOREN schaap.");
    EXPECT_EQ(litrow(4, 0x0E), "Het VERLOREN penningske.");
    EXPECT_EQ(litrow(5, 0x0E), "Een VERLOREN zoon.");
    EXPECT_FALSE(cursorvisible());
    window(1, 1, 80, 25); // the keys ran out in the list: the screen as before
    redraw();
    fillpane(0);

    feed(typing("verloren", {enter, esc}));
    searchbox();
    EXPECT_EQ(changed(before), ""); // Esc puts every cell back
    EXPECT_EQ(currentattr(), 0x1E);
    EXPECT_EQ(windowleft() + windowtop() + windowright() + windowbottom(), 107);
    EXPECT_EQ(hitat, -1);
}

// The hit the list has chosen: its reference and its place in the header.
std::string
chosenhit()
{
    for (int r = 3; r <= 23; r++)
        if (cellat(listfrom, r).attr == 0x70) {
            std::string ref = rowtext(r, listfrom, textfrom - 1), at = rowtext(2, 60, 78);
            while (!ref.empty() && ref.back() == ' ')
                ref.pop_back();
            return ref + " " + at.substr(at.find_first_not_of(' '));
        }
    return "";
}

TEST_F(Box, TheListsKeys)
{
    // 3 verses in each of 20 + 24 + 21 + 28 + 16 chapters: 327 hits.
    struct keycase {
        std::vector<int> keys;
        const char *chosen;
    };
    const keycase cases[] = {
        {{}, "Psalm 1:1 1/327"},
        {{ext(down), ext(down)}, "Psalm 1:3 3/327"},
        {{ext(down), ext(up), ext(up)}, "Psalm 1:1 1/327"},
        {{ext(pgdn)}, "Psalm 8:1 22/327"},  // 21 rows on
        {{ext(pgdn), ext(pgdn), ext(pgup)}, "Psalm 8:1 22/327"},
        {{ext(endkey)}, "Romeinen 16:3 327/327"},
        {{ext(endkey), ext(down), ext(pgdn)}, "Romeinen 16:3 327/327"},
        {{ext(endkey), ext(pgup), ext(down), ext(pgdn)}, "Romeinen 16:3 327/327"}, // 21 before it
        {{ext(endkey), ext(home)}, "Psalm 1:1 1/327"},
        {{'j'}, "Johannes 1:1 133/327"},          // a book's first letter: its first hit
        {{'H', 'l'}, "Lukas 1:1 61/327"},
        {{'r', 'x', '7'}, "Romeinen 1:1 280/327"}, // other letters do nothing
        {{'?', esc, ext(down)}, "Psalm 1:2 2/327"},   // the key help leaves the list open
        {{'j', 'b'}, "Johannes 1:1 1/63"},             // B: only the chosen hit's book
        {{'j', ext(down), 'B'}, "Johannes 1:2 2/63"},
        {{'j', 'b', ext(endkey), ext(down)}, "Johannes 21:3 63/63"},
        {{'j', 'b', ext(home), ext(up), ext(pgup)}, "Johannes 1:1 1/63"},
        {{'j', 'b', ext(pgdn), ext(pgdn), ext(pgdn), ext(pgdn)}, "Johannes 21:3 63/63"},
        {{'j', 'b', 'r'}, "Romeinen 1:1 1/48"},        // a book's letter narrows to that book
        {{'j', 'b', 'B'}, "Johannes 1:1 133/327"},     // and B again widens the list
        {{'j', 'b', ext(down), 'b', ext(endkey)}, "Romeinen 16:3 327/327"},
    };
    for (const keycase &c : cases) {
        std::vector<int> ks = typing("vers", {enter});
        ks.insert(ks.end(), c.keys.begin(), c.keys.end());
        feed(ks);
        EXPECT_THROW(searchbox(), keysexhausted);
        EXPECT_EQ(chosenhit(), c.chosen);
        closebox(1, 1, 1, 1);
        redraw();
        fillpane(0);
    }
    // The rows follow the chosen hit: the last page ends with the last hit.
    feed(typing("vers", {enter, ext(endkey)}));
    EXPECT_THROW(searchbox(), keysexhausted);
    EXPECT_EQ(rowtext(23, listfrom, textfrom - 2), "Romeinen 16:3    ");
    EXPECT_EQ(rowtext(3, listfrom, textfrom - 2), "Romeinen 10:1    ");
    EXPECT_EQ(rowtext(24, 1, 2), "└─");
    // The count above the list follows its narrowing.
    closebox(1, 1, 1, 1);
    redraw();
    fillpane(0);
    feed(typing("vers", {enter, 'h', 'b'}));
    EXPECT_THROW(searchbox(), keysexhausted);
    EXPECT_EQ(rowtext(2, listfrom, listfrom + 35), "84 treffers in Handelingen voor vers");
    EXPECT_EQ(rowtext(3, listfrom, textfrom - 2), "Handelingen 1:1  ");
    // A word of capitals that no verse has in capitals is found in any case, and the list says so.
    closebox(1, 1, 1, 1);
    redraw();
    fillpane(0);
    feed(typing("VERS", {enter}));
    EXPECT_THROW(searchbox(), keysexhausted);
    EXPECT_EQ(rowtext(2, listfrom, listfrom + 45), "327 treffers voor VERS (ook in kleine letters)");
}

// The letter of a book that holds none of the hits leaves the chosen hit where it was.
TEST_F(Box, ABookLetterWithoutHitsKeepsTheChosenHit)
{
    writebook("PSALMEN", bookof("Psalm", {{1, {" 1 Een.", " 2 Het verloren schaap."}}}));
    writebook("LUKAS", lukaswith({{" 2 vers 2 van 15", " 2 Het verloren penningske."}}));
    loadbook();
    fillpane(0);
    feed(typing("verloren", {enter, ext(down), 'j', 'H', 'r'}));
    EXPECT_THROW(searchbox(), keysexhausted);
    EXPECT_EQ(chosenhit(), "Lukas 15:2 2/2");
    closebox(1, 1, 1, 1);
}

// The pane's row r from its first column, with the cells lit as found words in capitals.
std::string
litpane(int row)
{
    std::string s;
    for (int c = 1; c <= 80; c++) {
        unsigned char ch = cellat(c, row).ch;
        s += cellat(c, row).attr == 0x30 ? static_cast<char>(std::toupper(ch))
                                         : static_cast<char>(ch);
    }
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

TEST_F(Box, EnterOpensTheHitWithItsWordsLitAndNAndPGoOn)
{
    writebook("PSALMEN", bookof("Psalm", {{1, {" 1 Een.", " 2 Het verloren schaap."}}}));
    writebook("LUKAS", lukaswith({{" 2 vers 2 van 15", " 2 Het verloren penningske, en"},
                                  {" 3 vers 3 van 15", "   verloren [zilver]."}}));
    writebook("ROMEINEN",
              bookof("Romeinen", {{1, {" 1 Een."}}, {2, {" 1 Een", "   verloren", "   zoon."}}}));
    loadbook();
    fillpane(0);
    feed(typing("verloren", {enter, ext(down), enter}));
    searchbox();
    EXPECT_EQ(book, 1);
    EXPECT_EQ(litpane(2), " 2 Het VERLOREN penningske, en");
    EXPECT_EQ(litpane(3), "   VERLOREN zilver.");         // a verse's next row, brackets unseen
    EXPECT_EQ(litpane(4), "");
    EXPECT_TRUE(marked(2));
    EXPECT_EQ(rowtext(1, 1, 32), " Lukas 15:2  Treffer 2 van 3    "); // the hit's place first
    unmarkverse();
    EXPECT_EQ(rowtext(1, 1, 9), "   \u2191   \u2193 "); // the status line back
    lineup();
    lightpane();
    EXPECT_EQ(litpane(3), " 2 Het VERLOREN penningske, en"); // lit on scrolling too
    EXPECT_EQ(litpane(2), " 1 vers 1 van 15");

    struct stepcase {
        bool next;
        std::int16_t book;
        const char *marked; // the row whose number is marked
        const char *status;
    };
    const stepcase steps[] = {
        {true, 1, " 2 Het verloren", " Lukas 15:2  Treffer 2 van 3 "}, // the first after the top line
        {true, 4, " 1 Een", " Romeinen 2:1  Treffer 3 van 3 "},  // from the one jumped to
        {true, 0, " 2 Het verloren schaap.", " Psalm 1:2  Treffer 1 van 3, weer vooraan"},
        {false, 4, " 1 Een", " Romeinen 2:1  Treffer 3 van 3, weer achteraan"},
        {false, 1, " 2 Het verloren", " Lukas 15:2  Treffer 2 van 3 "},
        {false, 0, " 2 Het verloren schaap.", " Psalm 1:2  Treffer 1 van 3 "},
    };
    for (const stepcase &s : steps) {
        unmarkverse();
        s.next ? nexthit() : prevhit();
        EXPECT_EQ(book, s.book);
        std::string row;
        for (int r = 2; r <= 25; r++)
            if (marked(r))
                row = panerow(r);
        EXPECT_EQ(row.substr(0, std::strlen(s.marked)), s.marked) << s.status;
        EXPECT_EQ(rowtext(1, 1, static_cast<int>(std::strlen(s.status))), s.status);
    }
    // Moved away from the hit, N and P go from the pane's top line.
    unmarkverse();
    book = 1;
    loadbook();
    fillpane(versepos(loadedview(), 14, 1)); // Lukas 15:1 on top
    nexthit();
    EXPECT_EQ(panerow(2), " 2 Het verloren penningske, en");
    unmarkverse();
    linedown();
    linedown(); // 15:4 on top, past both hits' first rows
    prevhit();
    EXPECT_EQ(panerow(2), " 2 Het verloren penningske, en");
    unmarkverse();
    linedown();
    nexthit();
    EXPECT_EQ(book, 4);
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
    nexthit(); // after Esc in the list: the first hit after the pane's top line
    EXPECT_EQ(book, 1);
    EXPECT_EQ(top(), "  Lukas 7| 1 vers 1 van 7");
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
    EXPECT_EQ(rowtext(3, listfrom, textfrom - 1), "Lukas 21:3        ");
    EXPECT_EQ(rowtext(4, listfrom, textfrom - 1), "Handelingen 21:3  ");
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

TEST_F(Box, FoundWordsStayLitUntilTheNextSearchOrJump)
{
    writebook("LUKAS", lukaswith({{" 2 vers 2 van 15", " 2 Het verloren penningske."}}));
    scriptstart();
    std::vector<int> keys = typing("/verloren", {enter, enter}); // the one hit, opened
    std::size_t opened = keys.size();
    keys.insert(keys.end(), {ext(down), ext(up), 'g', 'v', 'i', 'v'}); // scrolling, pop-ups
    std::size_t popups = keys.size();
    keys.insert(keys.end(), {'h', enter}); // another chapter: a jump
    std::size_t jumped = keys.size();
    keys.insert(keys.end(), {'n'}); // the hit again
    std::size_t again = keys.size();
    std::vector<int> search = typing("/zzz", {enter, esc}); // a new search, nothing found
    keys.insert(keys.end(), search.begin(), search.end());
    std::size_t searched = keys.size();
    keys.push_back('e');
    EXPECT_EQ(runbible(keys), 0);
    ASSERT_EQ(looks.size(), keys.size()); // a look as each key is asked for
    EXPECT_EQ(looks[opened].lit, 8); // "verloren"
    for (std::size_t i = opened; i <= popups; i++)
        EXPECT_EQ(looks[i].lit, i == opened + 1 || i == popups - 1 ? 0 : 8)
            << i; // none while the hit is scrolled off the pane or an info page shows
    EXPECT_EQ(looks[jumped].lit, 0);
    EXPECT_EQ(looks[again].lit, 8);
    EXPECT_EQ(looks[searched].lit, 0);
}

// N and P from a pane scrolled to a hit's verse go from its top line: the hit on the top row is
// neither the next one nor the one before, and under a heading on the top row the verse below
// it is the top line.
TEST_F(Box, NAndPFromAScrolledPaneGoFromItsTopLine)
{
    feed(typing("\"vers 1 van\"", {enter, esc})); // each chapter's first verse; none opened
    searchbox();
    struct stepcase {
        int chapter;       // the chapter of the verse on the top row
        bool heading;      // the chapter's heading on the top row, the verse below it
        bool next;         // N, else P
        const char *went;  // the top rows after the jump
    };
    const stepcase steps[] = {
        {5, false, true, "  Lukas 7| 1 vers 1 van 7"},
        {5, false, false, "  Lukas 5| 1 vers 1 van 5"},
        {5, true, true, "  Lukas 7| 1 vers 1 van 7"},
        {5, true, false, "  Lukas 5| 1 vers 1 van 5"},
    };
    for (const stepcase &s : steps) {
        std::int32_t verse = versepos(loadedview(), s.chapter, 1);
        fillpane(s.heading ? prevline(verse) : verse);
        ASSERT_EQ(panerow(s.heading ? 3 : 2), " 1 vers 1 van 6");
        s.next ? nexthit() : prevhit();
        EXPECT_EQ(book, 1);
        EXPECT_EQ(top(), s.went) << s.chapter << (s.heading ? " under its heading" : "")
                                 << (s.next ? " N" : " P");
        unmarkverse();
        stoplight();
    }
}

TEST_F(Box, NAndPGoOnFromAHitInABooksLastPane)
{
    // "16 van": the three verses of chapter 16 of each book; Romeinen 16 is its book's end.
    feed(typing("16 van", {enter, ext(endkey), ext(up), ext(up), enter}));
    searchbox();
    EXPECT_EQ(book, 4);
    EXPECT_EQ(nextpos, textend); // the last full pane, Romeinen 16:1 on its row 23
    EXPECT_TRUE(marked(23));
    unmarkverse();
    nexthit();
    EXPECT_TRUE(marked(24)); // 16:2, not 16:1 again though it is below the top line
    EXPECT_EQ(rowtext(1, 1, 34), " Romeinen 16:2  Treffer 14 van 15 ");
    unmarkverse();
    prevhit();
    prevhit();
    EXPECT_EQ(book, 3);
    EXPECT_EQ(panerow(2), " 3 vers 3 van 16"); // Handelingen 16:3
}

} // namespace
