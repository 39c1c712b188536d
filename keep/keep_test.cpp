// The state file's folder and whom it must belong to, its bounded read, its replacement under
// the lock, the merge of two runs' changes, and the history of places.
#include "keep.h"


#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

// The lines of the tests' program "proef": "laatst N" and "merk N X" one a key, "terug N" a list.
bool
proefkey(std::string_view line, keepkey *key)
{
    if (line.rfind("laatst ", 0) == 0)
        *key = {line.substr(0, 6), false};
    else if (line.rfind("merk ", 0) == 0 && line.size() > 6)
        *key = {line.substr(0, 6), false};
    else if (line.rfind("terug ", 0) == 0)
        *key = {line.substr(0, 5), true};
    else
        return false;
    return true;
}

// The environment the state folder comes from, put back after each test.
class Keep : public ::testing::Test {
  protected:
    void SetUp() override
    {
        for (const char *name : {"XDG_STATE_HOME", "HOME", "VELMARIS_STATE"}) {
            const char *v = std::getenv(name);
            saved.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
        }
        std::string pattern = (fs::temp_directory_path() / "keeptestXXXXXX").string();
        dir = mkdtemp(pattern.data());
        setenv("XDG_STATE_HOME", dir.c_str(), 1);
        unsetenv("VELMARIS_STATE");
        keepon("proef");
    }
    void TearDown() override
    {
        keepoff();
        for (const auto &[name, value] : saved)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path file() const { return dir / "velmaris" / "proef"; }
    void put(const std::string &bytes) const
    {
        fs::create_directories(dir / "velmaris");
        std::ofstream(file(), std::ios::binary) << bytes;
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    fs::path dir;
};

TEST_F(Keep, FolderFollowsTheEnvironment)
{
    struct foldercase {
        const char *state, *home, *off; // null: unset
        std::string folder;
    };
    const foldercase cases[] = {
        {"/s", "/h", nullptr, "/s/velmaris"},
        {nullptr, "/h", nullptr, "/h/.local/state/velmaris"},
        {"relative", "/h", nullptr, "/h/.local/state/velmaris"},
        {"", "/h", nullptr, "/h/.local/state/velmaris"},
        {nullptr, nullptr, nullptr, ""},
        {nullptr, "relative", nullptr, ""},
        {"/s", "/h", "off", ""},
        {"/s", "/h", "OFF", ""},
        {"/s", "/h", "0", ""},
        {"/s", "/h", "No", ""},
        {"/s", "/h", "false", ""},
        {"/s", "/h", "on", "/s/velmaris"},
        {"/s", "/h", "", "/s/velmaris"},
        {"/s", "/h", "offline", "/s/velmaris"},
    };
    for (const foldercase &c : cases) {
        c.state ? setenv("XDG_STATE_HOME", c.state, 1) : unsetenv("XDG_STATE_HOME");
        c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
        c.off ? setenv("VELMARIS_STATE", c.off, 1) : unsetenv("VELMARIS_STATE");
        EXPECT_EQ(keepfolder(), c.folder) << (c.state ? c.state : "-") << " " << (c.home ? c.home : "-");
    }
    keepoff();
    setenv("XDG_STATE_HOME", "/s", 1);
    EXPECT_EQ(keepfolder(), "") << "a program that did not ask keeps nothing";
}

TEST_F(Keep, ReadIsBoundedAndNeverWaits)
{
    std::string text;
    EXPECT_EQ(keepread(&text), keptnothing);
    put("velmaris proef 1\nlaatst 3\n");
    EXPECT_EQ(keepread(&text), keptwhole);
    EXPECT_EQ(text, "velmaris proef 1\nlaatst 3\n");

    put(std::string(keepmaxbytes + 100, 'x'));
    EXPECT_EQ(keepread(&text), keptdamaged);
    EXPECT_EQ(text.size(), keepmaxbytes);

    fs::remove(file());
    ASSERT_EQ(mkfifo(file().c_str(), 0600), 0); // a FIFO with no writer would block a plain open
    EXPECT_EQ(keepread(&text), keptrefused);
    EXPECT_EQ(keeplastproblem().fault, keepnotfile);
    fs::remove(file());
    fs::create_directory(file());
    EXPECT_EQ(keepread(&text), keptrefused);
    EXPECT_EQ(keeplastproblem().fault, keepnotfile);
    EXPECT_TRUE(text.empty());
    fs::remove_all(dir / "velmaris");
    std::ofstream(dir / "velmaris") << "a file where the folder should be";
    EXPECT_EQ(keepread(&text), keptrefused);
    EXPECT_EQ(keeplastproblem().fault, keepnofolder);
    EXPECT_EQ(keeplastproblem().path, (dir / "velmaris").string());
}

TEST_F(Keep, WriteReplacesTheFileWholeOrLeavesItAsItWas)
{
    EXPECT_TRUE(keepwrite("velmaris proef 1\nlaatst 3\n"));
    EXPECT_EQ(fs::status(dir / "velmaris").permissions() & fs::perms::all, fs::perms::owner_all);
    // What a run killed while it wrote left under this process's temporary name.
    std::ofstream(dir / "velmaris" / ("proef.tmp" + std::to_string(getpid()))) << "velmaris pr";
    EXPECT_TRUE(keepwrite("velmaris proef 1\nlaatst 4\n"));
    std::string text;
    EXPECT_EQ(keepread(&text), keptwhole);
    EXPECT_EQ(text, "velmaris proef 1\nlaatst 4\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "velmaris"), fs::directory_iterator()), 1)
        << "no temporary file is left";

    // A link put where the file goes is left as it is, never written through.
    const fs::path outside = dir / "outside";
    std::ofstream(outside) << "not ours";
    fs::remove(file());
    fs::create_symlink(outside, file());
    EXPECT_FALSE(keepwrite("velmaris proef 1\nlaatst 5\n"));
    EXPECT_TRUE(fs::is_symlink(file()));
    std::ifstream in(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not ours");

    // A folder where the file goes cannot be replaced, and a file where the folder goes
    // cannot hold one.
    fs::remove(file());
    fs::create_directories(file() / "inside");
    EXPECT_FALSE(keepwrite("velmaris proef 1\n"));
    EXPECT_TRUE(fs::is_directory(file() / "inside"));
    fs::remove_all(dir / "velmaris");
    std::ofstream(dir / "velmaris") << "x";
    EXPECT_FALSE(keepwrite("velmaris proef 1\n"));

    setenv("VELMARIS_STATE", "off", 1);
    fs::remove(dir / "velmaris");
    EXPECT_TRUE(keepwrite("velmaris proef 1\n"));
    EXPECT_FALSE(fs::exists(dir / "velmaris")) << "VELMARIS_STATE=off keeps nothing";
}

// The folder and the file are used only when they are this user's alone, and never through a
// link: in a shared XDG_STATE_HOME another user's link or folder must not take the writes.
TEST_F(Keep, OnlyAFolderAndFileOfTheUsersOwnAreUsed)
{
    const fs::path victim = dir / "victim";
    fs::create_directories(victim);
    std::ofstream(victim / "proef") << "velmaris proef 1\nlaatst 9\n";
    struct trustcase {
        const char *what;
        std::function<void()> make;
        keepfault fault;
    };
    const uid_t other = geteuid() == 0 ? 65534 : geteuid(); // root can give a folder away
    const trustcase cases[] = {
        {"the folder a link to another's", [&] { fs::create_directory_symlink(victim, dir / "velmaris"); },
         keepnotown},
        {"the folder writable by all", [&] {
             fs::create_directories(dir / "velmaris");
             chmod((dir / "velmaris").c_str(), 0777);
         }, keepnotown},
        {"the folder writable by the group", [&] {
             fs::create_directories(dir / "velmaris");
             chmod((dir / "velmaris").c_str(), 0770);
         }, keepnotown},
        {"the file writable by others", [&] {
             put("velmaris proef 1\nlaatst 3\n");
             chmod(file().c_str(), 0646);
         }, keepnotown},
        {"the file a link", [&] {
             fs::create_directories(dir / "velmaris");
             fs::create_symlink(victim / "proef", file());
         }, keepnotfile},
        {"the folder another user's", [&] {
             fs::create_directories(dir / "velmaris");
             chmod((dir / "velmaris").c_str(), 0700);
             if (chown((dir / "velmaris").c_str(), other, static_cast<gid_t>(-1)) != 0 ||
                 other == geteuid())
                 chmod((dir / "velmaris").c_str(), 0722); // refused all the same
         }, keepnotown},
    };
    for (const trustcase &c : cases) {
        fs::remove_all(dir / "velmaris");
        c.make();
        std::string text;
        EXPECT_EQ(keepread(&text), keptrefused) << c.what;
        EXPECT_EQ(keeplastproblem().fault, c.fault) << c.what;
        EXPECT_FALSE(keepwrite("velmaris proef 1\nlaatst 4\n")) << c.what;
        EXPECT_FALSE(keepsave("proef", "", "velmaris proef 1\nlaatst 4\n", proefkey)) << c.what;
        std::ifstream in(victim / "proef");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "velmaris proef 1\nlaatst 9\n")
            << c.what << ": the other's file was touched";
        fs::remove_all(dir / "velmaris");
    }
}

// HOME is never made: a run as root with HOME=/nonexistent makes no folder there.
TEST_F(Keep, AMissingHomeIsNeverMade)
{
    unsetenv("XDG_STATE_HOME");
    setenv("HOME", (dir / "nohome").c_str(), 1);
    EXPECT_FALSE(keepwrite("velmaris proef 1\nlaatst 3\n"));
    EXPECT_EQ(keeplastproblem().fault, keepnofolder);
    EXPECT_FALSE(fs::exists(dir / "nohome"));
    fs::create_directory(dir / "nohome");
    EXPECT_TRUE(keepwrite("velmaris proef 1\nlaatst 3\n")) << "below an existing HOME";
    EXPECT_TRUE(fs::exists(dir / "nohome" / ".local" / "state" / "velmaris" / "proef"));
}

// A file that a later version wrote is read as nothing and never replaced.
TEST_F(Keep, ALaterVersionsFileIsLeftAsItIs)
{
    const std::string later = "velmaris proef 2\nlaatst 3\nnieuw iets\n";
    put(later);
    std::string text;
    EXPECT_EQ(keepread(&text), keptlater);
    EXPECT_EQ(keeplastproblem().fault, keeplater);
    EXPECT_FALSE(keepsave("proef", "", "velmaris proef 1\nlaatst 4\n", proefkey));
    std::ifstream in(file());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), later);

    // A file of another name with the program's lines (a module's) is held to the same.
    keepon("proef-een");
    std::ofstream(dir / "velmaris" / "proef-een") << later;
    EXPECT_EQ(keepread(&text), keptlater);
    EXPECT_FALSE(keepsave("proef", "", "velmaris proef 1\nlaatst 4\n", proefkey));
}

// Temporary files are never left for long: the one name every run uses goes before a write,
// and the numbered ones of runs that are gone (or of this process's number, which a gone run
// had) go at the next write; a live run's stays.
TEST_F(Keep, TemporaryFilesOfKilledRunsAreSwept)
{
    put("velmaris proef 1\n");
    pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    waitpid(gone, nullptr, 0);
    const fs::path folder = dir / "velmaris";
    for (const std::string &name : {std::string("proef.tmp"), "proef.tmp" + std::to_string(gone),
                                    "proef.tmp" + std::to_string(getpid()),
                                    "proef.tmp" + std::to_string(getppid()), std::string("proef.tmpx")})
        std::ofstream(folder / name) << "velmaris pr";
    EXPECT_TRUE(keepwrite("velmaris proef 1\nlaatst 2\n"));
    std::vector<std::string> left;
    for (const auto &e : fs::directory_iterator(folder))
        left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"proef", "proef.tmp" + std::to_string(getppid()),
                                              "proef.tmpx"}));
}

