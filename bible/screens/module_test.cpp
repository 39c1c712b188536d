// The reader over a module on the in-memory screen: its books and chapters in the menus, the
// added words, the search, the places kept, and the switch between editions.
#include "bible.h"
#include "cli.h"
#include "console.h"
#include "edition.h"
#include "grids.h"
#include "keep.h"
#include "keycodes.h"
#include "scripted.h"
#include "testbooks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const int down = extkey(scandown), up = extkey(scanup), right = extkey(scanright);
constexpr int bs = keybackspace, esc = keyesc, enter = keyenter;

// The keys that choose the Psalms in the book menu (the nineteenth book: the second column's
// second row), and Psalm n in the chapter menu.
const std::vector<int> psalms = {'b', right, down, enter};
std::vector<int>
psalm(int n)
{
    return psalms + std::vector<int>{'h'} + typedkeys(std::to_string(n)) + std::vector<int>{enter};
}

bool
opentest(const std::string &module)
{
    if (module != "Testmodule")
        return false;
    usetestmodule();
    return true;
}

std::vector<editionchoice>
testlist()
{
    return {{"Testmodule  De tests' eigen module", "Testmodule"}};
}

// The reader started as the program starts it: the command line read first, then the screen
// opened where it says.
void
startedwith(const std::vector<std::string> &args, const std::vector<int> &keys)
{
    shellrun r = runshell(args, true, 80);
    ASSERT_EQ(r.status, openscreen) << shown(args) << r.err;
    scriptstart();
    scriptlist(keys);
    char name[] = "bijbel";
    char *argv[] = {name, nullptr};
    EXPECT_THROW(biblemain(1, argv, &r.start), keysexhausted);
}

class Module : public ::testing::Test {
  protected:
    void SetUp() override
    {
        bookfolderstart();
        writeallbooks();
        usetestmodule();
        seteditions(testlist, opentest);
        statefolderstart();
    }
    void TearDown() override
    {
        statefolderend();
        seteditions(nullptr, nullptr);
        usefivebooks();
        bookfolderend();
    }
};

TEST_F(Module, OpensOnTheFirstBookWithTheAddedWordsDim)
{
    readerat({});
    EXPECT_EQ(panerow(2), " Genesis");
    EXPECT_EQ(panerow(5), "  Genesis 1");
    EXPECT_EQ(cellat(2, 5).attr, 0x71);
    EXPECT_EQ(panerow(6), " 1 Gen 1:1 tekst");
    EXPECT_EQ(panerow(7), " 2 Gen 1:2 met toegevoegd woord");
    EXPECT_EQ(cellat(16, 7).attr, 0x17); // "toegevoegd", added: dim as this edition's brackets
    EXPECT_EQ(cellat(25, 7).attr, 0x17);
    EXPECT_EQ(cellat(15, 7).attr, 0x1E);
    EXPECT_EQ(cellat(27, 7).attr, 0x1E);
}

// A start letter opens the same book in the module; a book the module lacks is said on the
// status line over its first book, until the next key.
TEST_F(Module, StartLetterOpensTheSameBookInTheModule)
{
    struct lettercase {
        int first; // the module's first book in the whole Bible
        std::vector<std::string> args;
        std::vector<int> keys;
        std::int16_t book;
        const char *verse;  // the book's first verse, on the pane
        const char *status; // the status line's start
    };
    const char *const main = "   \u2191   \u2193", *const lacks = " Psalmen staat niet in deze uitgave";
    const lettercase cases[] = {
        {0, {}, {}, 0, "Gen 1:1", main},          {0, {"L"}, {}, 41, "Luke 1:1", main},
        {0, {"p"}, {}, 18, "Ps 1:1", main},       {0, {"j"}, {}, 42, "John 1:1", main},
        {0, {"H"}, {}, 43, "Acts 1:1", main},     {0, {"R8"}, {}, 44, "Rom 1:1", main},
        {0, {"x"}, {}, 0, "Gen 1:1", main},       {0, {"joh 3:16 zoon"}, {}, 42, "John 1:1", main},
        {39, {"P"}, {}, 0, "Matt 1:1", lacks},    {39, {"p"}, {down}, 0, "Matt 1:1", main},
        {39, {"l"}, {}, 2, "Luke 1:1", main},     {39, {"R"}, {}, 5, "Rom 1:1", main},
    };
    for (const lettercase &c : cases)
        for (bool shell : {true, false}) {
            usetestmodule(-1, c.first);
            if (shell)
                startedwith(c.args, c.keys);
            else
                readerat(c.keys, c.args);
            std::string what = (c.args.empty() ? "" : c.args[0]) + (shell ? " from the shell" : "");
            EXPECT_EQ(book, c.book) << what;
            EXPECT_NE(screendump().find("| 1 " + std::string(c.verse) + " tekst "),
                      std::string::npos) << what << "\n" << screendump();
            EXPECT_EQ(rowtext(1).substr(0, std::strlen(c.status)), c.status) << what;
        }
}

