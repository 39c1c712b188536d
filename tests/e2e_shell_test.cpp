// bijbel from the shell in a real terminal: a reference opens the reader at that verse when
// standard output is the terminal, and prints it when it is a pipe.
#include "tmux.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

class ShellInTerminal : public ::testing::Test {
  protected:
    void SetUp() override
    {
        if (!tmuxavailable())
            GTEST_SKIP() << "tmux is not installed";
    }
};

TEST_F(ShellInTerminal, ATerminalOpensTheReaderAtTheVerse)
{
    term t = termstart("exec " BIBLE_PATH " joh 3 16", BOOKS_DIR);
    ASSERT_TRUE(termwait(t, "16 Want alzo lief heeft God de wereld"));
    termscreen s = termcapture(t);
    EXPECT_EQ(s.row(2, 1, 38), "16 Want alzo lief heeft God de wereld ");
    EXPECT_EQ(s.row(1, 1, 8), "   ↑   ↓"); // the reader's own status line
    for (int col : {1, 2}) {
        EXPECT_EQ(s.at(col, 2).bg, 3) << col; // the number marked, as a found verse's
        EXPECT_EQ(s.at(col, 2).fg, 1) << col;
    }
    termkeys(t, {"e"});
    EXPECT_EQ(termexit(t), 0);
}

TEST_F(ShellInTerminal, APipePrintsAndAnErrorSaysSo)
{
    term t = termstart(BIBLE_PATH " joh 3:16 | cat; " BIBLE_PATH " -p joh 3:99; echo status $?",
                       BOOKS_DIR);
    ASSERT_TRUE(termwait(t, "status"));
    termscreen s = termcapture(t);
    EXPECT_EQ(s.row(1, 1, 43), "Johannes 3:16 Want alzo lief heeft God de w");
    // One line of 174 characters, which the terminal folds over three rows.
    EXPECT_EQ(s.row(3, 1, 25), "het eeuwige leven hebbe. ");
    EXPECT_EQ(s.row(4, 1, 38), "bijbel: Johannes 3 heeft geen vers 99 ");
    EXPECT_EQ(s.row(5, 1, 9), "status 2 ");
}

// -p to the terminal wraps at its width with the continuation indented; the letters come in
// the locale's character set, in the C locale as their base letters.
TEST_F(ShellInTerminal, PrintedToTheTerminalWrappedAndInTheLocalesSet)
{
    term t = termstart(BIBLE_PATH " -p joh 3:16; LC_ALL=C " BIBLE_PATH " joh 3:1 | cat; "
                       "LC_ALL=C.UTF-8 " BIBLE_PATH " joh 3:1 | cut -c 1-50; echo done",
                       BOOKS_DIR, 60, 25);
    ASSERT_TRUE(termwait(t, "done"));
    termscreen s = termcapture(t);
    EXPECT_EQ(s.row(1, 1, 60), "Johannes 3:16 Want alzo lief heeft God de wereld gehad, dat ");
    EXPECT_EQ(s.row(2, 1, 9), "    Hij Z");
    EXPECT_EQ(s.row(3, 1, 4), "    ");
    EXPECT_EQ(s.row(5, 1, 50), "Johannes 3:1 En er was een mens uit de Farizeeen, ");
    EXPECT_EQ(s.row(7, 1, 50), "Johannes 3:1 En er was een mens uit de Farizeeën, ");
}

// A long search goes out as it is made, but not before every book file it needs is found: with
// the last book missing nothing at all is printed.
TEST(ShellInAPipe, AMissingBookStopsALongSearchBeforeItsFirstLine)
{
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("shellpipe" + std::to_string(getpid()));
    fs::create_directories(dir);
    for (const char *name : {"PSALMEN", "LUKAS", "JOHANNES", "HANDELIN.GEN"})
        fs::copy_file(fs::path(BOOKS_DIR) / name, dir / name);
    std::string command = "cd '" + dir.string() + "' && " BIBLE_PATH " -z en 2>&1 | wc -c; " +
                          "cd '" + dir.string() + "' && " BIBLE_PATH " -z en 2>&1 >/dev/null";
    std::string out = commandoutput(command);
    fs::remove_all(dir);
    // The message alone, 63 bytes, then the message again from the second run.
    EXPECT_EQ(out, "63\nbijbel: Bijbelboek ROMEINEN niet aanwezig in huidige directory\n");
}

} // namespace