// A run that holds the folder's lock too long costs the other's write, which says so.
TEST_F(Keep, AWriteWaitsForTheLockAndThenGivesUp)
{
    put("velmaris proef 1\nlaatst 1\n");
    int held = open((dir / "velmaris").c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    EXPECT_FALSE(keepsave("proef", "", "velmaris proef 1\nlaatst 2\n", proefkey));
    EXPECT_EQ(keeplastproblem().fault, keeplocked);
    flock(held, LOCK_UN);
    close(held);
    EXPECT_TRUE(keepsave("proef", "", "velmaris proef 1\nlaatst 2\n", proefkey));
}

// The merge: this run's changes since base, applied to the file as another run left it.
TEST(KeepMerge, AppliesOnlyThisRunsChanges)
{
    struct mergecase {
        const char *what, *base, *mine, *disk, *merged;
    };
    const mergecase cases[] = {
        {"nothing changed here: the other's lines stay", "laatst 1\n", "laatst 1\n",
         "laatst 5\nmerk 2 x\n", "laatst 5\nmerk 2 x\n"},
        {"a mark set here joins the other's", "laatst 1\n", "laatst 1\nmerk 1 a\n",
         "laatst 1\nmerk 2 b\n", "laatst 1\nmerk 1 a\nmerk 2 b\n"},
        {"the last change to a slot wins", "merk 1 a\n", "merk 1 c\n", "merk 1 b\n",
         "merk 1 c\n"},
        {"a mark cleared here goes", "merk 1 a\nmerk 2 b\n", "merk 2 b\n",
         "merk 1 a\nmerk 2 b\nmerk 3 c\n", "merk 2 b\nmerk 3 c\n"},
        {"the place where reading stopped moved here", "laatst 1\n", "laatst 2\n",
         "laatst 7\n", "laatst 2\n"},
        {"places to go back to: added ones join, taken ones go", "terug 1\nterug 2\n",
         "terug 1\nterug 3\n", "terug 1\nterug 2\nterug 9\n",
         "terug 1\nterug 9\nterug 3\n"},
        {"lines that are not the program's are dropped", "", "laatst 1\n",
         "onzin\nmerk 2 b\n", "laatst 1\nmerk 2 b\n"},
        {"a file of another kind counts as empty", "", "laatst 1\n", "\x7f" "ELF", "laatst 1\n"},
    };
    const std::string v = "velmaris proef 1\n";
    for (const mergecase &c : cases) {
        std::string disk = std::string(c.disk).rfind("\x7f", 0) == 0 ? c.disk : v + c.disk;
        EXPECT_EQ(keepmerge("proef", v + c.base, v + c.mine, disk, proefkey), v + c.merged)
            << c.what;
    }
    std::string many = v, one = v + "terug 0\n";
    for (int i = 1; i <= maxhistory; i++)
        many += "terug " + std::to_string(i) + "\n";
    std::string merged = keepmerge("proef", v, one, many, proefkey);
    EXPECT_EQ(merged.substr(v.size(), 8), "terug 2\n") << "the newest fifty stay";
    EXPECT_EQ(merged.substr(merged.size() - 8), "terug 0\n");
}

TEST(KeepLines, CarriageReturnsBeforeLineFeedsAreTaken)
{
    std::vector<std::string> seen;
    std::string taken;
    EXPECT_TRUE(keeplines("velmaris proef 1\r\nlaatst 3\r\n\r\nterug 2\r\n", "proef",
                          [&](std::string_view l) {
                              seen.emplace_back(l);
                              return true;
                          },
                          &taken));
    EXPECT_EQ(seen, (std::vector<std::string>{"laatst 3", "terug 2"}));
    EXPECT_EQ(taken, "velmaris proef 1\nlaatst 3\nterug 2\n");
    EXPECT_EQ(keepversionof("velmaris proef 12\n", "proef"), 12);
    EXPECT_EQ(keepversionof("velmaris proefje 1\n", "proef"), 0);
    EXPECT_EQ(keepversionof("velmaris proef 1", "proef"), 0) << "no line end";
}

TEST_F(Keep, HistoryKeepsTheNewestFiftyWithoutRepeats)
{
    historyclear();
    // The second push of each pair only replaces the line, so 60 places go in, not 120. With room
    // for 50, the first ten drop out and chapter 11 becomes the oldest.
    for (int i = 1; i <= 60; i++) {
        historypush({0, static_cast<std::int16_t>(i), 0, -1});
        historypush({0, static_cast<std::int16_t>(i), 0, 7}); // the same place: its line now
    }
    ASSERT_EQ(historycount(), maxhistory);
    EXPECT_EQ(historyat(0).chapter, 11);
    place p;
    ASSERT_TRUE(historypop(&p));
    EXPECT_EQ(p.chapter, 60);
    EXPECT_EQ(p.line, 7);
    // Takes off the other 49 places; a null pointer discards each one.
    while (historypop(nullptr)) {
    }
    EXPECT_FALSE(historypop(&p));
}

} // namespace