// On the shell too a book's letter names the same book in the module: printed, and as the one
// book a search looks in.
TEST_F(Module, ShellLettersNameTheModulesBooks)
{
    struct shellcase {
        int first; // the module's first book in the whole Bible
        std::vector<std::string> args;
        const char *out, *err;
    };
    const shellcase cases[] = {
        {0, {"-p", "L1:2"}, "Lukas 1:2 Luke 1:2 met [toegevoegd] woord\n", ""},
        {0, {"-p", "j", "2:1"}, "Johannes 2:1 John 2:1 tekst\n", ""},
        {0, {"-c", "-b", "h", "-z", "tekst"}, "8\n", ""},
        {39, {"-p", "P1:1"}, "", "bijbel: P staat niet in deze uitgave (bijbel -l noemt de boeken)\n"},
        {39, {"-c", "-b", "r", "-z", "tekst"}, "2\n", ""},
    };
    for (const shellcase &c : cases) {
        usetestmodule(-1, c.first);
        shellrun r = runshell(c.args);
        EXPECT_EQ(r.out, c.out) << shown(c.args);
        EXPECT_EQ(r.err, c.err) << shown(c.args);
    }
}

TEST_F(Module, BookMenuOfAllBooksAndAChapterGridOfAHundredAndFiftyPsalms)
{
    readerat({'b'});
    EXPECT_EQ(rowtext(3, 2, 19), " Genesis          ");
    EXPECT_EQ(rowtext(4, 21, 39), " Psalmen           ");
    EXPECT_EQ(rowtext(17, 61, 79), " Openbaring        ");
    readerat(psalms + std::vector<int>{'h'});
    EXPECT_EQ(rowtext(16, 35, 77), "│ 141 142 143 144 145 146 147 148 149 150 │");
    EXPECT_EQ(cellat(39, 2).attr, 0x70); // the chapter shown, Psalm 1, lit
    readerat(psalm(119));
    EXPECT_EQ(panerow(3), "  Psalm 119");
    EXPECT_EQ(panerow(4), "  Een psalm, lied 119."); // the psalm's title as a heading
    EXPECT_EQ(cellat(3, 4).attr, 0x71);
    EXPECT_EQ(panerow(5), " 1 Ps 119:1 tekst");
    readerat(psalm(119) + std::vector<int>{'h'});
    EXPECT_EQ(cellat(71, 13).attr, 0x70) << "the grid opens on the chapter shown";
    readerat(psalm(119) + std::vector<int>{'h', esc, 'b', esc});
    EXPECT_EQ(panerow(3), "  Psalm 119") << "Esc in either menu leaves the pane as it was";
}

