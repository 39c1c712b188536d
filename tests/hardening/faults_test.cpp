// Faults from outside, each in a real terminal: the window closed, the input ended, a signal,
// a resize with a box open, and book files that are replaced, missing, unreadable, at the
// buffer's size or far beyond it, with too many chapter headings or with NUL bytes. After each
// the exit status is checked, the terminal's modes and cursor, and that the program used no
// processor time while it waited for keys.
#include "faultrun.h"
#include "tmux.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const std::string bible = BIBLE_PATH;

class Faults : public ::testing::Test {
  protected:
    void SetUp() override
    {
        if (!tmuxavailable())
            GTEST_SKIP() << "tmux is not installed";
    }
};

// The program waits for a key without using the processor.
void
expectidle(int pid, const std::string &when)
{
    long used = idleticks(pid);
    EXPECT_NE(used, -1) << when << ": the program has gone";
    EXPECT_NE(used, -2) << when << ": the program never went to sleep";
    EXPECT_LE(used, idletolerance)
        << when << ": " << used << " clock ticks in " << idlems << " ms while waiting for a key";
}

// What the program is doing, for a failure message: its state and where it waits.
std::string
whatitdoes(int pid)
{
    std::vector<std::string> f = procstat(pid);
    if (f.empty())
        return "the program has gone";
    std::string wchan = slurp("/proc/" + std::to_string(pid) + "/wchan");
    return "the program is in state " + f[0] + (wchan.empty() ? "" : ", waiting in " + wchan);
}

// After the end: the status, the terminal's modes as before, the cursor shown again. Should
// the end not come, the message says what the program does and what the terminal shows.
void
expectclean(const term &t, const scratchfolder &folder, int status)
{
    int got = recordedstatus(folder, 10000);
    if (got == -1) {
        std::string screen;
        termscreen s = termcapture(t);
        for (int r = 1; r <= 25; r++)
            screen += s.row(r) + "\n";
        ADD_FAILURE() << "no end 10 s after the key that ends the program; "
                      << whatitdoes(recordedpid(folder)) << "; the terminal shows\n"
                      << screen;
        return;
    }
    EXPECT_EQ(got, status);
    EXPECT_TRUE(modeskept(folder)) << "the terminal's modes changed";
    EXPECT_TRUE(termcapture(t).cursorshown) << "the cursor stays hidden";
}

// The row of the screen whose text holds text, or 0.
int
rowwith(const termscreen &s, const std::string &text)
{
    for (int r = 1; r <= 25; r++)
        if (s.row(r).find(text) != std::string::npos)
            return r;
    return 0;
}

// Whether the screen shows the program's rows and none of them holds text. A capture that
// failed (as one can on a loaded machine) holds no text either, and must not pass for the
// program's screen: a key sent on its word would come before the program was ready for it.
bool
shownwithout(const termscreen &s, const std::string &text)
{
    return s.rows.size() >= 25 && rowwith(s, text) == 0;
}

// A Psalmen file with the given headings, each "Psalm n" with one verse, and verse 1 of the
// first psalm as given.
std::string
psalmbook(int headings, const std::string &firstverse = "  1 Welgelukzalig is de man")
{
    std::string s = "HET BOEK DER PSALMEN\r\n";
    for (int n = 1; n <= headings; n++)
        s += "\r\n\r\n Psalm " + std::to_string(n) + "\r\n" +
             (n == 1 ? firstverse : "  1 vers van psalm " + std::to_string(n)) + "\r\n";
    return s;
}

// The real Psalmen with line feeds alone, filled up with verse lines to exactly size bytes: with
// no carriage returns to drop, 154,979 bytes, the twenty chapter markers and the closing NUL
// fill the buffer to the last byte; a byte more is more than the reader takes.
std::string
psalmenofsize(size_t size)
{
    std::string s;
    for (char c : realbook("PSALMEN"))
        if (c != '\r')
            s += c;
    for (int n = 1; s.size() < size; n++)
        s += "  " + std::to_string(n % 100) + " vul vul vul vul vul vul vul vul vul vul vul\n";
    s.resize(size);
    return s;
}

