// Faults around the state file: a writer killed at any moment leaves the old file or the new
// one, never a torn one; in a real terminal, bible killed while it writes, a state folder that
// is read-only and a file system that is full. Those end with the notice, the exit status as
// ever and the terminal's modes kept.
#include "faultrun.h"
#include "keep.h"
#include "ptyrun.h"
#include "tmux.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <fcntl.h>
#include <fstream>
#include <sys/file.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <vector>
#include <unistd.h>

namespace {

const std::string bible = BIBLE_PATH;
const std::string unwritable = "Uw leesplaats kon niet bewaard worden in";

// A state text of many lines, so that writing it takes a while.
std::string
statetext(char variant)
{
    std::string s = keepheader("bijbel");
    for (int i = 0; i < 2000; i++)
        s += std::string("terug Lukas ") + variant + ":" + std::to_string(i % 50 + 1) + "\n";
    return s;
}

// Starts a writer that replaces the file with a and b by turns, and ends it by sig at a random
// moment in its writing, not a wait for anything.
void
endwriter(const std::string &a, const std::string &b, int sig, std::mt19937 &rng)
{
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        for (int i = 0;; i++)
            keepwrite(i % 2 ? a : b);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 3000));
    kill(pid, sig);
    waitpid(pid, nullptr, 0);
}

TEST(StateFaults, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewFile)
{
    scratchfolder folder;
    setenv("XDG_STATE_HOME", folder.path().c_str(), 1);
    unsetenv("VELMARIS_STATE");
    keepon("bijbel");
    const std::string a = statetext('1'), b = statetext('2');
    ASSERT_TRUE(keepwrite(a));
    const std::string path = folder.file("velmaris/bijbel");
    std::mt19937 rng(4711);
    int newseen = 0;
    for (int round = 0; round < 200; round++) {
        endwriter(a, b, SIGKILL, rng);
        const std::string now = slurp(path);
        ASSERT_TRUE(now == a || now == b) << "round " << round << ": a torn file of "
                                          << now.size() << " bytes";
        newseen += now == b;
    }
    EXPECT_GT(newseen, 0) << "the writer never got a file written: the test tested nothing";
    keepoff();
    unsetenv("XDG_STATE_HOME");
}