TEST_F(Module, SearchHitListNextAndBack)
{
    readerat(typedkeys("zruth") + std::vector<int>{enter});
    EXPECT_NE(rowtext(3).find("Ruth 1:1"), std::string::npos) << screendump();
    struct step {
        std::vector<int> keys;
        std::string told;
    };
    const step steps[] = {
        {{enter, down, enter}, "Ruth 1:2  Treffer 2 van 12"},
        {{enter, down, enter, 'n', 'n'}, "Ruth 2:1  Treffer 4 van 12"},
        {{enter, down, enter, 'n', 'n', 'p'}, "Ruth 1:3  Treffer 3 van 12"},
        {{enter, extkey(scanend), enter, 'n'}, "Ruth 1:1  Treffer 1 van 12"},
    };
    for (const step &s : steps) {
        readerat(typedkeys("zruth") + s.keys);
        EXPECT_EQ(rowtext(1, 1, static_cast<int>(s.told.size()) + 1), " " + s.told)
            << screendump();
        EXPECT_EQ(book, 7);
    }
    readerat(typedkeys("zruth") + std::vector<int>{enter, down, enter});
    EXPECT_EQ(panerow(4), "  Ruth 1") << "all of Ruth, which is shorter than the pane";
    EXPECT_EQ(panerow(6), " 2 Ruth 1:2 met toegevoegd woord");
    // After the pane has moved on from a hit, N goes on from the pane's top line: in a book that
    // was not loaded when it was searched too.
    readerat(typedkeys("zps") + std::vector<int>{enter, enter, 'h', '1', '1', '9', enter, 'n'});
    EXPECT_EQ(rowtext(1, 1, 33), " Psalm 119:1  Treffer 355 van 450") << screendump();
    readerat(typedkeys("zps") + std::vector<int>{enter, enter, 'h', '1', '1', '9', enter, 'p'});
    EXPECT_EQ(rowtext(1, 1, 33), " Psalm 118:3  Treffer 354 van 450") << screendump();
    readerat(typedkeys("zruth") + std::vector<int>{enter, down, enter, bs});
    EXPECT_EQ(panerow(2), " Genesis") << "Backspace goes back to before the jump";
    readerat(typedkeys("zps 23:2") + std::vector<int>{enter});
    EXPECT_EQ(panerow(2), " 2 Ps 23:2 met toegevoegd woord") << screendump();
}

// In the list of hits, P L J H R choose the first hit in those books of the module, also in a
// list narrowed to one book; a letter of a book the module lacks keeps the hit chosen.
TEST_F(Module, HitListLettersChooseTheModulesBooks)
{
    struct lettercase {
        int first; // the module's first book in the whole Bible
        std::vector<int> keys;
        std::string told;
    };
    const lettercase cases[] = {
        {0, {'p'}, "Psalm 1:2  Treffer 44 van 310"},
        {0, {'L'}, "Lukas 1:2  Treffer 249 van 310"},
        {0, {'j'}, "Johannes 1:2  Treffer 251 van 310"},
        {0, {'H'}, "Handelingen 1:2  Treffer 254 van 310"},
        {0, {'r'}, "Romeinen 1:2  Treffer 258 van 310"},
        {0, {'b', 'j', extkey(scanend)}, "Johannes 3:2  Treffer 253 van 310"}, // narrowed to it
        {0, {'x'}, "Genesis 1:2  Treffer 1 van 310"},
        {39, {'l'}, "Lukas 1:2  Treffer 6 van 67"},
        {39, {down, 'p'}, "Matthe\u00fcs 2:2  Treffer 2 van 67"},
    };
    for (const lettercase &c : cases) {
        usetestmodule(-1, c.first);
        readerat(typedkeys("ztoegevoegd") + std::vector<int>{enter} + c.keys +
                 std::vector<int>{enter});
        EXPECT_EQ(rowtext(1).substr(0, c.told.size() + 1), " " + c.told) << screendump();
    }
}

