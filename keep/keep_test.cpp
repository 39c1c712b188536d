// The state file's folder, its bounded read and atomic write, the history of places and the
// notice of a failed write, on the in-memory screen.
#include "keep.h"
#include "popup.h"
#include "saving.h"

#include "console.h"
#include "scripted.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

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
        scriptstart();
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
        {"/s", "/h", "on", "/s/velmaris"},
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
    EXPECT_EQ(keepread(&text), keptdamaged);
    fs::remove(file());
    fs::create_directory(file());
    EXPECT_EQ(keepread(&text), keptdamaged);
    EXPECT_TRUE(text.empty());
    fs::remove_all(dir / "velmaris");
    std::ofstream(dir / "velmaris") << "a file where the folder should be";
    EXPECT_EQ(keepread(&text), keptdamaged);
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

    // A link put where the file goes is replaced, never written through.
    const fs::path outside = dir / "outside";
    std::ofstream(outside) << "not ours";
    fs::remove(file());
    fs::create_symlink(outside, file());
    EXPECT_TRUE(keepwrite("velmaris proef 1\nlaatst 5\n"));
    EXPECT_FALSE(fs::is_symlink(file()));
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

// A failed write shows its notice once in a run; the next key takes it away, every cell back.
TEST_F(Keep, NoticeComesOncePerRunAndGoesWithTheNextKey)
{
    std::ofstream(dir / "velmaris") << "a file where the folder should be";
    textbackground(1);
    clrscr();
    cprintf("the screen under the notice");
    std::vector<cell> before;
    for (int r = 1; r <= screenrows; r++)
        for (int c = 1; c <= screencols; c++)
            before.push_back(cellat(c, r));
    keepidle("velmaris proef 1\nlaatst 3\n");
    EXPECT_NE(rowtext(12).find(unwritablenotice), std::string::npos) << screendump();
    dropnotice();
    for (int r = 1; r <= screenrows; r++)
        for (int c = 1; c <= screencols; c++)
            ASSERT_EQ(cellat(c, r).attr, before[static_cast<size_t>((r - 1) * 80 + c - 1)].attr);
    EXPECT_EQ(rowtext(1, 1, 27), "the screen under the notice");
    keepidle("velmaris proef 1\nlaatst 4\n");
    EXPECT_EQ(rowtext(12).find("Uw"), std::string::npos) << "only once in a run";
    keepon("proef");
    keepidle("velmaris proef 1\nlaatst 5\n");
    EXPECT_NE(rowtext(12).find(unwritablenotice), std::string::npos) << "again in the next run";
    dropnotice();
}

TEST_F(Keep, HistoryKeepsTheNewestFiftyWithoutRepeats)
{
    historyclear();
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
    while (historypop(nullptr)) {
    }
    EXPECT_FALSE(historypop(&p));
}

} // namespace
