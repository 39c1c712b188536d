// bible in a real terminal: start, scroll, menus, the end and the missing-file stop.
#include "tmux.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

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
    // The last screen stands a row higher after the closing line end.
    EXPECT_EQ(s.row(2, 1, 10), "  Lukas 24");
    EXPECT_EQ(s.row(25), std::string(80, ' '));
    EXPECT_EQ(s.cursorx, 1);
    EXPECT_EQ(s.cursory, 25);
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

namespace {

// Waits until the screen shows the same text as before, row by row; the rows that differ.
std::string
waitsame(const term &t, const termscreen &before)
{
    std::string diff;
    for (int tries = 0; tries < 100; tries++) {
        termscreen s = termcapture(t);
        diff.clear();
        for (int r = 1; r <= 25; r++)
            if (s.row(r) != before.row(r))
                diff += "row " + std::to_string(r) + ": " + s.row(r) + "\n";
        if (diff.empty())
            break;
        usleep(20000);
    }
    return diff;
}

TEST_F(BibleInTerminal, BooksChaptersGuideAndInfo)
{
    term t = termstart("exec " BIBLE_PATH " h", BOOKS_DIR);
    ASSERT_TRUE(termwait(t, "Handelingen 1"));
    termkeys(t, {"h", "PageDown", "Enter", "PageDown", "Enter"}); // "meer", then "28"
    ASSERT_TRUE(termwait(t, "Handelingen 28"));
    EXPECT_EQ(termcapture(t).row(3, 1, 16), "  Handelingen 28");
    termkeys(t, {"b", "Enter"}); // Psalmen, from its first line
    ASSERT_TRUE(termwait(t, "HET BOEK DER PSALMEN"));
    termkeys(t, {"b", "Down", "Down", "Down", "Enter"}); // and back to Handelingen
    ASSERT_TRUE(termwait(t, "DE HANDELINGEN"));
    termscreen before = termcapture(t);

    termkeys(t, {"g"});
    ASSERT_TRUE(termwait(t, "GIDS door het NIEUWE TESTAMENT"));
    for (int i = 0; i < 16; i++)
        termkeys(t, {"Down"});
    ASSERT_TRUE(termwait(t, "(14)  Openbaring 22:17"));
    termscreen s = termcapture(t);
    EXPECT_EQ(s.at(24, 10).bg, 4); // the red box
    EXPECT_EQ(s.at(24, 10).fg, 15);
    for (int i = 0; i < 14; i++)
        termkeys(t, {"Up"});
    ASSERT_TRUE(termwait(t, "GIDS door het NIEUWE TESTAMENT"));
    termkeys(t, {"v"});
    EXPECT_EQ(waitsame(t, before), "") << "after the guide";

    termkeys(t, {"i"});
    ASSERT_TRUE(termwait(t, "pagina 1 van 3"));
    termkeys(t, {"PageDown", "PageDown"});
    ASSERT_TRUE(termwait(t, "pagina 3 van 3"));
    termkeys(t, {"PageUp"});
    ASSERT_TRUE(termwait(t, "pagina 2 van 3"));
    termkeys(t, {"Escape"});
    EXPECT_EQ(waitsame(t, before), "") << "after the info pages";
    termkeys(t, {"e"});
    EXPECT_EQ(termexit(t), 0);
    termstop(t);
}

} // namespace