TEST_F(Faults, WindowClosedWhileAMenuIsOpenEndsTheProgram)
{
    scratchfolder folder;
    folder.copybooks();
    // The shell around ignores the hangup, so that it outlives the terminal and records how
    // the program ended; the program sets its own handler.
    term t = termstart("trap '' HUP; sh -c 'echo $$ > pid; exec " + bible + " P'; echo $? > status",
                       folder.path());
    ASSERT_TRUE(termwait(t, "Psalm 1"));
    termkeys(t, {"b"});
    ASSERT_TRUE(termwait(t, "Handelingen"));
    int pid = recordedpid(folder);
    ASSERT_GT(pid, 0);
    expectidle(pid, "in the book menu");
    tmuxcmd(t, "kill-server");
    // Ended by the hangup signal; or, should the hangup reach its input before the signal
    // arrives, by the end of its input.
    int status = recordedstatus(folder);
    EXPECT_TRUE(status == 128 + SIGHUP || status == 1) << "status " << status;
    EXPECT_NE(kill(pid, 0), 0) << "the program still runs after its window was closed";
    termstop(t);
}

TEST_F(Faults, EndOfInputEndsTheProgramAndLeavesItsTerminalSane)
{
    scratchfolder folder;
    folder.copybooks();
    // The keys come from a second terminal, which then goes away: the program's input ends
    // while its screen stays.
    term keys = termstart("tty > " + folder.file("keytty") + "; exec sleep 60", "");
    std::string tty = waitfile(folder.file("keytty"));
    ASSERT_FALSE(tty.empty());
    tty.pop_back();
    term t = startrecorded("exec " + bible + " P < " + tty, folder);
    ASSERT_TRUE(termwait(t, "Psalm 1"));
    int pid = recordedpid(folder);
    ASSERT_GT(pid, 0);
    expectidle(pid, "in the main screen");
    termstop(keys);
    expectclean(t, folder, 1);
    EXPECT_NE(rowwith(termcapture(t), "Psalm 1"), 0) << "the last screen is gone";
    termstop(t);
}

TEST_F(Faults, SigtermInTheGuideLeavesTheTerminalSane)
{
    scratchfolder folder;
    folder.copybooks();
    term t = startrecorded("exec " + bible + " L", folder);
    ASSERT_TRUE(termwait(t, "Lukas 1"));
    termkeys(t, {"g", "Down"});
    ASSERT_TRUE(termwait(t, "Romeinen 3:23,24"));
    int pid = recordedpid(folder);
    ASSERT_GT(pid, 0);
    expectidle(pid, "in the guide");
    kill(pid, SIGTERM);
    expectclean(t, folder, 128 + SIGTERM);
    termstop(t);
}

TEST_F(Faults, ResizeWhileABoxIsOpenRedrawsItAndClosingPutsTheCellsBack)
{
    scratchfolder folder;
    folder.copybooks();
    term t = startrecorded("exec " + bible + " J", folder);
    ASSERT_TRUE(termwait(t, "Johannes 1"));
    termkeys(t, {"PageDown", "Down"});
    ASSERT_TRUE(termwaitfor(t, [](const termscreen &s) { return shownwithout(s, "Johannes 1"); }));
    termscreen before = termcapture(t);
    termkeys(t, {"h", "Down", "Down"});
    ASSERT_TRUE(termwaitfor(
        t, [](const termscreen &s) { return s.row(4, 37, 40) == "3   " && s.at(37, 4).bg == 7; }));
    termscreen menu = termcapture(t);
    // Too small first, so that what comes back is the program's own redraw.
    termresize(t, 60, 20);
    ASSERT_TRUE(termwait(t, "Venster te klein"));
    termresize(t, 80, 25);
    EXPECT_TRUE(termwaitfor(t, [&](const termscreen &s) { return samescreen(s, menu); }))
        << "the redraw after the resize does not show the open menu";
    int pid = recordedpid(folder);
    expectidle(pid, "in the chapter menu after a resize");
    termkeys(t, {"Escape"});
    EXPECT_TRUE(termwaitfor(t, [&](const termscreen &s) { return samescreen(s, before); }))
        << "closing the menu did not put the cells back";
    termkeys(t, {"e"});
    expectclean(t, folder, 0);
    termstop(t);
}

