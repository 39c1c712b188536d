// The programs on a terminal that does not keep up, on a pseudo-terminal of the test's own:
// output into a terminal file left non-blocking and read a few bytes at a time arrives whole;
// an ending signal ends the program while the terminal reads nothing, with the modes put
// back, the restore bytes whole however long; and keys typed ahead are all acted on, with one
// update for the lot.
#include "ptyrun.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

const std::string down = "\033[B", up = "\033[A", pgdn = "\033[6~", pgup = "\033[5~";

struct program {
    const char *name;
    std::vector<std::string> argv;
    std::vector<std::string> keys; // keys that each change much of the screen
};

const program programs[] = {
    {"tract", {TRACT_PATH}, std::vector<std::string>(60, down)},
    {"bible", {BIBLE_PATH, "L"}, std::vector<std::string>(60, pgdn)},
};

std::string
joined(const std::vector<std::string> &keys)
{
    std::string s;
    for (const std::string &k : keys)
        s += k;
    return s;
}

// Sends the keys one by one, each once the program has taken the one before, for as long as
// the program keeps taking them; the rest all at once. With its output not read, the program
// soon has more to send than the terminal holds.
void
sendpaced(ptyrun &r, const std::vector<std::string> &keys)
{
    size_t i = 0;
    for (; i < keys.size(); i++) {
        long long before = ptyreadbytes(r);
        ptysend(r, keys[i]);
        if (!ptytaken(r, before, keys[i].size(), 300))
            break;
    }
    std::string rest;
    for (i++; i < keys.size(); i++)
        rest += keys[i];
    ptysend(r, rest);
}

// The screen the keys lead to, from a run whose output is read as it comes.
bool
reference(const program &p, const std::string &keys, ptyrun &r)
{
    if (!ptystart(r, p.argv, BOOKS_DIR) || !ptysettle(r))
        return false;
    ptysend(r, keys);
    return ptysettle(r);
}

TEST(Terminalio, ANonBlockingTerminalReadSlowlyGetsEveryByte)
{
    for (const program &p : programs) {
        SCOPED_TRACE(p.name);
        ptyrun ref;
        ASSERT_TRUE(reference(p, joined(p.keys), ref));
        ptyrun slow;
        ASSERT_TRUE(ptystart(slow, p.argv, BOOKS_DIR, true));
        ASSERT_TRUE(ptysettle(slow));
        sendpaced(slow, p.keys);
        ASSERT_TRUE(ptysettle(slow, 60000, 7)) << "the program did not come to rest";
        int row = 0;
        EXPECT_TRUE(samecells(slow.screen, ref.screen, &row))
            << "row " << row << " differs; the terminal shows\n"
            << screentext(slow.screen) << "where it should show\n" << screentext(ref.screen);
    }
}

TEST(Terminalio, AnEndingSignalEndsTheProgramWhileTheTerminalReadsNothing)
{
    for (int sig : {SIGTERM, SIGINT})
        for (const program &p : programs) {
            SCOPED_TRACE(std::string(p.name) + " " + strsignal(sig));
            ptyrun r;
            ASSERT_TRUE(ptystart(r, p.argv, BOOKS_DIR));
            ASSERT_TRUE(ptysettle(r));
            // The terminal full and not read: the keys' update waits for it, and the restore
            // bytes cannot go out either.
            ptyfill(r);
            ptysend(r, joined(std::vector<std::string>(p.keys.begin(), p.keys.begin() + 3)));
            ptyfill(r);
            kill(r.pid, sig);
            int status = ptyend(r, 10000);
            ASSERT_NE(status, -1) << "the program still runs 10 s after the signal";
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << "status " << status;
            struct termios now = ptymodes(r);
            EXPECT_EQ(now.c_lflag, r.before.c_lflag) << "the modes were not put back";
            EXPECT_EQ(now.c_iflag, r.before.c_iflag);
            EXPECT_EQ(now.c_oflag, r.before.c_oflag);
            EXPECT_EQ(fcntl(r.slave, F_GETFL) & O_NONBLOCK, 0)
                << "the terminal's file was left non-blocking";
        }
}

