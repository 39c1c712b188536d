// When the state is written and what the reader is told, on the in-memory screen.
#include "saving.h"

#include "console.h"
#include "popup.h"
#include "scripted.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool
proefkey(std::string_view line, keepkey *key)
{
    if (line.rfind("laatst ", 0) != 0)
        return false;
    *key = {line.substr(0, 6), false};
    return true;
}

const std::string v = "velmaris proef 1\n";

class Saving : public ::testing::Test {
  protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "savingtestXXXXXX").string();
        dir = mkdtemp(pattern.data());
        setenv("XDG_STATE_HOME", dir.c_str(), 1);
        unsetenv("VELMARIS_STATE");
        scriptstart();
        keepon("proef");
    }
    void TearDown() override
    {
        consoleidle(nullptr);
        keepoff();
        unsetenv("XDG_STATE_HOME");
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // A run's start as the programs make it, on the file as it is.
    void begin(const std::string &mine)
    {
        popupsreset();
        std::string text, taken;
        keepstatus status = keepread(&text);
        bool whole = keeplines(text, "proef", [](std::string_view l) {
            keepkey k;
            return proefkey(l, &k);
        }, &taken);
        keepbegin("proef", status, taken, mine, whole || text.empty(), proefkey);
    }
    std::string file() const
    {
        std::ifstream in(dir / "velmaris" / "proef", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool shows(const std::string &text) const
    {
        std::string all;
        for (int r = 1; r <= screenrows; r++)
            all += rowtext(r) + " ";
        for (std::size_t at; (at = all.find("\u2502")) != std::string::npos;)
            all.replace(at, 3, " "); // the frame's sides
        // The notice's rows are broken at blanks: its words in order, each row's edge a blank.
        std::string squeezed;
        for (char c : all)
            if (c != ' ' || (!squeezed.empty() && squeezed.back() != ' '))
                squeezed += c;
        return squeezed.find(text) != std::string::npos;
    }
    fs::path dir;
};

// Keys held down: the first change is written at once, the next ones wait a quarter of a
// second, and the key wait (here: the keys running out) or the end writes the last.
TEST_F(Saving, WritesWhileKeysComeFastAreHeldBackAndNoneIsLost)
{
    begin(v + "laatst 1\n");
    keepidle(v + "laatst 2\n");
    EXPECT_EQ(file(), v + "laatst 2\n");
    keepidle(v + "laatst 3\n");
    keepidle(v + "laatst 4\n");
    EXPECT_EQ(file(), v + "laatst 2\n") << "held back";
    EXPECT_THROW(getch(), keysexhausted);
    EXPECT_EQ(file(), v + "laatst 4\n") << "written by the key wait";
    keepidle(v + "laatst 5\n");
    keepfinal(v + "laatst 5\n");
    EXPECT_EQ(file(), v + "laatst 5\n") << "written at the end";
}

// A folder that cannot be used is told at the start with its name, and nothing is written.
TEST_F(Saving, ARefusedFolderIsToldAndNothingIsWritten)
{
    std::ofstream(dir / "velmaris") << "a file where the folder should be";
    begin(v + "laatst 1\n");
    EXPECT_TRUE(shows("Uw leesplaats wordt niet bewaard: de map " + (dir / "velmaris").string() +
                      " kan niet gemaakt of geopend worden (een deel van de naam is geen map)."))
        << screendump();
    dropnotice();
    keepidle(v + "laatst 2\n");
    keepfinal(v + "laatst 2\n");
    EXPECT_FALSE(shows("bewaard")) << "told once";
    EXPECT_TRUE(fs::is_regular_file(dir / "velmaris"));
}

// A write that fails is told once for its kind in a run, with the notice going with the next
// key and every cell back; later writes are tried, and a new run tells it again.
TEST_F(Saving, AFailedWriteIsToldOnceARunAndTriedAgain)
{
    begin(v + "laatst 1\n");
    textbackground(1);
    clrscr();
    cprintf("the screen under the notice");
    std::vector<cell> before;
    for (int r = 1; r <= screenrows; r++)
        for (int c = 1; c <= screencols; c++)
            before.push_back(cellat(c, r));
    fs::create_directories(dir / "velmaris" / "proef.tmp" / "x"); // in the temporary file's way
    keepidle(v + "laatst 2\n");
    EXPECT_TRUE(shows("Uw leesplaats kon niet bewaard worden in")) << screendump();
    EXPECT_TRUE(shows("(de naam van het tijdelijke bestand is bezet)")) << screendump();
    dropnotice();
    for (int r = 1; r <= screenrows; r++)
        for (int c = 1; c <= screencols; c++)
            ASSERT_EQ(cellat(c, r).attr, before[static_cast<size_t>((r - 1) * 80 + c - 1)].attr);
    EXPECT_EQ(rowtext(1, 1, 27), "the screen under the notice");
    EXPECT_THROW(getch(), keysexhausted);
    EXPECT_FALSE(shows("bewaard")) << "only once in a run";
    fs::remove_all(dir / "velmaris" / "proef.tmp");
    keepfinal(v + "laatst 3\n");
    EXPECT_EQ(file(), v + "laatst 3\n") << "tried again";

    fs::create_directories(dir / "velmaris" / "proef.tmp" / "x");
    keepon("proef");
    begin(v + "laatst 3\n");
    keepidle(v + "laatst 4\n");
    EXPECT_TRUE(shows("Uw leesplaats kon niet bewaard worden in")) << "again in the next run";
}

// The notices name the file with its control bytes shown, not sent.
TEST(SavingNotices, NameTheFileSafely)
{
    keepproblem p = {keepunwritten, 28, "/tmp/a\x1b]0;X\a/velmaris/bijbel"};
    std::string text = keepnoticetext(p);
    EXPECT_EQ(text, "Uw leesplaats kon niet bewaard worden in /tmp/a\\033]0;X\\x07/velmaris/bijbel "
                    "(de schijf is vol). Bij de volgende stap wordt het opnieuw geprobeerd.");
    p.path = "/" + std::string(200, 'a') + "/velmaris/bijbel";
    text = keepnoticetext(p);
    EXPECT_NE(text.find(" ...aaa"), std::string::npos) << text;
    EXPECT_NE(text.find("a/velmaris/bijbel (de schijf is vol)"), std::string::npos) << text;
}

} // namespace