TEST_F(Faults, BookFileReplacedByALargerOneBetweenTwoSwitches)
{
    struct replacement {
        const char *what;
        int copies; // of the real Psalmen, one after the other
    };
    for (const replacement &r : {replacement{"more than 30 headings", 4},
                                 replacement{"more than the text buffer holds", 6}}) {
        SCOPED_TRACE(r.what);
        scratchfolder folder;
        folder.copybooks();
        term t = startrecorded("exec " + bible + " P", folder);
        ASSERT_TRUE(termwait(t, "Psalm 1"));
        termkeys(t, {"b", "Down", "Enter"});
        ASSERT_TRUE(termwait(t, "Lukas 1"));
        std::string larger;
        for (int i = 0; i < r.copies; i++)
            larger += realbook("PSALMEN");
        folder.write("PSALMEN", larger);
        termkeys(t, {"b", "Enter"});
        // A book past the reader's limits is refused, not shown in part.
        expectclean(t, folder, 1);
        EXPECT_TRUE(termwait(t, "Fout: Bijbelboek PSALMEN "));
        termstop(t);
    }
}

TEST_F(Faults, BookFileThatIsADirectoryStops)
{
    struct road {
        const char *what;
        const char *start;             // the book letter on the command line
        std::vector<std::string> keys; // the keys that reach LUKAS
    };
    for (const road &r :
         {road{"at the start", "L", {}}, road{"from the book menu", "P", {"b", "Down", "Enter"}}}) {
        SCOPED_TRACE(r.what);
        scratchfolder folder;
        folder.copybooks();
        std::filesystem::remove(folder.file("LUKAS"));
        std::filesystem::create_directory(folder.file("LUKAS"));
        term t = startrecorded("exec " + bible + " " + r.start, folder);
        if (!r.keys.empty()) {
            ASSERT_TRUE(termwait(t, "Psalm 1"));
            expectidle(recordedpid(folder), "before the switch");
            termkeys(t, r.keys);
        }
        expectclean(t, folder, 1);
        EXPECT_TRUE(termwait(t, "Fout: Bijbelboek LUKAS niet aanwezig in huidige directory"));
        termstop(t);
    }
}

// The test runs as root on CI, and root reads a file whatever its mode; the program is then
// run as the user nobody, for whom a file of mode 000 is unreadable.
TEST_F(Faults, BookFileThatCannotBeReadStops)
{
    scratchfolder folder;
    folder.copybooks();
    chmod(folder.file("PSALMEN").c_str(), 0);
    std::string as;
    if (geteuid() == 0)
        as = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    std::string probe = as + "sh -c 'test -x " + bible + " && test -r " + folder.file("LUKAS") +
                        " && ! cat " + folder.file("PSALMEN") + "' >/dev/null 2>&1";
    if (std::system(probe.c_str()) != 0)
        GTEST_SKIP() << "cannot run the program as a user who is refused the file";
    term t = startrecorded("exec " + as + bible + " P", folder);
    expectclean(t, folder, 1);
    EXPECT_TRUE(termwait(t, "Fout: Bijbelboek PSALMEN niet aanwezig in huidige directory"));
    termstop(t);
}

// A Psalmen past the reader's limits: the program stops at once with the message, cleanly.
void
expectrefused(const std::string &psalmen, const char *message)
{
    scratchfolder folder;
    folder.copybooks();
    folder.write("PSALMEN", psalmen);
    term t = startrecorded("exec " + bible + " P", folder);
    expectclean(t, folder, 1);
    EXPECT_TRUE(termwait(t, message));
    termstop(t);
}

