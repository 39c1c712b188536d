// bible in a real terminal: start, scroll, menus, the end and the missing-file stop.
#include "tmux.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class BibleInTerminal : public ::testing::Test {
  protected:
    void SetUp() override
    {
        if (!tmuxavailable())
            GTEST_SKIP() << "tmux is not installed";
    }
};

TEST_F(BibleInTerminal, StartScrollMenusAndEnd)
{
    term t = termstart("exec " BIBLE_PATH " L", BOOKS_DIR);
    ASSERT_TRUE(termwait(t, "Lukas 1"));
    termscreen s = termcapture(t);
    EXPECT_EQ(s.row(1, 1, 8), "   ↑   ↓");
    EXPECT_EQ(s.at(4, 1).fg, 12);
    EXPECT_EQ(s.at(4, 1).bg, 7);
    EXPECT_FALSE(s.cursorshown);
    termkeys(t, {"PageDown", "Down", "Up", "PageUp"});
    termkeys(t, {"h", "PageDown", "Enter", "PageDown", "Enter"});
    ASSERT_TRUE(termwait(t, "Lukas 24"));
    s = termcapture(t);
    EXPECT_EQ(s.row(3, 1, 10), "  Lukas 24");
    EXPECT_EQ(s.at(3, 3).bg, 7);
    termkeys(t, {"Escape"});
    ASSERT_EQ(termexit(t), 0);
    s = termcapture(t);
    EXPECT_EQ(s.row(1, 1, 8), "   ↑   ↓");
    EXPECT_EQ(s.cursorx, 1);
    EXPECT_TRUE(s.cursorshown);
    termstop(t);
}

TEST_F(BibleInTerminal, MissingBookFileStops)
{
    term t = termstart("", "");
    termstop(t);
    std::filesystem::create_directories(t.dir);
    for (const char *f : {"PSALMEN", "LUKAS"})
        std::filesystem::copy_file(std::string(BOOKS_DIR) + "/" + f, t.dir + "/" + f);
    term run = termstart("cp " + t.dir + "/* . && exec " BIBLE_PATH, "");
    ASSERT_TRUE(termwait(run, "Psalm 1"));
    termkeys(run, {"b", "Down", "Down", "Down", "Enter"});
    ASSERT_EQ(termexit(run), 1);
    termscreen s = termcapture(run);
    EXPECT_EQ(s.row(24, 1, 56), "Fout: Bijbelboek HANDELIN.GEN niet aanwezig in huidige d");
    EXPECT_TRUE(s.cursorshown);
    termstop(run);
    std::filesystem::remove_all(t.dir);
}

} // namespace
