// The console in a real terminal: colours, glyphs, the screen left after the end, and the
// terminal put back after the end, after signals and when it goes away.
#include "tmux.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>
#include <unistd.h>

namespace {

// Runs tract under a shell that records the terminal modes before and after it.
term
starttract(const std::string &termtype = "tmux-256color")
{
    return termstart("stty -g > before; sh -c 'echo $$ > pid; exec " TRACT_PATH "';"
                     " echo $? > status; stty -g > after; sleep 60",
                     "", 80, 25, termtype);
}

class Console : public ::testing::Test {
  protected:
    void SetUp() override
    {
        if (!tmuxavailable())
            GTEST_SKIP() << "tmux is not installed";
    }
};

TEST_F(Console, ColoursAndGlyphsOnSixteenAndEightColourTerminals)
{
    for (const char *type : {"tmux-256color", "screen"}) {
        term t = termstart(TRACT_PATH, "", 80, 25, type);
        ASSERT_TRUE(termwait(t, "Velmaris")) << type;
        termscreen s = termcapture(t);
        EXPECT_EQ(s.row(3, 7, 9), "╔══") << type;
        EXPECT_EQ(s.at(7, 3).fg, 11) << type; // bright colours come as bold on 8 colours
        EXPECT_EQ(s.at(7, 3).bg, 4) << type;
        EXPECT_EQ(s.row(24, 32, 48), "│ ↓ │ ↑ │ I │ E │") << type;
        EXPECT_EQ(s.at(33, 24).fg, 0) << type;
        EXPECT_EQ(s.at(33, 24).bg, 7) << type;
        EXPECT_FALSE(s.cursorshown) << type;
        termstop(t);
    }
}

// A terminal that scrolls as soon as its bottom-right cell is written (auto margins without
// the delayed wrap) still gets that cell: the red of tract's screen reaches the corner.
TEST_F(Console, TheBottomRightCellWhereWritingItWouldScroll)
{
    term t = termstart(TRACT_PATH, "", 80, 25, "ansi");
    ASSERT_TRUE(termwait(t, "Velmaris"));
    EXPECT_TRUE(termwaitfor(t, [](const termscreen &s) { return s.at(80, 25).bg == 4; }))
        << "bottom-right background " << termcapture(t).at(80, 25).bg;
    EXPECT_EQ(termcapture(t).row(3, 7, 9), "╔══");
    termstop(t);
}

TEST_F(Console, LastScreenStaysAndTheTerminalIsSaneAfterTheEnd)
{
    term t = starttract();
    ASSERT_TRUE(termwait(t, "Velmaris"));
    termkeys(t, {"Down", "e"});
    EXPECT_EQ(waitfile(t.dir + "/status"), "0\n");
    ASSERT_FALSE(waitfile(t.dir + "/after").empty());
    termscreen s = termcapture(t);
    // One line end after the last screen: it stands a row higher, the prompt's row is free.
    EXPECT_EQ(s.row(21, 60, 64), "═ 2 ═");
    EXPECT_EQ(s.row(23, 32, 48), "│ ↓ │ ↑ │ I │ E │");
    EXPECT_EQ(s.row(24, 32, 48), "└───┴───┴───┴───┘");
    EXPECT_EQ(s.row(25), std::string(80, ' '));
    EXPECT_EQ(s.cursorx, 1);
    EXPECT_EQ(s.cursory, 25);
    EXPECT_TRUE(s.cursorshown);
    EXPECT_EQ(slurp(t.dir + "/before"), slurp(t.dir + "/after"));
    termstop(t);
}

TEST_F(Console, SignalsLeaveTheTerminalSane)
{
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
        term t = starttract();
        ASSERT_TRUE(termwait(t, "Velmaris"));
        int pid = std::stoi(waitfile(t.dir + "/pid"));
        kill(pid, sig);
        EXPECT_EQ(waitfile(t.dir + "/status"), std::to_string(128 + sig) + "\n") << sig;
        ASSERT_FALSE(waitfile(t.dir + "/after").empty()) << sig;
        EXPECT_EQ(slurp(t.dir + "/before"), slurp(t.dir + "/after")) << sig;
        EXPECT_TRUE(termcapture(t).cursorshown) << sig;
        termstop(t);
    }
}

