// The installed bijbel launcher in a real terminal: started from folders without book files it
// runs in the installed books' folder, and from a folder with a book file it stays there.
#include "tmux.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const std::string launcher = STAGE_BIN "/bijbel";

class LauncherInTerminal : public ::testing::Test {
  protected:
    void SetUp() override
    {
        if (!tmuxavailable())
            GTEST_SKIP() << "tmux is not installed";
        ASSERT_TRUE(fs::exists(launcher)) << "release.install makes " << launcher;
        dir = fs::temp_directory_path() /
              ("launcher" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override
    {
        if (!dir.empty())
            fs::remove_all(dir);
    }
    fs::path dir; // a folder of this test's own, empty at the start
};

TEST_F(LauncherInTerminal, FromAnotherFolderReadsTheInstalledBooks)
{
    struct start {
        std::string how;     // the shell command, run in the empty folder
        std::string heading; // the first chapter the reader shows
    };
    fs::create_directories(dir / "bin");
    fs::create_symlink(launcher, dir / "bin" / "bijbel");
    const start cases[] = {
        {"exec " + launcher, "Psalm 1"},
        {"exec " + launcher + " johannes", "Johannes 1"},
        // Found on PATH through a symbolic link in another folder.
        {"PATH=" + (dir / "bin").string() + ":$PATH; exec bijbel R", "Romeinen 1"},
    };
    for (const start &s : cases) {
        SCOPED_TRACE(s.how);
        term t = termstart(s.how, dir.string());
        ASSERT_TRUE(termwait(t, s.heading));
        termscreen screen = termcapture(t);
        EXPECT_EQ(screen.row(1, 1, 8), "   ↑   ↓");
        EXPECT_EQ(screen.at(4, 1).fg, 12);
        EXPECT_EQ(screen.at(4, 1).bg, 7);
        termkeys(t, {"e"});
        EXPECT_EQ(termexit(t), 0);
        termstop(t);
    }
}

// A folder with the five book files is used as it stands; one with a file that only has a
// book's name (notes called LUKAS) is not taken for the books: the installed ones are read.
TEST_F(LauncherInTerminal, OnlyAFolderWithAllFiveBookFilesIsUsedAsItStands)
{
    std::ofstream(dir / "LUKAS") << "notities over Lukas\n";
    term t = termstart("exec " + launcher, dir.string());
    ASSERT_TRUE(termwait(t, "Psalm 1"));
    termkeys(t, {"b", "Down", "Enter"});
    EXPECT_TRUE(termwait(t, "Lukas 1")) << "the installed Lukas, not the notes";
    termkeys(t, {"e"});
    EXPECT_EQ(termexit(t), 0);
    termstop(t);

    for (const char *name : {"LUKAS", "JOHANNES", "HANDELIN.GEN", "ROMEINEN"})
        fs::copy_file(fs::path(BOOKS_DIR) / name, dir / name, fs::copy_options::overwrite_existing);
    std::ofstream(dir / "PSALMEN", std::ios::binary)
        << " EIGEN PSALMEN\r\n\r\n\r\n Psalm 1\r\n 1 Een eigen vers.\r\n";
    t = termstart("exec " + launcher, dir.string());
    EXPECT_TRUE(termwait(t, "Een eigen vers")) << "the folder's own books";
    termkeys(t, {"e"});
    EXPECT_EQ(termexit(t), 0);
    termstop(t);
}

// The launcher hands every argument on as it stands: the blanks inside one, a pattern the shell
// would expand, an argument that looks like an option. Both runs print, with no terminal.
TEST(Launcher, PassesTheArgumentsOnUnchanged)
{
    fs::path dir = fs::temp_directory_path() / ("launcherargs" + std::to_string(getpid()));
    fs::create_directories(dir);
    struct run {
        std::string args;
        std::string out; // standard output and standard error, then the status
    };
    const run runs[] = {
        {"-p 'joh  3:16' '*'", "bijbel: geen Bijbelplaats: joh  3:16 *\nstatus 2\n"},
        {"--plain 'rom 8:28' -p",
         "Romeinen 8:28 En wij weten, dat dengenen, die God liefhebben, alle dingen medewerken ten "
         "goede, namelijk dengenen, die naar Zijn voornemen geroepen zijn.\nstatus 0\n"},
    };
    for (const run &r : runs) {
        std::string command = "cd '" + dir.string() + "' && " + launcher + " " + r.args +
                              " 2>&1 </dev/null; echo status $?";
        std::string out = commandoutput(command);
        EXPECT_EQ(out, r.out) << r.args;
    }
    fs::remove_all(dir);
}

} // namespace
