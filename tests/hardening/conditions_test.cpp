// Terminal conditions, each in a real terminal: windows too small for the screen, terminals
// that cannot show it, signals of every kind that end a program, a stop the program cannot
// catch, flow control keys, something else writing on the terminal, and the command line.
#include "faultrun.h"
#include "tmux.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const std::string tract = TRACT_PATH;
const std::string bible = BIBLE_PATH;

class Conditions : public ::testing::Test {
  protected:
    void SetUp() override
    {
        if (!tmuxavailable())
            GTEST_SKIP() << "tmux is not installed";
    }
};

struct program {
    const char *name;
    std::string command; // run with exec, in a folder with the book files
    const char *ready;   // text on the first screen
};

const program programs[] = {
    {"tract", "exec " + tract, "Velmaris"},
    {"bible", "exec " + bible + " L", "Lukas 1"},
};

// Runs a command without a terminal; its standard output, error and exit status.
struct ran {
    std::string out, err;
    int status;
};

// The terminal device the program's pane writes to.
std::string
panetty(const term &t)
{
    std::string tty = tmuxcmd(t, "display -p -t e2e '#{pane_tty}'");
    return tty.substr(0, tty.find('\n'));
}

ran
runplain(const std::string &command, const scratchfolder &folder)
{
    std::string cmd = "cd " + folder.path() + " && " + command + " >" + folder.file("out") +
                      " 2>" + folder.file("err") + " </dev/null";
    int w = std::system(cmd.c_str());
    return {slurp(folder.file("out")), slurp(folder.file("err")),
            WIFEXITED(w) ? WEXITSTATUS(w) : -1};
}

TEST_F(Conditions, ASmallWindowNamesTheWayOutAndTheExitKeysWork)
{
    struct exitcase {
        const program &p;
        const char *key;
    };
    const exitcase cases[] = {{programs[0], "e"}, {programs[1], "E"}, {programs[1], "Escape"}};
    for (const exitcase &c : cases) {
        scratchfolder folder;
        folder.copybooks();
        // Leftover text of the shell: the notice comes on a cleared screen.
        term t = startrecorded("echo leftover; " + c.p.command, folder, 80, 24);
        ASSERT_TRUE(termwait(t, "of druk op E om te stoppen")) << c.p.name;
        termscreen s = termcapture(t);
        EXPECT_EQ(s.row(1, 1, 17), "Venster te klein:") << c.p.name;
        for (int r = 1; r <= 24; r++)
            EXPECT_EQ(s.row(r).find("leftover"), std::string::npos) << c.p.name << " row " << r;
        termkeys(t, {"Down", "i", "x"}); // dropped
        termkeys(t, {c.key});
        EXPECT_EQ(recordedstatus(folder), 0) << c.p.name << " " << c.key;
        EXPECT_TRUE(modeskept(folder)) << c.p.name;
        EXPECT_TRUE(termcapture(t).cursorshown) << c.p.name;
        termstop(t);
    }
}

TEST_F(Conditions, TerminalsThatCannotShowTheScreenAreRefused)
{
    scratchfolder folder;
    folder.copybooks();
    for (const char *type : {"dumb", "no-such-terminal"})
        for (const program &p : programs) {
            // script gives the program a terminal of the type, and records what it sent.
            std::string cmd = "TERM=" + std::string(type) + " script -qec '" + p.command +
                              " 2>" + folder.file("err") + "' " + folder.file("typescript");
            ran r = runplain(cmd, folder);
            std::string sent = slurp(folder.file("typescript"));
            std::string err = slurp(folder.file("err"));
            EXPECT_EQ(r.status, 1) << p.name << " " << type;
            EXPECT_NE(err.find(type), std::string::npos) << p.name << " " << type << ": " << err;
            EXPECT_EQ(err.back(), '\n') << p.name << " " << type;
            EXPECT_EQ(sent.find('\033'), std::string::npos) << p.name << " " << type;
        }
}

