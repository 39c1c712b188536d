// The reader over real modules on the in-memory screen: the tests' own Dutch module, made from
// this edition's five books with SWORD's importer, and Debian's KJV where it is installed.
#include "bible.h"
#include "console.h"
#include "edition.h"
#include "grids.h"
#include "keep.h"
#include "keycodes.h"
#include "module/module.h"
#include "scripted.h"
#include "testbooks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs the reader with scripted keys over modules opened through usemodule, then compares screen
// rows, cell colours and state files with the expected ones. The fixture gives each test its own
// book, cache and state folders and points SWORD_PATH at the tests' module. A test picks its
// edition first; every reader call after that is a new run, so places carry over only through a
// state file or within one key list.
const int down = extkey(scandown), up = extkey(scanup), right = extkey(scanright);
constexpr int bs = keybackspace, esc = keyesc, enter = keyenter;

// The row of the pane that begins with text, or 0.
int
rowstarting(const std::string &text)
{
    // Row 1 is the status line, so the search starts at 2 and 0 can mean "not found".
    for (int r = 2; r <= screenrows; r++)
        if (rowtext(r).compare(0, text.size(), text) == 0)
            return r;
    return 0;
}

// A scratch folder for the five book files, the cache and the state; SWORD_PATH as given.
class ModuleReader : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // Saved before anything below changes them; TearDown restores them last.
        saved = saveenv({"XDG_CACHE_HOME", "XDG_STATE_HOME", "SWORD_PATH", "VELMARIS_STATE"});
        bookfolderstart();
        writeallbooks();
        folder = fs::current_path();
        setenv("XDG_CACHE_HOME", (folder / "cache").c_str(), 1);
        setenv("XDG_STATE_HOME", (folder / "state").c_str(), 1);
        setenv("SWORD_PATH", TESTSWORD_DIR, 1);
        unsetenv("VELMARIS_STATE");
        seteditions(installededitions, openinstalled);
    }
    void TearDown() override
    {
        // A test may have left keeping on, so it ends before the folder that holds the state goes.
        keepoff();
        seteditions(nullptr, nullptr);
        usefivebooks();
        bookfolderend();
        restoreenv(saved);
    }
    // EXPECT_TRUE records a failure but does not stop the test, so callers return on false rather
    // than read the screen of another edition.
    bool use(const std::string &name)
    {
        std::string err;
        bool ok = usemodule(name, err);
        EXPECT_TRUE(ok) << err;
        return ok;
    }
    fs::path folder;
    savedenv saved;
};

bool
kjvinstalled()
{
    return fs::exists("/usr/share/sword/mods.d/engKJV2006eb.conf");
}

TEST_F(ModuleReader, TheTestsDutchModule)
{
    if (!use("SVvijf"))
        return;
    readerat({'b'});
    EXPECT_EQ(rowtext(3, 2, 19), " Psalmen          ");
    EXPECT_EQ(rowtext(4, 2, 19), " Lukas            ");
    EXPECT_EQ(rowtext(7, 2, 19), " Romeinen         ");
    // The Psalms it holds, by their numbers.
    readerat({'h'});
    // Ten chapters to a row, with gaps: 23 is the twelfth cell, yet typing 23 below must reach
    // Psalm 23.
    EXPECT_EQ(rowtext(2, 35, 77), "│   1   2   3   4   5   6   7   8  18  19 │");
    EXPECT_EQ(rowtext(3, 35, 77), "│  22  23  24  32  40  41  42 103 139 150 │");
    readerat(typedkeys("h23") + std::vector<int>{enter});
    EXPECT_EQ(rowtext(3, 1, 12), "  Psalm 23  ");
    int row = rowstarting(" 1 Een psalm van David. De HEERE is mijn Herder");
    ASSERT_NE(row, 0) << screendump();
    // A place from the search box, and an added word there, dim as in the book files.
    readerat(typedkeys("zjoh 3:25") + std::vector<int>{enter});
    EXPECT_EQ(rowtext(2, 1, 40), "25 Er werd dan een vraag verwekt uit de ") << screendump();
    // The brackets take no cell: "verwekt" fills columns 26 to 32, and column 33 is back in the
    // ordinary colour.
    EXPECT_EQ(cellat(26, 2).attr, 0x17) << "\"verwekt\", added: dim";
    EXPECT_EQ(cellat(33, 2).attr, 0x1E);
}

