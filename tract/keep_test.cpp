// Keeping one's place in tract, on the in-memory screen: Backspace after a jump from the
// contents, the key help, and the state file with the next start.
#include "console.h"
#include "content/booklet.h"
#include "keep.h"
#include "keycodes.h"
#include "scripted.h"
#include "tract.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Drives the whole reader with scripted keys and checks what it leaves on the in-memory screen and
// in the state file. Runs go through pageafter, or call tractmain directly where the end key or
// the resume argument matters. Whole screens are compared between runs with screen and samecells.
// The tests on TractState get a state directory of their own, and there a keepon before a run
// stands for a new start of the program.
const int down = extkey(scandown), up = extkey(scanup), f1 = extkey(scanf1);
constexpr int bs = keybackspace, esc = keyesc, enter = keyenter;

// Runs the reader until the keys run out; the page number in the frame then.
std::string
pageafter(const std::vector<int> &keys)
{
    scriptstart();
    scriptlist(keys);
    // Without an end key the loop in tractmain stops only by this throw, so keepfinal is not
    // reached. Cells 60 to 64 of row 22 are where the page number is written.
    EXPECT_THROW(tractmain(), keysexhausted);
    return rowtext(22, 60, 64);
}

std::vector<cell>
screen()
{
    std::vector<cell> s;
    // Row by row from the top left, so the same index in two results is the same cell.
    for (int r = 1; r <= screenrows; r++)
        for (int c = 1; c <= screencols; c++)
            s.push_back(cellat(c, r));
    return s;
}

bool
samecells(const std::vector<cell> &a, const std::vector<cell> &b)
{
    // A changed colour counts as a difference, not just a changed character.
    for (size_t i = 0; i < a.size(); i++)
        if (a[i].ch != b[i].ch || a[i].attr != b[i].attr)
            return false;
    return a.size() == b.size();
}

TEST(TractKeeping, BackGoesToThePageBeforeEachJumpFromTheContents)
{
    struct backcase {
        std::vector<int> keys;
        std::string page;
    };
    // In the fourth case the two jumps push pages 2 and 5, so the first Backspace shows 5 and the
    // second 2.
    const backcase cases[] = {
        {{down, down, 'i', down, enter, bs}, "═ 3 ═"},            // chapter 2 starts on page 5
        {{down, down, 'i', down, enter, down, bs}, "═ 3 ═"},      // paging is no jump
        {{down, 'i', down, enter, 'i', down, enter, bs}, "═ 5 ═"},
        {{down, 'i', down, enter, 'i', down, enter, bs, bs}, "═ 2 ═"},
        {{down, 'i', down, enter, bs, bs, bs}, "═ 2 ═"},           // nothing more to go back to
        {{down, 'i', esc, bs}, "═ 2 ═"},                           // Esc is no jump
        {{'i', enter, bs}, "═ 1 ═"},                               // nor the page shown already
    };
    for (const backcase &c : cases)
        EXPECT_EQ(pageafter(c.keys), c.page);
}

TEST(TractKeeping, KeyHelpListsTheKeysAndPutsEveryCellBack)
{
    struct helpcase {
        std::vector<int> to;
        int open, close;
        std::vector<std::string> lines;
    };
    const helpcase cases[] = {
        {{down}, '?', esc, {"de volgende, de vorige bladzijde", "Backspace", "Ctrl-L", " E "}},
        {{down}, f1, f1, {" I "}},
        {{'i'}, '?', esc, {"de linker, de rechter kolom", "Enter", "Esc"}},
        {{'i', down}, f1, '?', {"langs alle hoofdstukken"}},
    };
    for (const helpcase &c : cases) {
        // Every run starts afresh at page 1, so the same keys lead to the same screen, first
        // without the help and then with it.
        pageafter(c.to);
        const std::vector<cell> under = screen();
        std::vector<int> keys = c.to;
        keys.push_back(c.open);
        pageafter(keys);
        std::string shown;
        // The line breaks keep a text from being found across two rows.
        for (int r = 1; r <= screenrows; r++)
            shown += rowtext(r) + "\n";
        EXPECT_NE(shown.find(" Toetsen "), std::string::npos);
        for (const std::string &line : c.lines)
            EXPECT_NE(shown.find(line), std::string::npos) << line << "\n" << shown;
        // The help must swallow these keys: an Up that reached the reader would turn page 2 back
        // to 1, and the cells would differ.
        keys.insert(keys.end(), {'x', up, c.close});
        pageafter(keys);
        EXPECT_TRUE(samecells(under, screen())) << screendump();
    }
}