TEST_F(Faults, BookFilesOfTheBufferSizeAndOfTenMegabytes)
{
    for (size_t size : {size_t{155000}, size_t{10} << 20}) {
        SCOPED_TRACE(size);
        expectrefused(psalmenofsize(size),
                      "Fout: Bijbelboek PSALMEN is te groot: er passen hoogstens 155000 bytes in");
    }
    for (size_t size : {size_t{154979}}) {
        SCOPED_TRACE(size);
        scratchfolder folder;
        folder.copybooks();
        folder.write("PSALMEN", psalmenofsize(size));
        term t = startrecorded("exec " + bible + " P", folder);
        ASSERT_TRUE(termwait(t, "Psalm 1"));
        int pid = recordedpid(folder);
        expectidle(pid, "after loading");
        termkeys(t, {"h", "PageDown", "Enter"});
        ASSERT_TRUE(termwait(t, "Psalm 150"));
        repeatkey(t, "PageDown", 200);
        termkeys(t, {"b"});
        ASSERT_TRUE(termwait(t, "Romeinen", 10000));
        termkeys(t, {"Escape"});
        ASSERT_TRUE(
            termwaitfor(t, [](const termscreen &s) { return shownwithout(s, "Romeinen"); }));
        termscreen end = termcapture(t);
        EXPECT_NE(rowwith(end, "vul vul"), 0) << "the end of the text is not shown";
        termkeys(t, {"PageDown", "b"}); // at the end PgDn changes nothing
        ASSERT_TRUE(termwait(t, "Romeinen"));
        termkeys(t, {"Escape"});
        EXPECT_TRUE(termwaitfor(t, [&](const termscreen &s) { return samescreen(s, end); }));
        expectidle(pid, "at the end of the text");
        termkeys(t, {"e"});
        expectclean(t, folder, 0);
        termstop(t);
    }
}

TEST_F(Faults, ThirtyOneAndAThousandChapterHeadings)
{
    for (int headings : {31, 1000}) {
        SCOPED_TRACE(headings);
        expectrefused(psalmbook(headings),
                      "Fout: Bijbelboek PSALMEN heeft te veel hoofdstukken: hoogstens 30");
    }
    for (int headings : {30}) {
        SCOPED_TRACE(headings);
        scratchfolder folder;
        folder.copybooks();
        folder.write("PSALMEN", psalmbook(headings));
        term t = startrecorded("exec " + bible + " P", folder);
        ASSERT_TRUE(termwait(t, "Psalm 1"));
        int pid = recordedpid(folder);
        // The menu's last psalm is the 20th heading of this file.
        termkeys(t, {"h", "PageDown", "Enter"});
        ASSERT_TRUE(
            termwaitfor(t, [](const termscreen &s) { return s.row(3, 1, 10) == "  Psalm 20"; }));
        EXPECT_EQ(termcapture(t).at(2, 3).bg, 7) << "the 20th heading has no bar";
        // To the end of the text (each psalm takes four rows), then back up a little.
        std::string last = "Psalm " + std::to_string(headings);
        repeatkey(t, "PageDown", headings / 5 + 10);
        repeatkey(t, "Up", 2); // the last heading stands four rows above the end
        ASSERT_TRUE(termwait(t, last, 10000));
        termscreen s = termcapture(t);
        int row = rowwith(s, last);
        ASSERT_NE(row, 0);
        // The 30th is the table's last: it has its bar.
        EXPECT_EQ(s.row(row, 1, 10), "  Psalm 30");
        EXPECT_EQ(s.at(2, row).bg, 7);
        expectidle(pid, "at the last heading");
        termkeys(t, {"e"});
        expectclean(t, folder, 0);
        termstop(t);
    }
}

TEST_F(Faults, NulBytesInsideABookFileShowAsBlanks)
{
    scratchfolder folder;
    folder.copybooks();
    folder.write("PSALMEN", psalmbook(20, std::string("  1 een\0twee\0\0drie", 19)));
    term t = startrecorded("exec " + bible + " P", folder);
    ASSERT_TRUE(termwait(t, "Psalm 1"));
    termscreen s = termcapture(t);
    int row = rowwith(s, "een");
    ASSERT_NE(row, 0);
    EXPECT_EQ(s.row(row, 1, 18), "  1 een twee  drie");
    EXPECT_EQ(s.row(row + 3, 1, 10), "  Psalm 2 ") << "the text after the NUL bytes is lost";
    int pid = recordedpid(folder);
    expectidle(pid, "with NUL bytes on the screen");
    termkeys(t, {"Down", "Up", "h", "Down", "Enter"});
    ASSERT_TRUE(
        termwaitfor(t, [](const termscreen &sc) { return sc.row(3, 1, 9) == "  Psalm 2"; }));
    termkeys(t, {"e"});
    expectclean(t, folder, 0);
    termstop(t);
}

} // namespace
