// bible in a real terminal: start, scroll, menus, the end and the missing-file stop.
#include "tmux.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class BibleInTerminal : public ::testing::Test {
  protected:
    void SetUp() override
    {
        if (!tmuxavailable())
            GTEST_SKIP() << "tmux is not installed";
    }
};

// The text of the screen's rows, one line each.
std::string
textof(const termscreen &s)
{
    std::string all;
    for (int r = 1; r <= 25; r++)
        all += s.row(r) + "\n";
    return all;
}

// Whether the pane of now shows the pane of before moved up by n rows: pane rows 2..25-n of now
// are rows 2+n..25 of before.
bool
movedup(const termscreen &now, const termscreen &before, int n)
{
    for (int r = 2; r + n <= 25; r++)
        if (now.row(r) != before.row(r + n))
            return false;
    return true;
}

// Waits until the screen shows the same text as before; what it shows then.
std::string
waitsame(const term &t, const termscreen &before)
{
    termwaitfor(t, [&](const termscreen &s) { return textof(s) == textof(before); });
    return textof(termcapture(t));
}

TEST_F(BibleInTerminal, StartScrollMenusAndEnd)
{
    term t = termstart("exec " BIBLE_PATH " L", BOOKS_DIR);
    ASSERT_TRUE(termwait(t, "Lukas 1"));
    termscreen start = termcapture(t);
    EXPECT_EQ(start.row(1, 1, 8), "   ↑   ↓");
    EXPECT_EQ(start.at(4, 1).fg, 12);
    EXPECT_EQ(start.at(4, 1).bg, 7);
    EXPECT_FALSE(start.cursorshown);

    // PgDn keeps one line: the bottom line comes to the top.
    termkeys(t, {"PageDown"});
    EXPECT_TRUE(termwaitfor(t, [&](const termscreen &s) { return movedup(s, start, 23); }))
        << textof(termcapture(t));
    termscreen paged = termcapture(t);
    EXPECT_NE(paged.row(3), start.row(3));
    termkeys(t, {"Down"});
    EXPECT_TRUE(termwaitfor(t, [&](const termscreen &s) { return movedup(s, paged, 1); }))
        << textof(termcapture(t));
    termkeys(t, {"Up"});
    EXPECT_EQ(waitsame(t, paged), textof(paged)) << "Up after Down";
    termkeys(t, {"PageUp"});
    EXPECT_EQ(waitsame(t, start), textof(start)) << "PgUp after PgDn";

    termkeys(t, {"h", "PageDown", "Enter", "PageDown", "Enter"});
    ASSERT_TRUE(termwait(t, "Lukas 24"));
    termscreen s = termcapture(t);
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
}

TEST_F(BibleInTerminal, MissingBookFileStops)
{
    // In the terminal's own folder, with only the first two books.
    term t = termstart("cp " BOOKS_DIR "/PSALMEN " BOOKS_DIR "/LUKAS . && exec " BIBLE_PATH, "");
    ASSERT_TRUE(termwait(t, "Psalm 1"));
    termkeys(t, {"b", "Down", "Down", "Down", "Enter"});
    ASSERT_EQ(termexit(t), 1);
    termscreen s = termcapture(t);
    EXPECT_EQ(s.row(24, 1, 56), "Fout: Bijbelboek HANDELIN.GEN niet aanwezig in huidige d");
    EXPECT_TRUE(s.cursorshown);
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
    EXPECT_EQ(waitsame(t, before), textof(before)) << "after the guide";

    termkeys(t, {"i"});
    ASSERT_TRUE(termwait(t, "pagina 1 van 3"));
    termkeys(t, {"PageDown", "PageDown"});
    ASSERT_TRUE(termwait(t, "pagina 3 van 3"));
    termkeys(t, {"PageUp"});
    ASSERT_TRUE(termwait(t, "pagina 2 van 3"));
    termkeys(t, {"Escape"});
    EXPECT_EQ(waitsame(t, before), textof(before)) << "after the info pages";
    termkeys(t, {"e"});
    EXPECT_EQ(termexit(t), 0);
}

} // namespace

namespace {

std::string
paneflags(const term &t, const std::string &format)
{
    std::string s = tmuxcmd(t, "display -p -t e2e '" + format + "'");
    return s.substr(0, s.find('\n'));
}

// In tmux, in a window larger than the screen: the screen stands in the middle, the mouse
// modes and the title are on while the program runs and off again after it, the wheel's
// report is read relative to the screen, and a paste marked as one goes into the search box
// as text.
TEST_F(BibleInTerminal, TheMouseAPasteAndTheTitleInTmux)
{
    term t = termstart("exec " BIBLE_PATH " L", BOOKS_DIR, 100, 30);
    const int top = 2, left = 10; // (30 - 25) / 2 and (100 - 80) / 2
    ASSERT_TRUE(termwaitfor(t, [&](const termscreen &s) {
        return s.row(top + 1, left + 1, left + 8) == "   \u2191   \u2193";
    }));
    EXPECT_EQ(paneflags(t, "#{mouse_standard_flag}#{mouse_sgr_flag}"), "11");
    EXPECT_TRUE(termwaitfor(t, [&](const termscreen &) {
        return paneflags(t, "#{pane_title}") == "bijbel - Lukas";
    })) << paneflags(t, "#{pane_title}");
    termscreen before = termcapture(t);
    // A turn of the wheel towards the reader, over the screen's cell 40,14: three rows on.
    termbytes(t, "\x1b[<65;" + std::to_string(left + 40) + ";" + std::to_string(top + 14) + "M");
    EXPECT_TRUE(termwaitfor(t, [&](const termscreen &s) {
        return s.row(top + 2, left + 1, left + 80) == before.row(top + 5, left + 1, left + 80);
    })) << "the wheel did not scroll three rows";

    termkeys(t, {"z"});
    ASSERT_TRUE(termwait(t, "Zoek:"));
    tmuxcmd(t, "set-buffer -b plak 'zeide\nzache\xc3\xbcs'");
    tmuxcmd(t, "paste-buffer -p -b plak -t e2e");
    EXPECT_TRUE(termwait(t, "Zoek: zeide zache\u00fcs")) << "the paste is not in the field";
    EXPECT_FALSE(termwait(t, "treffers", 300)) << "the paste was searched before Enter";
    termkeys(t, {"Enter"});
    EXPECT_TRUE(termwait(t, "2 treffers voor zeide zache\u00fcs"));
    auto inbox = [](const termscreen &s) {
        return textof(s).find("treffers voor") != std::string::npos ||
               textof(s).find("Zoek:") != std::string::npos;
    };
    for (int i = 0; i < 3 && inbox(termcapture(t)); i++) { // out of the list and the box
        termkeys(t, {"Escape"});
        termwaitfor(t, [&](const termscreen &s) { return !inbox(s); }, 1000);
    }
    termkeys(t, {"q"});
    EXPECT_EQ(termexit(t), 0);
    EXPECT_EQ(paneflags(t, "#{mouse_standard_flag}#{mouse_sgr_flag}"), "00");
    EXPECT_NE(paneflags(t, "#{pane_title}").rfind("bijbel", 0), 0u) << "the title stayed";
    termstop(t);
}

} // namespace