TEST_F(Module, BookmarkAndPlaceOutliveARestartInTheModulesOwnFile)
{
    ASSERT_EQ(editionstatename(), "bijbel-Testmodule");
    keepon(editionstatename().c_str());
    readerto(psalm(23) + std::vector<int>{'m', '1', esc, 'b', down, down, enter});
    EXPECT_EQ(statefile("bijbel-Testmodule"), "velmaris bijbel 1\nlaatst Eccl\nterug Gen\n"
                                              "terug Ps\nterug Ps 23\nmerk 1 Ps 23\n");
    keepon(editionstatename().c_str());
    readerat({'m'});
    EXPECT_NE(rowtext(4).find("1  Psalm 23"), std::string::npos) << screendump();
    keepon(editionstatename().c_str());
    readerat({bs});
    EXPECT_EQ(panerow(2), " Prediker");
    keepon(editionstatename().c_str());
    readerat({bs, bs});
    EXPECT_EQ(panerow(3), "  Psalm 23");

    // The five books keep theirs apart: the module's places stay as they were, also while the
    // module is not there to check them against.
    const std::string kept = statefile("bijbel-Testmodule");
    usefivebooks();
    keepon(editionstatename().c_str());
    readerto({extkey(scanpgdn)});
    EXPECT_EQ(statefile("bijbel"), "velmaris bijbel 1\nlaatst Psalm 4:2\n");
    EXPECT_EQ(statefile("bijbel-Testmodule"), kept);
    EXPECT_NE(kept.find("merk 1 Ps 23\n"), std::string::npos);
}

// Over a module the box of bookmarks reads the module's own file again when it opens: a mark
// another window put there between two openings shows, by its book's name in this edition.
TEST_F(Module, TheBoxShowsAMarkAnotherWindowKeptInTheModulesFile)
{
    keepon(editionstatename().c_str());
    const std::string folder = std::string(std::getenv("XDG_STATE_HOME")) + "/velmaris";
    std::filesystem::create_directories(folder);
    constexpr int look = -1, otherwrites = -2; // no keys: the box's row taken, the file written
    std::vector<std::string> rows;
    readerwith({'m', look, esc, otherwrites, 'm', look, esc}, [&](int step) {
        if (step == look)
            rows.push_back(rowtext(5));
        else
            writebook(folder + "/bijbel-Testmodule", "velmaris bijbel 1\nmerk 2 Gen 1:2\n");
    });
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NE(rows[0].find(" 2  -"), std::string::npos) << rows[0];
    EXPECT_NE(rows[1].find(" 2  Genesis 1:2"), std::string::npos) << rows[1];
    EXPECT_NE(statefile("bijbel-Testmodule").find("merk 2 Gen 1:2\n"), std::string::npos);
}

TEST_F(Module, StateFileNameOnlyForPlainModuleNames)
{
    struct namecase {
        const char *module, *file;
    };
    const namecase cases[] = {
        {"KJV", "bijbel-KJV"}, {"engKJV2006eb", "bijbel-engKJV2006eb"}, {"a_b-c.d", "bijbel-a_b-c.d"},
        {"../x", ""}, {".hidden", ""}, {"a/b", ""}, {"sp ace", ""}, {"", "bijbel"},
    };
    for (const namecase &c : cases) {
        edition e = theedition();
        e.module = c.module;
        useedition(e);
        EXPECT_EQ(editionstatename(), c.file) << c.module;
    }
}

TEST_F(Module, SwitchToThisEditionAndBackKeepsEachOnesPlace)
{
    const std::vector<int> lukas = {'b', down, enter};
    const std::vector<int> tomodule = {'u', down, enter}, tofive = {'u', up, enter};
    auto fromfive = [](const std::vector<int> &keys) {
        usefivebooks();
        readerat(keys);
    };
    fromfive(lukas + tomodule);
    EXPECT_EQ(panerow(2), " Genesis");
    EXPECT_EQ(theedition().module, "Testmodule");
    fromfive(lukas + tomodule + psalm(23) + tofive);
    EXPECT_EQ(panerow(2), " TITEL") << "Lukas, where it was left";
    EXPECT_EQ(book, 1);
    EXPECT_EQ(theedition().module, "");
    fromfive(lukas + tomodule + psalm(23) + tofive + tomodule);
    EXPECT_EQ(panerow(3), "  Psalm 23");
    fromfive(lukas + tomodule + psalm(23) + tofive + tomodule + std::vector<int>{'u'});
    EXPECT_EQ(rowtext(2, 22, 50), "Statenvertaling (vijf boeken)");
    EXPECT_EQ(rowtext(3, 22, 55), "Testmodule  De tests' eigen module");
    EXPECT_EQ(cellat(22, 3).attr, 0x70) << "the edition in use is lit";
    fromfive(lukas + tomodule + psalm(23) + tofive + std::vector<int>{'u', enter});
    EXPECT_EQ(book, 1) << "the edition in use chosen again changes nothing";
}

