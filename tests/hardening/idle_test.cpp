// While a program waits for a key it uses no processor time: on every screen of both programs,
// after a resize and after an escape sequence that broke off. The time is read from
// /proc/PID/stat (user and system clock ticks) twice, two seconds apart, from the moment the
// program is seen asleep.
#include "faultrun.h"
#include "tmux.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Idle : public ::testing::Test {
  protected:
    void SetUp() override
    {
        if (!tmuxavailable())
            GTEST_SKIP() << "tmux is not installed";
    }

    void start(const std::string &command)
    {
        folder.copybooks();
        t = startrecorded(command, folder);
        pid = recordedpid(folder);
        ASSERT_GT(pid, 0);
    }

    // Sends keys, waits until the screen shows a text and measures the processor time.
    void measure(const char *where, const std::vector<std::string> &keys, const char *shows)
    {
        SCOPED_TRACE(where);
        termkeys(t, keys);
        ASSERT_TRUE(termwait(t, shows));
        long used = idleticks(pid);
        EXPECT_NE(used, -1) << "the program has gone";
        EXPECT_NE(used, -2) << "the program never went to sleep";
        EXPECT_LE(used, idletolerance)
            << used << " clock ticks in " << idlems << " ms while waiting for a key";
    }

    // Esc as a key of its own: the next key must not follow it at once, or the two are taken
    // for Alt and that key.
    void escape(const char *gone)
    {
        termkeys(t, {"Escape"});
        ASSERT_TRUE(termwaitfor(t, [&](const termscreen &s) {
            for (int r = 1; r <= 25; r++)
                if (s.row(r).find(gone) != std::string::npos)
                    return false;
            return true;
        }));
    }

    // A resize through a size too small, so that the program paints its screen anew.
    void resize()
    {
        termresize(t, 60, 20);
        ASSERT_TRUE(termwait(t, "Venster te klein"));
        termresize(t, 80, 25);
    }

    void end(const std::string &key)
    {
        termkeys(t, {key});
        EXPECT_EQ(recordedstatus(folder), 0);
        EXPECT_TRUE(modeskept(folder));
    }

    void TearDown() override
    {
        if (!t.socket.empty())
            termstop(t);
    }

    scratchfolder folder;
    term t;
    int pid = -1;
};

TEST_F(Idle, BibleWaitsWithoutUsingTheProcessor)
{
    start("exec " BIBLE_PATH " L");
    measure("main screen", {}, "Lukas 1");
    measure("book menu", {"b"}, "Handelingen");
    escape("Handelingen");
    measure("chapter menu", {"h"}, "meer");
    measure("second chapter list", {"PageDown", "Enter"}, "...");
    escape("...");
    measure("guide", {"g"}, "GIDS door het NIEUWE TESTAMENT");
    measure("info pages", {"v", "i"}, "PgDn   Verlaten");
    measure("main screen again", {"v"}, "Lukas 1");
    resize();
    measure("after a resize", {}, "Lukas 1");
    termbytes(t, "\033[");
    measure("after a broken-off escape sequence", {}, "Lukas 1");
    end("e");
}

TEST_F(Idle, TractWaitsWithoutUsingTheProcessor)
{
    start("exec " TRACT_PATH);
    measure("reader", {}, "Velmaris");
    measure("contents", {"i"}, "INHOUDS OPGAVE");
    escape("INHOUDS OPGAVE");
    resize();
    measure("after a resize", {}, "Velmaris");
    termbytes(t, "\033O");
    measure("after a broken-off escape sequence", {}, "Velmaris");
    end("e");
}

} // namespace