// The names in the state folder, sorted.
std::vector<std::string>
namesin(const std::string &folder)
{
    std::vector<std::string> names;
    for (const auto &e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A writer ended by SIGTERM, SIGINT or SIGHUP at any moment finishes the write it is in: the
// file is whole and no temporary file stays; after SIGKILL the next write takes its place.
TEST(StateFaults, ACaughtSignalLetsTheWriteFinishAndAKillLeavesNothingForLong)
{
    scratchfolder folder;
    setenv("XDG_STATE_HOME", folder.path().c_str(), 1);
    unsetenv("VELMARIS_STATE");
    keepon("bijbel");
    const std::string a = statetext('1'), b = statetext('2');
    ASSERT_TRUE(keepwrite(a));
    const std::string path = folder.file("velmaris/bijbel");
    std::mt19937 rng(1958);
    const int signals[] = {SIGTERM, SIGINT, SIGHUP, SIGKILL};
    for (int round = 0; round < 120; round++) {
        int sig = signals[round % 4];
        endwriter(a, b, sig, rng);
        const std::string now = slurp(path);
        ASSERT_TRUE(now == a || now == b) << strsignal(sig) << ": a torn file";
        if (sig == SIGKILL) { // what the kill left goes with the next write
            ASSERT_TRUE(keepwrite(now));
        }
        ASSERT_EQ(namesin(folder.file("velmaris")), std::vector<std::string>{"bijbel"})
            << strsignal(sig) << " in round " << round << " left a temporary file";
    }
    keepoff();
    unsetenv("XDG_STATE_HOME");
}

// Whether the process waits in flock now.
bool
inflock(pid_t pid)
{
    std::ifstream f("/proc/" + std::to_string(pid) + "/syscall");
    long call = -1;
    return f >> call && call == SYS_flock;
}

// A key that comes while the key wait writes the held-back state (here kept waiting by another
// run's lock on the folder) is taken once the write is done, rather than left read but unseen
// while the program waits for another.
TEST(StateFaults, AKeyThatComesWhileAHeldWriteWaitsIsTaken)
{
    scratchfolder folder;
    const std::string state = folder.file("state/velmaris");
    std::filesystem::create_directories(state);
    chmod(state.c_str(), 0700);
    ptyrun r;
    ASSERT_TRUE(ptystart(r, {"/usr/bin/env", "VELMARIS_STATE=on", "XDG_STATE_HOME=" +
                             folder.file("state"), bible, "L"}, BOOKS_DIR));
    ASSERT_TRUE(ptysettle(r));
    // The first PgDn is written at once; the next, right after, is held back for the key wait.
    ptysend(r, "\x1b[6~");
    for (int tries = 0; !std::filesystem::exists(state + "/bijbel"); tries++) {
        ASSERT_LT(tries, 5000) << "the first PgDn wrote nothing";
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    int lock = open(state.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    ptysend(r, "\x1b[6~");
    for (int tries = 0; !inflock(r.pid); tries++) {
        ASSERT_LT(tries, 1500) << "the write did not wait for the lock";
        ptydrain(r);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ptysend(r, "e");
    EXPECT_TRUE(ptyqueued(r, 1));
    flock(lock, LOCK_UN);
    close(lock);
    EXPECT_NE(ptyend(r, 20000), -1) << "the E that came during the write was not taken\n"
                                    << screentext(r.screen);
}

// Readers in several windows at once, each replacing a bookmark of the file's and clearing
// another while the others do the same and page on: every change is in the file at the end.
TEST(StateFaults, SeveralWindowsAtOnceLoseNoBookmark)
{
    const char letters[] = "PLJHR";
    const char *const books[] = {"Psalm ", "Lukas ", "Johannes ", "Handelingen ", "Romeinen "};
    const std::string pgdn = "\x1b[6~", downkey = "\x1b[B", delkey = "\x1b[3~", esckey = "\x1b";
    for (int n : {2, 5}) {
        SCOPED_TRACE(std::to_string(n) + " windows");
        scratchfolder folder;
        std::filesystem::create_directories(folder.file("state/velmaris"));
        folder.write("state/velmaris/bijbel", "velmaris bijbel 1\nmerk 1 Romeinen 1\n"
                                              "merk 2 Romeinen 1\nmerk 3 Romeinen 1\n"
                                              "merk 4 Romeinen 1\nmerk 5 Romeinen 1\n"
                                              "merk 6 Handelingen 1\nmerk 7 Handelingen 1\n"
                                              "merk 8 Handelingen 1\nmerk 9 Handelingen 1\n");
        chmod(folder.file("state/velmaris").c_str(), 0700);
        std::vector<std::unique_ptr<ptyrun>> runs;
        for (int i = 0; i < n; i++) {
            runs.push_back(std::make_unique<ptyrun>());
            ASSERT_TRUE(ptystart(*runs.back(),
                                 {"/usr/bin/env", "VELMARIS_STATE=on", "ESCDELAY=5",
                                  "XDG_STATE_HOME=" + folder.file("state"), bible,
                                  std::string(1, letters[i])},
                                 BOOKS_DIR));
        }
        // Each step goes to every window before any is waited for, so that they write at once.
        auto step = [&](const std::function<std::string(int)> &keys) {
            for (int i = 0; i < n; i++)
                ptysend(*runs[i], keys(i));
            for (int i = 0; i < n; i++)
                ASSERT_TRUE(ptysettle(*runs[i])) << "window " << i + 1;
        };
        step([&](int) { return std::string(); });
        step([&](int) { return pgdn + pgdn; });
        // Window i takes slot i (asked to replace it) and clears slot i + 5 where there is one.
        step([&](int i) {
            std::string k = "m" + std::to_string(i + 1) + "j";
            if (i + 6 <= 9) {
                for (int d = 0; d < 5; d++)
                    k += downkey;
                k += delkey;
            }
            return k;
        });
        step([&](int) { return esckey; });
        // A lone Esc is taken only after the wait for the rest of a sequence: the box must
        // be gone before the next keys come, or they would be read as one sequence with it.
        for (int i = 0; i < n; i++)
            for (int tries = 0; screentext(runs[i]->screen).find("Bladwijzers") !=
                                std::string::npos; tries++) {
                ASSERT_LT(tries, 100) << "window " << i + 1 << " kept its bookmarks open";
                ASSERT_TRUE(ptysettle(*runs[i]));
            }
        step([&](int) { return pgdn; });
        step([&](int) { return pgdn + pgdn; });
        // Each end writes the state file through two fsyncs in turn with the other windows,
        // which a disk busy with other work may hold for seconds: the bound is wide.
        for (int i = 0; i < n; i++) {
            ptysend(*runs[i], "e");
            ASSERT_NE(ptyend(*runs[i], 30000), -1) << "window " << i + 1 << " did not end\n" << screentext(runs[i]->screen);
        }
        const std::string kept = slurp(folder.file("state/velmaris/bijbel"));
        for (int i = 0; i < n; i++) {
            std::string mark = "merk " + std::to_string(i + 1) + " " + books[i];
            EXPECT_NE(kept.find(mark), std::string::npos) << mark << " lost in\n" << kept;
            if (i + 6 <= 9) {
                EXPECT_EQ(kept.find("merk " + std::to_string(i + 6)), std::string::npos)
                    << "slot " << i + 6 << " came back in\n" << kept;
            }
        }
        for (int slot = n + 1; slot <= 5; slot++)
            EXPECT_NE(kept.find("merk " + std::to_string(slot) + " Romeinen 1\n"),
                      std::string::npos)
                << "slot " << slot << ", which no window touched, lost in\n" << kept;
        for (int slot = n + 6; slot <= 9; slot++)
            EXPECT_NE(kept.find("merk " + std::to_string(slot) + " Handelingen 1\n"),
                      std::string::npos)
                << "slot " << slot << ", which no window touched, lost in\n" << kept;
    }
}

// A bookmark set in one window shows in the box of another that was running already, and one
// cleared there is gone from the first window's box.
TEST(StateFaults, AMarkSetInOneWindowShowsInTheOthersBox)
{
    const std::string pgdn = "\x1b[6~", downkey = "\x1b[B", delkey = "\x1b[3~", esckey = "\x1b";
    scratchfolder folder;
    std::filesystem::create_directories(folder.file("state/velmaris"));
    chmod(folder.file("state/velmaris").c_str(), 0700);
    const std::string file = folder.file("state/velmaris/bijbel");
    ptyrun a, b;
    for (auto [run, letter] : {std::pair<ptyrun *, const char *>{&a, "J"}, {&b, "L"}})
        ASSERT_TRUE(ptystart(*run, {"/usr/bin/env", "VELMARIS_STATE=on", "ESCDELAY=5",
                                    "XDG_STATE_HOME=" + folder.file("state"), bible, letter},
                             BOOKS_DIR));
    ASSERT_TRUE(ptysettle(a));
    ASSERT_TRUE(ptysettle(b));
    // Both have started (and read the file) before either changes it.
    auto boxgone = [&](ptyrun &r) {
        for (int tries = 0; screentext(r.screen).find("Bladwijzers") != std::string::npos; tries++) {
            ASSERT_LT(tries, 100) << "the bookmarks stayed open\n" << screentext(r.screen);
            ASSERT_TRUE(ptysettle(r));
        }
    };
    // The file is written after the key that closed the box, once the screen has gone out.
    auto filehas = [&](ptyrun &r, bool set) {
        for (int tries = 0; (slurp(file).find("merk 3 ") != std::string::npos) != set; tries++) {
            ASSERT_LT(tries, 100) << "the file does not have the change\n" << slurp(file);
            ASSERT_TRUE(ptysettle(r));
        }
    };
    auto row3 = [](ptyrun &r) {
        std::string screen = screentext(r.screen);
        std::size_t at = screen.find(" 3  ");
        std::string row = at == std::string::npos ? std::string() : screen.substr(at, 15);
        return row.substr(0, row.find_last_not_of(' ') + 1); // the slot and its place's start
    };

    ptysend(a, pgdn + "m3");
    ASSERT_TRUE(ptysettle(a));
    ptysend(a, esckey);
    boxgone(a);
    filehas(a, true);
    ptysend(b, "m");
    ASSERT_TRUE(ptysettle(b));
    EXPECT_EQ(row3(b), " 3  Johannes 1:") << screentext(b.screen);
    ptysend(b, downkey + downkey + delkey);
    ASSERT_TRUE(ptysettle(b));
    EXPECT_EQ(row3(b), " 3  -") << screentext(b.screen);
    ptysend(b, esckey);
    boxgone(b);
    filehas(b, false);
    ptysend(a, "m");
    ASSERT_TRUE(ptysettle(a));
    EXPECT_EQ(row3(a), " 3  -") << screentext(a.screen);
    ptysend(a, esckey);
    boxgone(a);
    for (ptyrun *r : {&a, &b}) {
        ptysend(*r, "e");
        ASSERT_NE(ptyend(*r, 30000), -1) << screentext(r->screen);
    }
    EXPECT_EQ(slurp(file).find("merk "), std::string::npos) << slurp(file);
}

// Keys held down: the writes are held back, and the last place is in the file however the
// program ends, by E or by a signal while it waits.
TEST(StateFaults, TheLastPlaceIsKeptAfterKeysComeFast)
{
    const std::string pgdn = "\x1b[6~";
    std::string kept[3];
    const int signals[] = {0, SIGTERM, SIGHUP};
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE(signals[i] ? strsignal(signals[i]) : "E");
        scratchfolder folder;
        ptyrun r;
        ASSERT_TRUE(ptystart(r, {"/usr/bin/env", "VELMARIS_STATE=on", "XDG_STATE_HOME=" +
                                 folder.file("state"), bible, "L"}, BOOKS_DIR));
        ASSERT_TRUE(ptysettle(r));
        for (int k = 0; k < 6; k++) {
            ptysend(r, pgdn);
            ASSERT_TRUE(ptysettle(r));
        }
        if (signals[i])
            kill(r.pid, signals[i]);
        else
            ptysend(r, "e");
        ASSERT_NE(ptyend(r, 30000), -1); // the end's write waits for the disk
        kept[i] = slurp(folder.file("state/velmaris/bijbel"));
        EXPECT_NE(kept[i].find("laatst Lukas 1:"), std::string::npos) << kept[i];
    }
    EXPECT_EQ(kept[1], kept[0]);
    EXPECT_EQ(kept[2], kept[0]);
}

// Two programs writing at once: whoever reads the file finds one of them whole, never a mix.
TEST(StateFaults, TwoWritersAtOnceLeaveOneWholeFile)
{
    scratchfolder folder;
    setenv("XDG_STATE_HOME", folder.path().c_str(), 1);
    unsetenv("VELMARIS_STATE");
    keepon("bijbel");
    const std::string a = statetext('1'), b = statetext('2');
    ASSERT_TRUE(keepwrite(a));
    // The writers go however the test ends, a failed assertion too.
    struct writers {
        pid_t pid[2] = {-1, -1};
        ~writers()
        {
            for (pid_t w : pid)
                if (w > 0) {
                    kill(w, SIGKILL);
                    waitpid(w, nullptr, 0);
                }
        }
    } run;
    for (int w = 0; w < 2; w++) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
            for (;;)
                keepwrite(w ? a : b);
        run.pid[w] = pid;
    }
    const std::string path = folder.file("velmaris/bijbel");
    int seen[2] = {0, 0};
    // Each write waits for the disk, so on a busy machine the first may come late: the reads go
    // on until the writers' file has been seen, 2,000 of them at least and for 10 s at most.
    const auto giveup = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int i = 0; i < 2000 || (seen[1] == 0 && std::chrono::steady_clock::now() < giveup);
         i++) {
        const std::string now = slurp(path);
        ASSERT_TRUE(now == a || now == b) << "read " << i << ": " << now.size() << " bytes";
        seen[now == b]++;
    }
    EXPECT_GT(seen[1], 0) << "the writers never replaced the file: the test tested nothing";
    keepoff();
    unsetenv("XDG_STATE_HOME");
}

class StateTerminal : public ::testing::Test {
  protected:
    void SetUp() override
    {
        if (!tmuxavailable())
            GTEST_SKIP() << "tmux is not installed";
        folder.copybooks();
    }
    scratchfolder folder;
};

// bible's first screen: its status line shows its keys, or where reading stopped the last time.
bool
bibleready(const term &t)
{
    return termwaitfor(t, [](const termscreen &s) {
        return s.row(1).find("Einde") != std::string::npos ||
               s.row(1).find("verder bij") != std::string::npos;
    });
}

// bible killed while it keeps its place, again and again: the file it leaves is whole.
TEST_F(StateTerminal, BibleKilledWhileItWritesLeavesAWholeFile)
{
    const std::string state = folder.file("state");
    std::mt19937 rng(1234);
    for (int round = 0; round < 6; round++) {
        term t = startrecorded("XDG_STATE_HOME=" + state + " exec " + bible + " L", folder);
        ASSERT_TRUE(bibleready(t)) << "round " << round;
        int pid = recordedpid(folder);
        ASSERT_GT(pid, 0);
        repeatkey(t, rng() % 2 ? "NPage" : "Down", 40);
        std::this_thread::sleep_for(std::chrono::milliseconds(rng() % 40));
        kill(pid, SIGKILL);
        ASSERT_EQ(recordedstatus(folder), 128 + SIGKILL);
        const std::string text = slurp(state + "/velmaris/bijbel");
        if (text.empty())
            continue; // killed before its first write
        bool lines = keeplines(text, "bijbel", [](std::string_view l) {
            return l.rfind("laatst Lukas", 0) == 0 || l.rfind("terug ", 0) == 0;
        });
        EXPECT_TRUE(lines) << "round " << round << ":\n" << text;
        std::filesystem::remove(folder.file("status"));
    }
}

// The place where reading stopped outlives the program, ended with E or by SIGTERM, and the
// next start still shows the first page until Backspace takes the reader there; bible's status
// line then names the place.
TEST_F(StateTerminal, BothProgramsComeBackToWhereReadingStopped)
{
    const std::string state = "XDG_STATE_HOME=" + folder.file("state") + " exec ";
    struct restartcase {
        const char *what;
        std::string program, ready;
        std::vector<std::string> keys; // on the first run, after which it is ended
        bool term;                     // by SIGTERM, else by E
        std::string first;             // what the second run shows before Backspace
        std::string told;              // the start of bible's status line after Backspace
    };
    const restartcase cases[] = {
        {"bible, E", bible + " J", "Einde", {"NPage", "NPage", "Down", "m", "2", "Escape"},
         false, "HET HEILIG EVANGELIE", " Johannes "},
        {"bible, SIGTERM", bible, "Einde", {"h", "Down", "Down", "Down", "Enter", "Down"}, true,
         "HET BOEK DER PSALMEN", " Psalm "},
        {"tract, E", TRACT_PATH, "\u2550 1 \u2550", {"Down", "Down", "i", "Down", "Enter", "Down"},
         false, "\u2550 1 \u2550", ""},
        {"tract, SIGTERM", TRACT_PATH, "\u2550 1 \u2550", {"Down", "Down", "Down"}, true,
         "\u2550 1 \u2550", ""},
    };
    // A page of tract comes back whole.
    auto page = [](const restartcase &c) { return c.program == TRACT_PATH; };
    for (const restartcase &c : cases) {
        std::filesystem::remove(folder.file("status"));
        term t = startrecorded(state + c.program, folder);
        ASSERT_TRUE(page(c) ? termwait(t, c.ready) : bibleready(t)) << c.what;
        for (const std::string &k : c.keys) {
            termkeys(t, {k});
            std::this_thread::sleep_for(std::chrono::milliseconds(30)); // each key on its own
        }
        termscreen before;
        // The screen has settled once two captures in a row agree.
        ASSERT_TRUE(termwaitfor(t, [&](const termscreen &s) {
            bool same = samescreen(s, before);
            before = s;
            return same;
        })) << c.what;
        if (c.term)
            kill(recordedpid(folder), SIGTERM);
        else
            termkeys(t, {"e"});
        EXPECT_EQ(recordedstatus(folder), c.term ? 128 + SIGTERM : 0) << c.what;
        EXPECT_TRUE(modeskept(folder)) << c.what;
        std::filesystem::remove(folder.file("status"));

        term again = startrecorded(state + c.program, folder);
        EXPECT_TRUE(termwait(again, c.first)) << c.what;
        termkeys(again, {"BSpace"});
        // The place is its verse: the row on top before stands on top again, or a row or two
        // lower when it went on with a verse that began above it (or stood under a heading).
        const std::string top = before.row(2);
        EXPECT_TRUE(termwaitfor(again, [&](const termscreen &s) {
            return page(c) ? samescreen(s, before)
                           : s.row(1).rfind(c.told, 0) == 0 &&
                                 (s.row(2) == top || s.row(3) == top || s.row(4) == top);
        })) << c.what << ": Backspace does not show where reading stopped: " << top;
        termkeys(again, {"e"});
        EXPECT_EQ(recordedstatus(folder), 0) << c.what;
    }
}

// Runs bible in a mount namespace of its own with a small tmpfs as its state folder, prepared
// by setup; false when this machine cannot give one.
bool
canmount()
{
    return std::system("unshare -m sh -c 'd=$(mktemp -d) && mount -t tmpfs -o size=16k none $d "
                       "&& umount $d && rmdir $d' >/dev/null 2>&1") == 0;
}

term
startinmount(const scratchfolder &folder, const std::string &setup)
{
    const std::string state = folder.file("state");
    std::filesystem::create_directories(state);
    return startrecorded("exec unshare -m sh -c \"mount -t tmpfs -o size=16k none " + state +
                             " && mkdir " + state + "/velmaris && " + setup +
                             " && XDG_STATE_HOME=" + state + " exec " + bible + "\"",
                         folder);
}

struct mountcase {
    const char *what;
    std::string setup; // shell commands on the state folder before bible starts
};

TEST_F(StateTerminal, ReadOnlyOrFullStateFolderCostsOnlyANotice)
{
    if (!canmount())
        GTEST_SKIP() << "no mount namespace here (unshare -m needs privileges), so no small tmpfs";
    const std::string v = folder.file("state/velmaris");
    folder.write("seed", "velmaris bijbel 1\nlaatst Psalm 23\n");
    const std::string seed = "cp seed " + v + "/bijbel";
    const mountcase cases[] = {
        {"read-only", seed + " && mount -o remount,ro " + folder.file("state")},
        {"full", seed + " && (head -c 100000 /dev/zero > " + v + "/fill || true)"},
    };
    for (const mountcase &c : cases) {
        std::filesystem::remove(folder.file("status"));
        term t = startinmount(folder, c.setup);
        ASSERT_TRUE(termwait(t, "verder bij Psalm 23")) << c.what << "\n" << termcapture(t).row(1);
        termkeys(t, {"BSpace"});
        EXPECT_TRUE(termwait(t, "Psalm 23")) << c.what << ": the place was read";
        EXPECT_TRUE(termwait(t, unwritable)) << c.what << ": no notice";
        termkeys(t, {"Down"});
        EXPECT_TRUE(termwaitfor(t, [](const termscreen &s) {
            for (int r = 1; r <= 25; r++)
                if (s.row(r).find(unwritable) != std::string::npos)
                    return false;
            return true;
        })) << c.what << ": the notice stays";
        termkeys(t, {"PageDown", "PageDown", "e"});
        EXPECT_EQ(recordedstatus(folder), 0) << c.what;
        EXPECT_TRUE(modeskept(folder)) << c.what << ": the terminal's modes changed";
        EXPECT_TRUE(termcapture(t).cursorshown) << c.what;
        std::string screen;
        for (int r = 1; r <= 25; r++)
            screen += termcapture(t).row(r);
        EXPECT_EQ(screen.find(unwritable), std::string::npos) << c.what << ": a second notice";
    }
}

} // namespace