TEST(Terminalio, KeysTypedAheadAreAllActedOnWithOneUpdate)
{
    // Far more key bytes than one read takes, most reads' worth moving the page or the text,
    // and no more than the terminal's input queue holds, so that the program finds them all
    // there at once.
    std::string there = joined(std::vector<std::string>(50, down));
    std::string back = joined(std::vector<std::string>(50, up));
    std::string forward = joined(std::vector<std::string>(50, pgdn));
    std::string backward = joined(std::vector<std::string>(50, pgup));
    std::string typed[2];
    for (int i = 0; i < 13; i++)
        typed[0] += there + back;
    for (int i = 0; i < 9; i++)
        typed[1] += forward + backward;
    typed[0] += there;
    typed[1] += forward;
    for (size_t i = 0; i < std::size(programs); i++) {
        const program &p = programs[i];
        SCOPED_TRACE(p.name);
        const std::string &keys = typed[i];
        ptyrun ref;
        ASSERT_TRUE(reference(p, keys, ref));
        ptyrun r;
        ASSERT_TRUE(ptystart(r, p.argv, BOOKS_DIR));
        ASSERT_TRUE(ptysettle(r));
        size_t firstscreen = r.received;
        kill(r.pid, SIGSTOP);
        ptysend(r, keys);
        ASSERT_TRUE(ptyqueued(r, keys.size()));
        kill(r.pid, SIGCONT);
        ASSERT_TRUE(ptysettle(r));
        int row = 0;
        EXPECT_TRUE(samecells(r.screen, ref.screen, &row))
            << "row " << row << " differs; the terminal shows\n" << screentext(r.screen);
        // The continue repaints the terminal whole; that and the keys' changes come as one
        // update, as large as the repaint Ctrl-L asks for.
        size_t sent = r.received - firstscreen;
        ptysend(r, "\x0c");
        ASSERT_TRUE(ptysettle(r));
        size_t repaint = r.received - firstscreen - sent;
        EXPECT_LE(sent, repaint + repaint / 10)
            << sent << " bytes for the keys typed ahead, " << repaint << " for a repaint";
    }
}

// A terminal whose attribute reset is long (here 163 bytes, as some terminals' descriptions
// have it): the bytes that put the terminal back at a signal are sent whole, the cursor shown
// again after them.
TEST(Terminalio, ALongRestoreIsSentWhole)
{
    std::string dir = (std::filesystem::temp_directory_path() / "terminfoXXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    std::string sgr0 = "\\E(B\\E[m";
    for (int i = 0; i < 40; i++)
        sgr0 += "\\E[0m";
    std::string make = "infocmp -x xterm-256color | sed 's/sgr0=[^,]*,/sgr0=" + sgr0 +
                       ",/' > " + dir + "/src && tic -x -o " + dir + " " + dir + "/src";
    bool made = std::system(make.c_str()) == 0;
    for (const program &p : programs) {
        SCOPED_TRACE(p.name);
        if (!made)
            break;
        ptyrun r;
        ASSERT_TRUE(ptystart(r, p.argv, BOOKS_DIR, false, dir));
        ASSERT_TRUE(ptysettle(r));
        ASSERT_FALSE(r.screen.cursorvisible());
        kill(r.pid, SIGTERM);
        int status = ptyend(r, 10000);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "status " << status;
        ptydrain(r);
        EXPECT_TRUE(r.screen.cursorvisible()) << "the cursor stays hidden";
        EXPECT_EQ(r.screen.cursorrow(), 24);
        EXPECT_EQ(r.screen.cursorcol(), 0);
    }
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(made) << "no terminal description could be made (infocmp and tic)";
}

} // namespace