TEST_F(Module, SwitchKeepsPlacesInEachStateFile)
{
    usefivebooks();
    keepon(editionstatename().c_str());
    readerto(std::vector<int>{'b', down, enter, 'u', down, enter} + psalm(23));
    EXPECT_EQ(statefile("bijbel"), "velmaris bijbel 1\nlaatst Lukas\nterug Psalm\n");
    EXPECT_EQ(statefile("bijbel-Testmodule"), "velmaris bijbel 1\nlaatst Ps 23\nterug Gen\nterug Ps\n");
    usefivebooks();
    keepon(editionstatename().c_str());
    readerat({'u', down, enter});
    EXPECT_EQ(panerow(3), "  Psalm 23") << "where the module was left in the last run";
}

// Genesis of sixty chapters, longer than the first screen needs: the reader starts on its first
// chapters and sets the rest before the first key is acted on.
bool (*otherbooks)(std::int16_t b, versevisitor visit, void *ctx) = nullptr;

bool
longgenesis(std::int16_t b, versevisitor visit, void *ctx)
{
    if (b != 0)
        return otherbooks(b, visit, ctx);
    static std::string text;
    std::int32_t pos = 0;
    for (int c = 1; c <= 60; c++) {
        verseplace at = {0, static_cast<std::int16_t>(c - 1), static_cast<std::int16_t>(c), -1, pos++};
        if (!visit({at, at.pos, nullptr, nullptr}, ctx))
            return true;
        for (int v = 1; v <= 3; v++) {
            text = "Gen " + std::to_string(c) + ":" + std::to_string(v) + " tekst";
            at.verse = static_cast<std::int16_t>(v);
            at.pos = pos++;
            if (!visit({at, at.pos, text.data(), text.data() + text.size()}, ctx))
                return true;
        }
    }
    return true;
}

TEST_F(Module, ChaptersPastTheFirstScreenAreThereForEveryKey)
{
    edition e = theedition();
    otherbooks = e.walk;
    e.walk = longgenesis;
    useedition(e);
    struct reach {
        std::vector<int> keys;
        int row;
        const char *shown;
    };
    const reach cases[] = {
        {{}, 25, " 2 Gen 4:2 tekst"},
        {{extkey(scanend)}, 25, " 3 Gen 60:3 tekst"},
        {{extkey(scanend), extkey(scanpgup)}, 24, " 3 Gen 56:3 tekst"},
        {{'h', '6', '0', enter}, 3, "  Genesis 60"},
        {{'h'}, 7, "│  51  52  53  54  55  56  57  58  59  60 │"},
        {typedkeys("zgen 41:2") + std::vector<int>{enter}, 2, " 2 Gen 41:2 tekst"},
        {std::vector<int>(30, extkey(scanpgdn)), 17, " 3 Gen 60:3 tekst"},
    };
    for (const reach &r : cases) {
        readerat(r.keys);
        std::string row = r.row == 7 ? rowtext(7, 35, 77) : panerow(r.row);
        EXPECT_EQ(row, r.shown) << r.keys.size() << " keys\n" << screendump();
    }
    // A place kept deep in the book is where Backspace goes after a restart.
    keepon(editionstatename().c_str());
    readerto({'h', '5', '5', enter});
    keepon(editionstatename().c_str());
    readerat({bs});
    EXPECT_EQ(panerow(3), "  Genesis 55") << screendump();
}

TEST_F(Module, AModuleThatCannotBeReadIsANotice)
{
    seteditions([] { return std::vector<editionchoice>{{"Weg  Een module die er niet is", "Weg"}}; },
                opentest);
    readerat({'u', up, enter}); // the list: this edition, Weg, and the module in use
    EXPECT_EQ(theedition().module, "Testmodule");
    EXPECT_NE(screendump().find("niet te lezen"), std::string::npos) << screendump();
}

} // namespace
