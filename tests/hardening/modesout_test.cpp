// The modes of today switched on at start (mouse reports, bracketed paste, the title saved) are
// off again on every way out: the end by a key, each signal that ends the program, a stop, the
// fatal message, and the end from the notice of a window too small; a continue switches them
// on again.
#include "ptyrun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace {

struct program {
    const char *name;
    std::vector<std::string> argv;
};

const program programs[] = {
    {"tract", {TRACT_PATH}},
    {"bible", {BIBLE_PATH, "L"}},
};

constexpr int modes[] = {1000, 1006, 2004};

// Whether every mode is as wanted, and the title saved while the program runs (on) or put
// back (off); what differs is told.
::testing::AssertionResult
modesare(const vt::terminal &t, bool on)
{
    for (int m : modes)
        if (t.mode(m) != on)
            return ::testing::AssertionFailure() << "mode " << m << " is " << (on ? "off" : "on");
    if (t.savedtitles() != (on ? 1u : 0u))
        return ::testing::AssertionFailure() << t.savedtitles() << " titles saved";
    if (!on && !t.title().empty())
        return ::testing::AssertionFailure() << "the title " << t.title() << " stayed";
    return ::testing::AssertionSuccess();
}

// The program's end, and whatever it sent on the way.
int
endof(ptyrun &r)
{
    int status = ptyend(r, 10000);
    ptydrain(r);
    return status;
}

TEST(ModesOut, TheEndByAKeyAndBySignals)
{
    for (const program &p : programs)
        for (int sig : {0, SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
            SCOPED_TRACE(std::string(p.name) + " " + (sig ? strsignal(sig) : "E"));
            ptyrun r;
            ASSERT_TRUE(ptystart(r, p.argv, BOOKS_DIR));
            ASSERT_TRUE(ptysettle(r));
            EXPECT_TRUE(modesare(r.screen, true));
            if (sig)
                kill(r.pid, sig);
            else
                ptysend(r, "e");
            int status = endof(r);
            ASSERT_NE(status, -1);
            EXPECT_TRUE(sig ? WIFSIGNALED(status) : WIFEXITED(status)) << status;
            EXPECT_TRUE(modesare(r.screen, false));
        }
}

// Reads the output until the screen shows text, for at most a few seconds.
bool
drainuntil(ptyrun &r, const std::string &text)
{
    for (int i = 0; i < 1000; i++) {
        ptydrain(r);
        if (screentext(r.screen).find(text) != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// Ctrl-Z under a shell with job control, which takes the terminal back; a line typed to the
// shell brings the program back with fg.
TEST(ModesOut, AStopSwitchesThemOffAndAContinueOnAgain)
{
    const char *ready[] = {"Velmaris", "Lukas"};
    int i = 0;
    for (const program &p : programs) {
        SCOPED_TRACE(p.name);
        std::string command = "set -m; " + p.argv[0] + (p.argv.size() > 1 ? " " + p.argv[1] : "") +
                              "; echo gestopt; read line; fg";
        ptyrun r;
        ASSERT_TRUE(ptystart(r, {"/bin/bash", "--norc", "--noprofile", "-i", "-c", command}, BOOKS_DIR));
        ASSERT_TRUE(drainuntil(r, ready[i++]));
        ASSERT_TRUE(drainuntil(r, "")); // what came with the first screen
        EXPECT_TRUE(modesare(r.screen, true));
        ptysend(r, "\x1a");
        ASSERT_TRUE(drainuntil(r, "gestopt"));
        EXPECT_TRUE(modesare(r.screen, false));
        ptysend(r, "\r");
        for (int k = 0; k < 1000 && !r.screen.mode(2004); k++) {
            ptydrain(r);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_TRUE(modesare(r.screen, true));
        ptysend(r, "e");
        ASSERT_NE(endof(r), -1);
        EXPECT_TRUE(modesare(r.screen, false));
    }
}

TEST(ModesOut, TheFatalMessage)
{
    std::filesystem::path empty = std::filesystem::temp_directory_path() / "modesout-nobooks";
    std::filesystem::create_directories(empty);
    ptyrun r;
    ASSERT_TRUE(ptystart(r, {BIBLE_PATH, "L"}, empty.string()));
    int status = endof(r);
    std::filesystem::remove_all(empty);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(screentext(r.screen).find("Fout"), std::string::npos) << screentext(r.screen);
    EXPECT_TRUE(modesare(r.screen, false));
}

TEST(ModesOut, TheEndFromTheNoticeOfAWindowTooSmall)
{
    for (const program &p : programs) {
        SCOPED_TRACE(p.name);
        ptyrun r;
        ASSERT_TRUE(ptystart(r, p.argv, BOOKS_DIR));
        ASSERT_TRUE(ptysettle(r));
        struct winsize small = {20, 70, 0, 0};
        ASSERT_EQ(ioctl(r.master, TIOCSWINSZ, &small), 0); // the program gets SIGWINCH
        ASSERT_TRUE(ptysettle(r));
        EXPECT_NE(screentext(r.screen).find("Venster te klein"), std::string::npos);
        ptysend(r, "e");
        int status = endof(r);
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_TRUE(modesare(r.screen, false));
    }
}

} // namespace