class TractState : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X's, so it needs a buffer it may change.
        std::string pattern = (fs::temp_directory_path() / "tractstateXXXXXX").string();
        dir = mkdtemp(pattern.data());
        setenv("XDG_STATE_HOME", dir.c_str(), 1);
        unsetenv("VELMARIS_STATE");
    }
    void TearDown() override
    {
        keepoff();
        unsetenv("XDG_STATE_HOME");
        // With an error code a failed removal does not throw out of the teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string file() const
    {
        // A file that is not there reads as an empty string.
        std::ifstream in(dir / "velmaris" / "tract");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path dir;
};

TEST_F(TractState, PageAndWayBackOutliveARestart)
{
    keepon("tract");
    scriptstart();
    // Down to page 2, a jump to 5 that pushes 2, down to 6, then the end key.
    scriptlist({down, 'i', down, enter, down, 'e'});
    EXPECT_EQ(tractmain(), 0);
    EXPECT_EQ(file(), "velmaris tract 1\nlaatst 6\nterug 2\n");
    keepon("tract");
    EXPECT_EQ(pageafter({}), "═ 1 ═") << "a start shows page 1 as ever";
    keepon("tract");
    EXPECT_EQ(pageafter({bs}), "═ 6 ═");
    EXPECT_EQ(file(), "velmaris tract 1\nlaatst 6\nterug 2\n");
    keepon("tract");
    // The start pushes the stopped page 6 on top of 2, so two Backspaces show 6 and then 2 and
    // empty the way back.
    EXPECT_EQ(pageafter({bs, bs}), "═ 2 ═");
    EXPECT_EQ(file(), "velmaris tract 1\nlaatst 2\n");
}

// With a kept page the first screen says where Backspace goes, above the frame, until the first
// key; --verder opens there at once, and without a kept page the first screen is as ever.
TEST_F(TractState, TheFirstScreenTellsTheKeptPageAndVerderOpensThere)
{
    const std::string told = "Backspace: verder bij bladzijde 6";
    keepon("tract");
    EXPECT_EQ(pageafter({}), "═ 1 ═");
    EXPECT_EQ(rowtext(2), std::string(80, ' ')) << "no page is kept yet";
    std::vector<cell> plain = screen();
    scriptstart();
    scriptlist({down, 'i', down, enter, down, 'e'});
    EXPECT_EQ(tractmain(), 0);
    keepon("tract");
    EXPECT_EQ(pageafter({}), "═ 1 ═");
    // The line starts in column 7, so its last cell is 6 plus its length.
    EXPECT_EQ(rowtext(2, 7, 6 + static_cast<int>(told.size())), told) << screendump();
    keepon("tract");
    pageafter({'x'});
    EXPECT_TRUE(samecells(screen(), plain)) << "the first key takes the line away\n"
                                            << screendump();
    keepon("tract");
    scriptstart();
    // Resuming takes page 6 off the way back, so a single Backspace then leads to 2.
    EXPECT_THROW(tractmain(true), keysexhausted);
    EXPECT_EQ(rowtext(22, 60, 64), "═ 6 ═");
    EXPECT_EQ(rowtext(2), std::string(80, ' '));
    scriptstart();
    scriptlist({bs});
    EXPECT_THROW(tractmain(true), keysexhausted);
    EXPECT_EQ(rowtext(22, 60, 64), "═ 2 ═") << "Backspace goes on along the way back";
}

TEST(TractKeeping, DamagedStateLinesAreSkipped)
{
    const std::string v = "velmaris tract 1\n";
    struct statecase {
        std::string text;
        bool whole;
        std::string kept; // the state at page 1 after it
    };
    // The stopped page is pushed after all lines are read, so 12 comes last though its line is
    // first. A bad line costs only itself, and a last line without its line break is dropped.
    const statecase cases[] = {
        {v + "laatst 12\nterug 3\nterug 107\n", true, "terug 3\nterug 107\nterug 12\n"},
        {v + "laatst 0\nterug 108\nterug 3x\nterug -1\nterug 3 \nlaatst\n", false, ""},
        {v + "terug 5\nterug 6", false, "terug 5\n"},
        {"velmaris tract 2\nterug 5\n", false, ""},
        {"velmaris bijbel 1\nterug 5\n", false, ""},
        {std::string("\0\1\2\3", 4), false, ""},
    };
    for (const statecase &c : cases) {
        EXPECT_EQ(readtractstate(c.text), c.whole) << c.text;
        EXPECT_EQ(tractstate(1), v + "laatst 1\n" + c.kept) << c.text;
    }
    // The way back is shared state that outlives the test.
    historyclear();
}

} // namespace