TEST_F(ModuleReader, DebiansKJV)
{
    if (!kjvinstalled())
        GTEST_SKIP() << "sword-text-kjv is not installed";
    unsetenv("SWORD_PATH"); // where SWORD finds the modules Debian installs
    if (!use("engKJV2006eb"))
        return;
    readerat({});
    EXPECT_EQ(rowtext(2, 1, 9), " Genesis ");
    // The row depends on how verse 1 wraps, so it is looked up; cellat needs a real row, hence the
    // ASSERT.
    int row = rowstarting(" 2 And the earth was without form, and void; and darkness was upon");
    ASSERT_NE(row, 0) << screendump();
    // This is the second "was", at columns 59 to 61; column 57 is the last letter of "darkness".
    EXPECT_EQ(cellat(59, row).attr, 0x17) << "\"was\", added: dim";
    EXPECT_EQ(cellat(57, row).attr, 0x1E);

    // The menu holds 17 books a column, so the second column's second row is book 19.
    const std::vector<int> psalms = {'b', right, down, enter};
    readerat(psalms + std::vector<int>{'h'});
    // 150 psalms at ten a row make 15 rows, from row 2 to row 16.
    EXPECT_EQ(rowtext(16, 35, 77), "│ 141 142 143 144 145 146 147 148 149 150 │");
    readerat(psalms + typedkeys("h3") + std::vector<int>{enter});
    EXPECT_EQ(rowtext(3, 1, 12), "  Psalm 3   ");
    EXPECT_EQ(rowtext(4, 1, 57), "  A Psalm of David, when he fled from Absalom his son.   ")
        << "the psalm's title as a heading";
    EXPECT_EQ(cellat(3, 4).attr, 0x71);
    EXPECT_EQ(rowtext(5, 1, 20), " 1 LORD, how are the");
    readerat(typedkeys("zcherubims") + std::vector<int>{enter});
    EXPECT_NE(rowtext(3).find("Genesis 3:24"), std::string::npos) << screendump();
}

TEST_F(ModuleReader, ABookmarkInAModuleOutlivesARestart)
{
    if (!use("SVvijf"))
        return;
    keepon(editionstatename().c_str());
    readerto(typedkeys("h23") + std::vector<int>{enter, 'm', '1', esc});
    EXPECT_NE(statefile("bijbel-SVvijf").find("merk 1 Ps 23\n"), std::string::npos)
        << statefile("bijbel-SVvijf");
    // The new run opens at the book's start, so Psalm 23 on screen can only come from the
    // bookmark.
    keepon(editionstatename().c_str());
    readerat({'m', enter});
    EXPECT_EQ(rowtext(3, 1, 12), "  Psalm 23  ") << screendump();
}

TEST_F(ModuleReader, ASwitchToTheModuleAndBack)
{
    usefivebooks();
    readerat({'u'});
    EXPECT_EQ(rowtext(2, 22, 50), "Statenvertaling (vijf boeken)");
    EXPECT_NE(rowtext(3).find("SVvijf"), std::string::npos) << screendump();
    // The list opens on the edition in use, with the five books above the module: down leads to
    // the module, up leads back.
    const std::vector<int> lukas = {'b', down, enter}, tomodule = {'u', down, enter};
    readerat(lukas + tomodule + typedkeys("h23") + std::vector<int>{enter, 'u', up, enter});
    EXPECT_EQ(book, 1) << "Lukas again";
    usefivebooks();
    // The last switch chooses no chapter, so Psalm 23 shows that the module's place was kept.
    readerat(lukas + tomodule + typedkeys("h23") + std::vector<int>{enter, 'u', up, enter} + tomodule);
    EXPECT_EQ(rowtext(3, 1, 12), "  Psalm 23  ") << screendump();
}

} // namespace
