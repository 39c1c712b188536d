// tract in a real terminal: paging, the contents screen, and the end.
#include "tmux.h"

#include <gtest/gtest.h>

namespace {

TEST(TractInTerminal, PageContentsChooseAndEnd)
{
    if (!tmuxavailable())
        GTEST_SKIP() << "tmux is not installed";
    term t = termstart("exec " TRACT_PATH, "");
    ASSERT_TRUE(termwait(t, "Velmaris"));
    termkeys(t, {"Down", "Down"});
    ASSERT_TRUE(termwait(t, "═ 3 ═"));
    termkeys(t, {"i"});
    ASSERT_TRUE(termwait(t, "INHOUDS OPGAVE"));
    termkeys(t, {"Right", "Down"});
    ASSERT_TRUE(termwait(t, " 68    De gebakken Bÿbel"));
    termscreen s = termcapture(t);
    EXPECT_EQ(s.at(42, 4).bg, 7); // the highlight bar
    EXPECT_EQ(s.at(5, 4).bg, 0);
    termkeys(t, {"Enter"});
    ASSERT_TRUE(termwait(t, " 68 ═"));
    termkeys(t, {"Up", "E"});
    ASSERT_EQ(termexit(t), 0);
    s = termcapture(t);
    // The last screen stands a row higher after the closing line end.
    EXPECT_EQ(s.row(21, 60, 64), " 67 ═");
    EXPECT_EQ(s.row(22, 32, 48), "┌───┬───┬───┬───┐");
    EXPECT_EQ(s.row(25), std::string(80, ' '));
    EXPECT_EQ(s.cursorx, 1);
    EXPECT_EQ(s.cursory, 25);
    EXPECT_TRUE(s.cursorshown);
    termstop(t);
}

} // namespace
