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

// The search in a real terminal: / opens the box, the list shows the pages, Enter opens one with
// the found word lit, N goes on, Backspace comes back.
TEST(TractInTerminal, SearchTheBookletAndGoBack)
{
    if (!tmuxavailable())
        GTEST_SKIP() << "tmux is not installed";
    term t = termstart("exec " TRACT_PATH, "");
    ASSERT_TRUE(termwait(t, "Velmaris"));
    termkeys(t, {"/"});
    ASSERT_TRUE(termwait(t, "Zoek:"));
    termbytes(t, "bandrecorder");
    termkeys(t, {"Enter"});
    ASSERT_TRUE(termwait(t, "5 bladzijden voor bandrecorder"));
    ASSERT_TRUE(termwait(t, "Bladzijde 13"));
    termkeys(t, {"Down", "Enter"});
    ASSERT_TRUE(termwait(t, "De bandrecordertruc"));
    termscreen s = termcapture(t);
    EXPECT_EQ(s.row(22, 61, 63), " 9 ");
    EXPECT_EQ(s.row(5, 14, 29), "bandrecordertruc");
    EXPECT_EQ(s.at(14, 5).bg, 3); // lit: black on cyan
    EXPECT_EQ(s.at(29, 5).fg, 0);
    EXPECT_EQ(s.at(13, 5).bg, 0);
    termkeys(t, {"n"});
    ASSERT_TRUE(termwait(t, "\u2550 10 \u2550"));
    termkeys(t, {"BSpace", "BSpace"});
    ASSERT_TRUE(termwait(t, "\u2550 1 \u2550"));
    termkeys(t, {"E"});
    ASSERT_EQ(termexit(t), 0);
    termstop(t);
}

} // namespace