// Started with its input or its output (or both) not a terminal, a program says which, on one
// line that fits the screen, and ends with status 1 without touching the terminal.
TEST_F(Conditions, TheRefusalToStartNamesWhatIsRedirected)
{
    struct redirection {
        const char *how;  // what the shell does with the program's input and output
        const char *says; // in the parentheses of the message
    };
    const redirection cases[] = {{"< /dev/null", "de invoer is omgeleid"},
                                 {"> out", "de uitvoer is omgeleid"},
                                 {"< /dev/null > out", "invoer en uitvoer omgeleid"}};
    for (const redirection &c : cases)
        for (const program &p : programs) {
            scratchfolder folder;
            folder.copybooks();
            std::string name = p.name == std::string("tract") ? "tract" : "bible";
            term t = startrecorded(p.command + " " + c.how + " 2> err", folder);
            EXPECT_EQ(recordedstatus(folder), 1) << p.name << " " << c.how;
            std::string err = slurp(folder.file("err"));
            EXPECT_EQ(err, name + ": dit programma moet in een terminal draaien (" + c.says + ")\n")
                << p.name << " " << c.how;
            // bijbel is the installed name, a letter longer than bible.
            EXPECT_LE(err.size() - 1 + (name == "bible" ? 1 : 0), 80u) << err;
            EXPECT_TRUE(modeskept(folder)) << p.name << " " << c.how;
            termstop(t);
        }
}

TEST_F(Conditions, EverySignalThatEndsTheProgramRestoresTheTerminalFirst)
{
    const int signals[] = {SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGVTALRM, SIGPROF,
                           SIGXCPU, SIGXFSZ, SIGPWR,  SIGSYS,  SIGQUIT,   SIGRTMIN + 3};
    for (int sig : signals) {
        const program &p = programs[sig % 2];
        scratchfolder folder;
        folder.copybooks();
        term t = startrecorded(p.command, folder);
        ASSERT_TRUE(termwait(t, p.ready)) << sig;
        kill(recordedpid(folder), sig);
        EXPECT_EQ(recordedstatus(folder), 128 + sig) << p.name << " signal " << sig;
        EXPECT_TRUE(modeskept(folder)) << p.name << " signal " << sig;
        EXPECT_TRUE(termcapture(t).cursorshown) << p.name << " signal " << sig;
        termstop(t);
    }
}

TEST_F(Conditions, AContinueAfterAStopPutsTheProgramsModesBack)
{
    for (const program &p : programs) {
        scratchfolder folder;
        folder.copybooks();
        term t = startrecorded(p.command, folder);
        ASSERT_TRUE(termwait(t, p.ready)) << p.name;
        int pid = recordedpid(folder);
        termscreen before = termcapture(t);
        kill(pid, SIGSTOP);
        // What a shell does meanwhile: its own modes on the terminal.
        std::string sane = "stty sane < " + panetty(t);
        ASSERT_EQ(std::system(sane.c_str()), 0);
        kill(pid, SIGCONT);
        // A key acts at once, without echo and without Enter.
        termkeys(t, {"Down"});
        EXPECT_TRUE(termwaitfor(t, [&](const termscreen &s) { return !samescreen(s, before); }))
            << p.name << ": the key did not act after the stop";
        EXPECT_FALSE(termwait(t, "^[", 300)) << p.name << ": the key was echoed";
        termkeys(t, {"e"});
        EXPECT_EQ(recordedstatus(folder), 0) << p.name;
        EXPECT_TRUE(modeskept(folder)) << p.name;
        termstop(t);
    }
}

TEST_F(Conditions, FlowControlKeysDoNothingAndTheScreenStaysLive)
{
    scratchfolder folder;
    folder.copybooks();
    term t = startrecorded(programs[0].command, folder);
    ASSERT_TRUE(termwait(t, "Velmaris"));
    termkeys(t, {"C-s", "Down"});
    EXPECT_TRUE(termwait(t, "═ 2 ═")) << "Ctrl-S froze the output";
    termkeys(t, {"C-q", "Down"});
    EXPECT_TRUE(termwait(t, "═ 3 ═"));
    termkeys(t, {"C-s"});
    kill(recordedpid(folder), SIGTERM);
    EXPECT_EQ(recordedstatus(folder), 128 + SIGTERM) << "a stop of the output held the end";
    EXPECT_TRUE(modeskept(folder)) << "flow control was not put back";
    termstop(t);
}