TEST_F(Console, SuspendAndResumeFromAShellWithJobControl)
{
    term t = termstart("PS1='$ ' exec bash --norc --noprofile -i", "");
    ASSERT_TRUE(termwait(t, "$"));
    termbytes(t, "echo $$ > pid; " TRACT_PATH "\r");
    ASSERT_TRUE(termwait(t, "Velmaris"));
    termkeys(t, {"Down"});
    ASSERT_TRUE(termwait(t, "═ 2 ═"));
    termkeys(t, {"C-z"});
    ASSERT_TRUE(termwait(t, "Stopped"));
    EXPECT_TRUE(termcapture(t).cursorshown);
    // The shell writes over the screen; only once the page number has gone with it can its
    // coming back show the program's repaint.
    termbytes(t, "clear; echo drawn over\r");
    ASSERT_TRUE(termwaitfor(t, [](const termscreen &sc) {
        std::string all;
        for (int r = 1; r <= 25; r++)
            all += sc.row(r) + "\n";
        return all.find("drawn over") != std::string::npos &&
               all.find("═ 2 ═") == std::string::npos;
    }));
    termbytes(t, "fg\r");
    ASSERT_TRUE(termwait(t, "═ 2 ═"));
    termscreen s = termcapture(t);
    EXPECT_EQ(s.row(3, 7, 9), "╔══");
    EXPECT_EQ(s.row(24, 32, 48), "│ ↓ │ ↑ │ I │ E │");
    for (int r = 1; r <= 25; r++)
        EXPECT_EQ(s.row(r).find("drawn over"), std::string::npos) << "row " << r;
    EXPECT_FALSE(s.cursorshown);
    termkeys(t, {"Down"});
    EXPECT_TRUE(termwait(t, "═ 3 ═"));
    termkeys(t, {"e"});
    termstop(t);
}

// Under an interactive shell with job control, a resize is only a resize (the program reads
// its keys on), each of two stops hands the shell a cursor it can see, and so does the end.
TEST_F(Console, BibleResizedAndStoppedTwiceUnderAShellWithJobControl)
{
    term t = termstart("PS1='$ ' exec bash --norc --noprofile -i", BOOKS_DIR);
    ASSERT_TRUE(termwait(t, "$"));
    termbytes(t, "set -m; " BIBLE_PATH " L\r");
    ASSERT_TRUE(termwait(t, "LUKAS"));
    termresize(t, 100, 30);
    termbytes(t, "/joh 3:16\r"); // the search box goes there, if the program still runs
    ASSERT_TRUE(termwait(t, "Want alzo lief")) << "the resize stopped the program";
    for (int stop = 1; stop <= 2; stop++) {
        termkeys(t, {"C-z"});
        ASSERT_TRUE(termwait(t, "Stopped")) << "stop " << stop;
        EXPECT_TRUE(termcapture(t).cursorshown) << "stop " << stop;
        // Cleared first, so that the verse can only come back with the program's repaint.
        termbytes(t, "clear; fg\r");
        ASSERT_TRUE(termwait(t, "Want alzo lief")) << "stop " << stop;
        EXPECT_FALSE(termcapture(t).cursorshown) << "stop " << stop;
    }
    termresize(t, 80, 25);
    termbytes(t, "/rom 8:28\r");
    ASSERT_TRUE(termwait(t, "En wij weten")) << "the second resize stopped the program";
    termkeys(t, {"e"});
    // The shell's prompt below the last screen: keys typed before it would go to the program.
    ASSERT_TRUE(termwaitfor(t, [](const termscreen &sc) { return sc.row(25).rfind("$", 0) == 0; }));
    termbytes(t, "echo ended $?\r");
    ASSERT_TRUE(termwait(t, "ended 0"));
    EXPECT_TRUE(termcapture(t).cursorshown);
    termstop(t);
}

TEST_F(Console, ClosedTerminalEndsTheProgram)
{
    term t = starttract();
    ASSERT_TRUE(termwait(t, "Velmaris"));
    int pid = std::stoi(waitfile(t.dir + "/pid"));
    tmuxcmd(t, "kill-server");
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (kill(pid, 0) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_NE(kill(pid, 0), 0) << "the program still runs after its terminal went away";
    termstop(t);
}

TEST_F(Console, SmallTerminalShowsANoticeUntilItIsLargeEnough)
{
    term t = termstart(TRACT_PATH, "", 60, 20);
    ASSERT_TRUE(termwait(t, "Venster te klein"));
    termresize(t, 100, 30);
    ASSERT_TRUE(termwait(t, "Velmaris"));
    termscreen s = termcapture(t);
    EXPECT_EQ(s.row(5, 17, 19), "╔══"); // the screen stands in the middle: 2 rows, 10 columns in
    EXPECT_EQ(s.row(3, 1, 100), std::string(100, ' '));
    termstop(t);
}

TEST_F(Console, WithoutATerminalAMessageAndStatusOne)
{
    std::string cmd = std::string(TRACT_PATH) + " < /dev/null > /dev/null 2> /tmp/e2e_noterm_" +
                      std::to_string(getpid());
    int status = system(cmd.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::string err = slurp("/tmp/e2e_noterm_" + std::to_string(getpid()));
    EXPECT_NE(err.find("terminal"), std::string::npos);
    std::remove(("/tmp/e2e_noterm_" + std::to_string(getpid())).c_str());
}

} // namespace
