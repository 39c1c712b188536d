// The reader over a module in a real terminal: the tests' own Dutch module, its book menu and
// chapter grid, a place kept in the module's own state file across a restart.
#include "tmux.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class ModuleInTerminal : public ::testing::Test {
  protected:
    void SetUp() override
    {
        if (!tmuxavailable())
            GTEST_SKIP() << "tmux is not installed";
    }
};

// The reader over the module, its cache and state in the terminal's scratch folder.
std::string
overmodule()
{
    return "XDG_CACHE_HOME=\"$XDG_STATE_HOME/cache\" SWORD_PATH=" TESTSWORD_DIR
           " exec " BIBLE_PATH " --module SVvijf";
}

bool
rowstarts(const term &t, int row, const std::string &text)
{
    return termwaitfor(t, [&](const termscreen &s) { return s.row(row).rfind(text, 0) == 0; });
}

TEST_F(ModuleInTerminal, BookMenuChapterGridAndAPlaceKept)
{
    term t = termstart(overmodule(), BOOKS_DIR);
    ASSERT_TRUE(termwait(t, "Psalm 1")) << termcapture(t).row(5);
    termkeys(t, {"b"});
    ASSERT_TRUE(termwait(t, "BIJBELBOEKEN"));
    EXPECT_TRUE(rowstarts(t, 4, "║ Lukas"));
    termkeys(t, {"Down", "Enter"});
    ASSERT_TRUE(rowstarts(t, 5, "  Lukas 1"));
    termkeys(t, {"h"});
    ASSERT_TRUE(termwait(t, " 21  22  23  24"));
    termkeys(t, {"1", "5", "Enter"});
    ASSERT_TRUE(rowstarts(t, 3, "  Lukas 15"));
    termkeys(t, {"m", "1", "Escape"});
    ASSERT_TRUE(termwaitfor(t, [](const termscreen &s) { return s.row(3).find("Bladwijzers") == std::string::npos; }));
    termkeys(t, {"e"});
    ASSERT_EQ(termexit(t), 0);
    const std::string kept = slurp(t.dir + "/state/velmaris/bijbel-SVvijf");
    EXPECT_NE(kept.find("merk 1 Luke 15\n"), std::string::npos) << kept;
}

// A book's letter on the command line opens the same book of Debian's KJV, whose Luke is its
// forty-second book, not the second.
TEST_F(ModuleInTerminal, AStartLetterOpensTheSameBookOfTheKJV)
{
    if (!std::filesystem::exists("/usr/share/sword/mods.d/engKJV2006eb.conf"))
        GTEST_SKIP() << "sword-text-kjv is not installed";
    term t = termstart("XDG_CACHE_HOME=\"$XDG_STATE_HOME/cache\" exec " BIBLE_PATH
                       " --module engKJV2006eb L",
                       BOOKS_DIR);
    ASSERT_TRUE(rowstarts(t, 5, "  Luke 1")) << termcapture(t).row(5);
    EXPECT_TRUE(rowstarts(t, 6, " 1 Forasmuch as many have taken in hand"));
    termkeys(t, {"e"});
    ASSERT_EQ(termexit(t), 0);
}

} // namespace