TEST_F(Conditions, CtrlLPaintsTheWholeTerminalAgain)
{
    for (const program &p : programs) {
        scratchfolder folder;
        folder.copybooks();
        term t = startrecorded(p.command, folder);
        ASSERT_TRUE(termwait(t, p.ready)) << p.name;
        termscreen before = termcapture(t);
        // Something else writes on the terminal, behind the program's back.
        FILE *f = std::fopen(panetty(t).c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("\033[H\033[2Jscribbled over", f);
        std::fclose(f);
        ASSERT_TRUE(termwait(t, "scribbled over")) << p.name;
        termkeys(t, {"C-l"});
        EXPECT_TRUE(termwaitfor(t, [&](const termscreen &s) { return samescreen(s, before); }))
            << p.name << ": Ctrl-L did not bring the screen back";
        termkeys(t, {"e"});
        EXPECT_EQ(recordedstatus(folder), 0) << p.name;
        termstop(t);
    }
}

// In a window larger than the screen the program's colours stay inside its 80 x 25 cells, in the
// middle of the window, on a terminal type with background colour erase and on one without.
TEST_F(Conditions, NothingIsPaintedOutsideTheScreenInALargerWindow)
{
    const std::vector<std::string> keys[] = {{"Down", "i", "Down", "Enter", "Up"},
                                             {"Down", "Down", "PageDown", "Up", "h", "Escape"}};
    for (const char *type : {"tmux-256color", "xterm-256color"})
        for (int i = 0; i < 2; i++) {
            const program &p = programs[i];
            term t = termstart(p.command, BOOKS_DIR, 100, 30, type);
            ASSERT_TRUE(termwait(t, p.ready)) << p.name << " " << type;
            termkeys(t, keys[i]);
            termkeys(t, {"C-l"});
            // A cell with a glyph: tmux shows cells erased under a bce type in its own colours.
            const int top = 2, left = 10; // (30 - 25) / 2 rows and (100 - 80) / 2 columns
            const int col = left + (i == 0 ? 7 : 4), row = top + (i == 0 ? 3 : 1);
            ASSERT_TRUE(termwaitfor(t, [&](const termscreen &s) { return s.at(col, row).bg != 0; }))
                << p.name << " " << type << ": no screen drawn";
            termscreen s = termcapture(t);
            for (int r = 1; r <= 30; r++)
                for (int c = 1; c <= 100; c++) {
                    if (r > top && r <= top + 25 && c > left && c <= left + 80)
                        continue;
                    const termcell &k = s.at(c, r);
                    EXPECT_TRUE(k.ch == " " && k.bg == 0)
                        << p.name << " " << type << ": painted at column " << c << ", row " << r;
                }
            termstop(t);
        }
}

TEST_F(Conditions, HelpAndVersionWithoutATerminal)
{
    scratchfolder folder;
    struct option {
        const char *arg;
        const char *starts;
    };
    const option options[] = {{"--help", "Gebruik: "}, {"-h", "Gebruik: "},
                              {"--version", ""}};
    for (const program &p : programs)
        for (const option &o : options) {
            std::string path = p.name == std::string("tract") ? tract : bible;
            ran r = runplain(path + " " + o.arg, folder);
            EXPECT_EQ(r.status, 0) << p.name << " " << o.arg;
            EXPECT_EQ(r.out.rfind(o.starts, 0), 0u) << p.name << " " << o.arg << ": " << r.out;
            EXPECT_EQ(r.err, "") << p.name << " " << o.arg;
            if (o.arg == std::string("--version")) {
                EXPECT_NE(r.out.find(" (velmaris) "), std::string::npos) << p.name << r.out;
            }
        }    // An output that takes nothing, full or closed: a message and status 2, as when printing.
    for (const program &p : programs)
        for (const option &o : options)
            for (const char *to : {">/dev/full", ">&-"}) {
                std::string path = p.name == std::string("tract") ? tract : bible;
                ran r = runplain("{ " + path + " " + o.arg + " " + to + "; }", folder);
                EXPECT_EQ(r.status, 2) << p.name << " " << o.arg << " " << to;
                EXPECT_EQ(r.err, std::string(p.name == std::string("tract") ? "tract" : "bijbel") +
                                     ": de uitvoer kon niet worden geschreven\n")
                    << p.name << " " << o.arg << " " << to;
            }
}

} // namespace
