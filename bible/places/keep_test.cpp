// Keeping one's place in the Bible reader, on the in-memory screen: the way back, the
// bookmarks, the key help, and the state file with what it does to the next start.
#include "bible.h"
#include "cli.h"
#include "console.h"
#include "content/texts.h"
#include "keep.h"
#include "keycodes.h"
#include "scripted.h"
#include "testbooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const int down = extkey(scandown), up = extkey(scanup), pgdn = extkey(scanpgdn),
          del = extkey(scandel), f1 = extkey(scanf1);
constexpr int bs = keybackspace, esc = keyesc, enter = keyenter;

// Runs bible on the keys and E; the screen as it ended.
std::vector<cell>
screenafter(const std::vector<int> &keys)
{
    readerto(keys);
    return snapshot();
}

// Runs bible on the keys and stops where it waits for the next one; the screen then.
std::vector<cell>
screenat(const std::vector<int> &keys)
{
    readerat(keys);
    return snapshot();
}

// The first cell that looks different from a snapshot, as "col,row": the glyph or its
// colours, but for a blank only its background.
std::string
looksdifferent(const std::vector<cell> &before)
{
    for (int r = 1; r <= screenrows; r++)
        for (int c = 1; c <= screencols; c++) {
            const cell &b = before[static_cast<size_t>((r - 1) * screencols + c - 1)];
            const cell now = cellat(c, r);
            int mask = b.ch == ' ' ? 0xF0 : 0xFF;
            if (now.ch != b.ch || (now.attr & mask) != (b.attr & mask))
                return std::to_string(c) + "," + std::to_string(r);
        }
    return "";
}

bool
screenshows(const std::string &text)
{
    for (int r = 1; r <= screenrows; r++)
        if (rowtext(r).find(text) != std::string::npos)
            return true;
    return false;
}

class Keeping : public ::testing::Test {
  protected:
    void SetUp() override
    {
        bookfolderstart();
        writeallbooks();
        state = statefolderstart();
    }
    void TearDown() override
    {
        statefolderend();
        bookfolderend();
    }
    std::string statefile() const { return ::statefile("bijbel"); }
    void writestate(const std::string &text) const
    {
        std::filesystem::create_directories(state / "velmaris");
        writebook((state / "velmaris" / "bijbel").string(), text);
    }
    std::filesystem::path state;
};

// Each jump and then Backspace shows the screen as it was before the jump, cell for cell.
TEST_F(Keeping, BackUndoesEachKindOfJump)
{
    const std::vector<int> search = std::vector<int>{'z'} + typedkeys("vers 2 van 7") + std::vector<int>{enter, enter};
    struct jumpcase {
        const char *what;
        std::vector<int> before, jumps; // jumps: the keys of one or more jumps and as many backs
    };
    const jumpcase cases[] = {
        {"chapter menu", {pgdn, down}, {'h', down, down, enter, bs}},
        {"book menu", {pgdn}, {'b', down, enter, bs}},
        {"reference", {down, down, down}, typedkeys("zjohannes 3:2") + std::vector<int>{enter, bs}},
        {"search hit", {pgdn}, search + std::vector<int>{bs}},
        {"next hit", search, {'n', bs}},
        {"previous hit", search, {'p', bs}},
        {"two jumps, two backs", {pgdn}, {'h', down, enter, 'b', down, down, enter, bs, bs}},
        {"bookmark", {pgdn, 'm', '4', esc, 'h', down, enter}, {'m', down, down, down, enter, bs}},
        {"nothing to go back to", {pgdn}, {bs, bs}},
    };
    for (const jumpcase &c : cases) {
        const std::vector<cell> before = screenafter(c.before);
        std::vector<std::string> rows;
        for (int r = 2; r <= screenrows; r++)
            rows.push_back(rowtext(r));
        screenafter(c.before + c.jumps);
        if (c.before == search) { // the hit's found words lit there, and no more after Back
            for (int r = 2; r <= screenrows; r++)
                EXPECT_EQ(rowtext(r), rows[static_cast<size_t>(r - 2)]) << c.what;
        } else {
            EXPECT_EQ(looksdifferent(before), "") << c.what;
        }
    }
}

std::string
markshown(int slot)
{
    place p;
    return markat(slot, &p) ? placetext(p) : "";
}

// A digit sets its slot to the pane's place, asking first when another place is there; Enter
// goes to the chosen mark, Delete clears it. The box closes with every cell as it was.
TEST_F(Keeping, MarksAreSetReplacedOnlyWhenAskedUsedAndDeleted)
{
    const std::vector<int> set3 = {pgdn, 'm', '3', esc}; // Psalm 4:2 on top after PgDn
    struct markcase {
        const char *what;
        std::vector<int> keys;
        std::string mark3; // slot 3 at the end
    };
    const markcase cases[] = {
        {"set", set3, "Psalm 4:2"},
        {"the same place again, no question", set3 + std::vector<int>{'m', '3', esc}, "Psalm 4:2"},
        {"another place, declined", set3 + std::vector<int>{pgdn, 'm', '3', 'n', esc}, "Psalm 4:2"},
        {"another place, an arrow declines", set3 + std::vector<int>{pgdn, 'm', '3', down, esc},
         "Psalm 4:2"},
        {"another place, accepted", set3 + std::vector<int>{pgdn, 'm', '3', 'j', esc}, "Psalm 8:1"},
        {"deleted", set3 + std::vector<int>{'m', down, down, del, esc}, ""},
        {"delete on another row", set3 + std::vector<int>{'m', down, del, esc}, "Psalm 4:2"},
    };
    for (const markcase &c : cases) {
        screenafter(c.keys);
        EXPECT_EQ(markshown(2), c.mark3) << c.what;
    }

    screenat(set3 + std::vector<int>{pgdn, 'm', '3'});
    EXPECT_TRUE(screenshows("Bladwijzer 3 (Psalm 4:2) vervangen? J/N")) << screendump();
    screenat({pgdn, 'm', '3'});
    EXPECT_TRUE(screenshows(" Bladwijzers ")) << screendump();
    EXPECT_TRUE(screenshows(" 3  Psalm 4:2          vers 2 van 4")) << screendump();
    EXPECT_TRUE(screenshows(" 4  -")) << screendump();

    const std::vector<cell> pane = screenat({pgdn});
    screenat({pgdn, 'm', '3', up, down, '5', del, f1, esc, esc});
    EXPECT_EQ(changed(pane), "") << "Esc leaves the box with every cell as it was";
    screenafter(set3 + std::vector<int>{'h', down, enter, 'm', down, down, enter});
    EXPECT_EQ(looksdifferent(pane), "") << "Enter goes to the chosen mark";
    screenafter(set3 + std::vector<int>{'h', down, enter, 'm', enter, esc});
    EXPECT_TRUE(screenshows("Psalm 2")) << "Enter on an empty slot stays";
    // Down stops at the ninth slot and Up at the first: Enter goes to the mark there.
    const std::vector<int> away = {pgdn, 'm', '1', '9', esc, 'h', down, enter};
    screenafter(away + std::vector<int>{'m', pgdn, down, enter});
    EXPECT_EQ(looksdifferent(pane), "") << "Down past the ninth mark";
    screenafter(away + std::vector<int>{'m', up, enter});
    EXPECT_EQ(looksdifferent(pane), "") << "Up before the first mark";
}

TEST_F(Keeping, KeyHelpListsTheKeysOfItsScreenAndPutsEveryCellBack)
{
    struct helpcase {
        const char *what;
        std::vector<int> to;   // the keys that open the screen
        int open, close;
        std::vector<std::string> lines; // lines the help shows
    };
    const helpcase cases[] = {
        {"text", {pgdn}, '?', esc,
         {"\u2191 \u2193           een regel terug, verder", "PgUp PgDn", " G ", " H ", " B ",
          " I ", "Z of /", " N ", " P ", "Backspace", " M ", "? of F1", "Ctrl-L", "E, Q of Esc",
          "Spatie", "Home End", "muiswiel", " K "}},
        {"text, F1", {}, f1, f1, {"Backspace"}},
        {"chapter menu", {'h'}, '?', esc, {"Enter         kiezen"}},
        {"book menu", {'b'}, f1, '?', {"Esc           terug zonder te kiezen"}},
        {"guide", {'g', down}, '?', esc, {"de vorige, de volgende tekst", "V of Esc"}},
        {"info", {'i'}, f1, esc, {"de vorige, de volgende bladzijde"}},
        {"bookmarks", {'m'}, '?', esc, {"1 tot 9", "Del"}},
    };
    for (const helpcase &c : cases) {
        const std::vector<cell> under = screenat(c.to);
        screenat(c.to + std::vector<int>{c.open});
        EXPECT_TRUE(screenshows(" Toetsen ")) << c.what;
        for (const std::string &line : c.lines)
            EXPECT_TRUE(screenshows(line)) << c.what << ": " << line << "\n" << screendump();
        screenat(c.to + std::vector<int>{c.open, 'x', down, c.close});
        EXPECT_EQ(changed(under), "") << c.what;
    }
}

// The place where reading stopped, the way back and the marks, through the state file.
// Places that the books here do not hold (a shorter Johannes) are kept as written through
// changes; a mark of one is told when used, and stays.
TEST_F(Keeping, PlacesTheseBooksLackAreKeptAndToldWhenUsed)
{
    keepon("bijbel");
    writestate("velmaris bijbel 1\nterug Johannes 14:6\nmerk 1 Johannes 30:16\n");
    screenat({});
    EXPECT_FALSE(screenshows("Een deel van")) << "the file is whole";
    screenat({pgdn, 'm', enter});
    EXPECT_TRUE(screenshows("Johannes 30:16 staat niet in de boeken van deze map")) << screendump();
    EXPECT_TRUE(screenshows("2 vers 2 van 4")) << "the pane stays where it was";
    EXPECT_EQ(statefile(), "velmaris bijbel 1\nlaatst Psalm 4:2\nterug Johannes 14:6\n"
                           "merk 1 Johannes 30:16\n");
}

TEST_F(Keeping, PlaceWayBackAndMarksOutliveARestart)
{
    keepon("bijbel");
    const std::vector<cell> jumped = screenafter({pgdn, 'h', down, down, enter, 'm', '2', esc});
    EXPECT_EQ(statefile(), "velmaris bijbel 1\nlaatst Psalm 3\nterug Psalm 4:2\nmerk 2 Psalm 3\n");

    keepon("bijbel");
    screenafter({});
    EXPECT_TRUE(screenshows("TITEL")) << "a start shows the first page as ever";
    EXPECT_EQ(markshown(1), "Psalm 3");
    keepon("bijbel");
    screenafter({bs});
    EXPECT_EQ(looksdifferent(jumped), "") << "Backspace goes first to where reading stopped";
    keepon("bijbel");
    screenafter({bs, bs});
    keepoff();
    const std::vector<cell> paged = screenafter({pgdn});
    keepon("bijbel");
    screenafter({bs, bs});
    EXPECT_EQ(looksdifferent(paged), "") << "and then to the place before the jump";
    EXPECT_EQ(statefile(), "velmaris bijbel 1\nlaatst Psalm 4:2\nmerk 2 Psalm 3\n");

    setenv("VELMARIS_STATE", "off", 1);
    keepon("bijbel");
    screenafter({pgdn, 'm', '5', esc});
    EXPECT_EQ(statefile(), "velmaris bijbel 1\nlaatst Psalm 4:2\nmerk 2 Psalm 3\n");
    unsetenv("VELMARIS_STATE");
}

// The state file is written once no key waits, not after every key.
TEST_F(Keeping, StateIsWrittenWhenNoKeyWaits)
{
    keepon("bijbel");
    screenat({pgdn, pgdn, pgdn});
    EXPECT_EQ(statefile(), "velmaris bijbel 1\nlaatst Psalm 12\n");
    keepon("bijbel");
    screenat({down});
    EXPECT_EQ(statefile(), "velmaris bijbel 1\nlaatst Psalm 12\n") << "the place did not change";
    keepon("bijbel");
    screenat({pgdn});
    EXPECT_EQ(statefile(), "velmaris bijbel 1\nlaatst Psalm 4:2\nterug Psalm 12\n");
}

// A state that cannot be written costs one notice, shown once no key waits: queued keys are
// taken first, and the notice then stands over the screen until the next key.
TEST_F(Keeping, UnwritableStateGivesOneNoticeOnceNoKeyWaits)
{
    keepon("bijbel");
    // A folder in the way of the temporary file: the file cannot be written.
    std::filesystem::create_directories(state / "velmaris" / "bijbel.tmp" / "x");
    screenat({pgdn, pgdn, pgdn});
    EXPECT_TRUE(screenshows("Uw leesplaats kon niet bewaard worden in")) << screendump();
    const std::vector<cell> pane = screenat({pgdn, pgdn, pgdn, down, up});
    EXPECT_FALSE(screenshows("Uw leesplaats kon niet bewaard worden in")) << "once in a run";
    keepoff();
    EXPECT_EQ(looksdifferent(screenat({pgdn, pgdn, pgdn, down, up})), "")
        << "the notice went with every cell put back";
    (void)pane;

    std::filesystem::remove_all(state);
    keepon("bijbel");
    writestate("velmaris bijbel 1\nlaatst Lukas 2:1\nonzin\n");
    screenat({});
    EXPECT_TRUE(screenshows("Een deel van")) << "a damaged file, at the start";
    screenat({bs});
    EXPECT_FALSE(screenshows("Een deel van"));
    EXPECT_TRUE(screenshows(" 1 vers 1 van 2")) << "what could be read was kept";
}

TEST_F(Keeping, DamagedStateLinesAreSkipped)
{
    const std::string v = "velmaris bijbel 1\n";
    struct statecase {
        const char *what;
        std::string text;
        bool whole;
        std::string kept; // the state after it, less its version line and "laatst Psalm"
    };
    std::string many = v;
    for (int i = 1; i <= 20; i++)
        many += "terug Psalm " + std::to_string(i) + "\nterug Lukas " + std::to_string(i) +
                "\nterug Johannes " + std::to_string(i) + "\n";
    std::string newest50;
    for (int i = 4; i <= 20; i++)
        newest50 += (i > 4 ? "terug Psalm " + std::to_string(i) + "\n" : std::string()) +
                    "terug Lukas " + std::to_string(i) + "\nterug Johannes " +
                    std::to_string(i) + "\n";
    const statecase cases[] = {
        {"good", v + "laatst Lukas 3:2\nterug Psalm 4\nmerk 9 Romeinen 16:3\nterug Psalm\n", true,
         "terug Psalm 4\nterug Psalm\nterug Lukas 3:2\nmerk 9 Romeinen 16:3\n"},
        {"empty lines", v + "\nterug Lukas 1\n\n", true, "terug Lukas 1\n"},
        {"cut off", v + "terug Psalm 4\nterug Psalm 1", false, "terug Psalm 4\n"}, // of 12
        {"wrong version", "velmaris bijbel 2\nterug Psalm 4\n", false, ""},
        {"another program's", "velmaris tract 1\nlaatst 3\n", false, ""},
        {"carriage returns", "velmaris bijbel 1\r\nterug Psalm 4\r\n", true, "terug Psalm 4\n"},
        {"binary", std::string("\x7f" "ELF\x02\x01\x00\x00\n\xff\xfe", 11), false, ""},
        {"a NUL in a line", v + std::string("terug Psalm 4\0\nterug Psalm 5\n", 29), false,
         "terug Psalm 5\n"},
        // Places that these books do not reach are kept as written: other books may hold them.
        {"out of range", v + "terug Psalm 21\nterug Lukas 3:4\nterug Romeinen 17:1\n"
                             "merk 1 Johannes 22\nterug Lukas 2\n", true,
         "terug Psalm 21\nterug Lukas 3:4\nterug Romeinen 17:1\nterug Lukas 2\n"
         "merk 1 Johannes 22\n"},
        {"zero and big numbers", v + "terug Lukas 0\nterug Lukas 3:0\nterug Lukas 99999\n"
                                     "terug Lukas 1:99999\n", false, ""},
        {"bad slots", v + "merk 0 Lukas 1\nmerk 10 Lukas 1\nmerk Lukas 1\nmerk 1 Lukas 1\n",
         false, "merk 1 Lukas 1\n"},
        {"malformed", v + "terug  Lukas 1\nterug Lukas 1 \nterug lukas 1\nterug Lukas 1:2:3\n"
                          "terug Lukas +1\nterug Lukas 1:\nonbekend 3\nterug\nterug Markus 1\n",
         false, ""},
        {"too long a line", v + "terug Lukas 1 " + std::string(300, 'x') + "\n", false, ""},
        {"sixty places", many, true, newest50},
    };
    for (const statecase &c : cases) {
        readerstart();
        loadbook();
        fillpane(0);
        EXPECT_EQ(readbiblestate(c.text), c.whole) << c.what;
        std::string kept = biblestate();
        EXPECT_EQ(kept.substr(0, v.size() + 13), v + "laatst Psalm\n") << c.what;
        EXPECT_EQ(kept.substr(std::min(kept.size(), v.size() + 13)), c.kept) << c.what;
    }
}

} // namespace

namespace {

// The status line's text, trailing blanks dropped.
std::string
statusnow()
{
    std::string s = rowtext(1);
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// After a jump that the menus do not make, the status line names the place on the top row
// until the next key; the menus and scrolling leave the keys on it.
TEST_F(Keeping, TheStatusLineNamesThePlaceAfterAJump)
{
    const std::string keys = "   \u2191   \u2193   PgUp";
    struct jumpcase {
        const char *what;
        std::vector<int> keys;
        std::string status; // its start
    };
    const jumpcase cases[] = {
        {"reference", typedkeys("zjohannes 3:2") + std::vector<int>{enter}, " Johannes 3:2"},
        {"back", typedkeys("zjohannes 3:2") + std::vector<int>{enter, bs}, " Psalmen"},
        {"back after paging", std::vector<int>{pgdn} + typedkeys("zlukas 2:1") +
                                  std::vector<int>{enter, bs}, " Psalm 4:2"},
        {"a key after the jump", typedkeys("zjohannes 3:2") + std::vector<int>{enter, down}, keys},
        {"chapter menu", {'h', down, down, enter}, keys},
        {"book menu", {'b', down, enter}, keys},
        {"scrolling", {pgdn, down}, keys},
        {"bookmark", std::vector<int>{pgdn, 'm', '2', esc} + typedkeys("zlukas 2:1") +
                         std::vector<int>{enter, 'm', down, enter}, " Psalm 4:2"},
    };
    for (const jumpcase &c : cases) {
        screenat(c.keys);
        EXPECT_EQ(statusnow().substr(0, c.status.size()), c.status) << c.what << "\n"
                                                                    << screendump();
    }
}

// The mouse in the box of bookmarks (marks on rows 4 to 12): a click on a mark goes there, a
// click beside the box closes it as Esc, the wheel moves the bar.
TEST_F(Keeping, TheMouseInTheBookmarks)
{
    const std::vector<int> set3 = {pgdn, 'm', '3', esc};
    const std::vector<cell> before = screenat(set3 + std::vector<int>{down});
    screenat(set3 + std::vector<int>{down, 'm', mousereport(mouseclick, 30, 6)});
    EXPECT_EQ(statusnow(), " Psalm 4:2") << "the third mark's place, told\n" << screendump();
    screenat(set3 + std::vector<int>{down, 'm', mousereport(mouseclick, 30, 20)});
    EXPECT_EQ(changed(before), "") << "a click below the box closes it";
    screenat(set3 + std::vector<int>{down, 'm', mousereport(mousewheeldown, 30, 20),
                                     mousereport(mousewheeldown, 30, 20), enter});
    EXPECT_EQ(statusnow(), " Psalm 4:2") << "the wheel moved the bar to the third mark";
}

// With a kept place the first screen says where Backspace goes until the first key; -v opens
// there; without one the first screen is as ever.
TEST_F(Keeping, TheFirstScreenTellsTheKeptPlace)
{
    keepon("bijbel");
    const std::vector<cell> plain = screenat({});
    EXPECT_TRUE(rowtext(1).find("Einde") != std::string::npos);
    writestate("velmaris bijbel 1\nlaatst Lukas 2:1\n");
    screenat({});
    EXPECT_EQ(statusnow(), " Backspace: verder bij Lukas 2:1");
    EXPECT_EQ(cellat(2, 1).attr & 0x0F, 12) << "the key lit as the status line's keys are";
    EXPECT_EQ(changed(screenat({'x'})), "") << "the first key takes the text away";
    (void)plain;
    writestate("velmaris bijbel 1\nlaatst Psalm\n"); // the title, where a run starts
    screenat({});
    EXPECT_EQ(changed(plain), "") << "a kept place where the reader starts is no news";

    writestate("velmaris bijbel 1\nlaatst Lukas 2:1\nterug Romeinen 3:1\n");
    startplace resume;
    resume.resume = true;
    for (int run = 0; run < 2; run++) {
        scriptstart();
        scriptlist(run == 0 ? std::vector<int>{} : std::vector<int>{bs});
        char name[] = "bible";
        char *argv[] = {name, nullptr};
        EXPECT_THROW(biblemain(1, argv, &resume), keysexhausted);
        EXPECT_EQ(panerow(2), run == 0 ? " 1 vers 1 van 2" : " 1 vers 1 van 3") << run;
        EXPECT_EQ(book, run == 0 ? 1 : 4);
    }
    EXPECT_TRUE(rowtext(1).find("verder bij") == std::string::npos);
}

// A place opened from the shell is kept as any other: ended without a key that moves, the
// state file names it, and Backspace goes first to where the run before stopped.
TEST_F(Keeping, APlaceFromTheShellIsKept)
{
    keepon("bijbel");
    writestate("velmaris bijbel 1\nlaatst Lukas 2:1\n");
    startplace at;
    at.book = 2;
    at.chapter = 2; // Johannes 3
    at.verse = 2;
    scriptstart();
    scriptlist({'e'});
    char name[] = "bible";
    char *argv[] = {name, nullptr};
    EXPECT_EQ(biblemain(1, argv, &at), 0);
    EXPECT_NE(statefile().find("laatst Johannes 3:2\n"), std::string::npos) << statefile();
    EXPECT_NE(statefile().find("terug Lukas 2:1\n"), std::string::npos) << statefile();
}

} // namespace

namespace {

// Keys of the script below that are no keys: another window's change, the screen taken, and
// the end of this run's failing writes.
constexpr int otherwrites = -1, look = -2, writesgo = -3;

// Another window's change to the file as it is now: the slot's line replaced by text, or
// taken away when text is empty.
void
othermark(const std::filesystem::path &file, int slot, const std::string &text)
{
    std::string now = statefile("bijbel"), out;
    const std::string key = "merk " + std::to_string(slot) + " ";
    for (std::size_t at = 0; at < now.size();) {
        std::size_t end = now.find('\n', at) + 1;
        if (now.compare(at, key.size(), key) != 0)
            out += now.substr(at, end - at);
        at = end;
    }
    if (!text.empty())
        out += key + text + "\n";
    writebook(file.string(), out);
}

} // namespace

// The box of bookmarks shows the file as it is when it opens: what another window set or
// cleared meanwhile, with this run's own changes kept as the next write will keep them.
TEST_F(Keeping, TheBoxShowsMarksOtherWindowsSetOrCleared)
{
    struct change {
        int slot;
        std::string text; // "" clears it
    };
    struct othercase {
        const char *what;
        std::string start; // the marks in the file at the start
        std::vector<int> keys; // otherwrites: the next change; look: the screen is taken
        std::vector<change> changes;
        std::vector<std::string> shown, notshown; // in the box at the last look
        std::string marks; // the marks in the file at the end
        bool written;      // whether this run wrote the file (it then holds its "laatst")
    };
    const othercase cases[] = {
        {"set in another window", "", {'m', esc, otherwrites, 'm', look, esc}, {{3, "Psalm 3:1"}},
         {" 3  Psalm 3:1          vers 1 van"}, {" 3  -"}, "merk 3 Psalm 3:1\n", false},
        {"cleared in another window", "merk 3 Psalm 3:1\n", {otherwrites, 'm', look, esc},
         {{3, ""}}, {" 3  -"}, {"Psalm 3:1"}, "", false},
        {"replaced in another window", "merk 3 Psalm 3:1\n", {otherwrites, 'm', look, esc},
         {{3, "Psalm 4:2"}}, {" 3  Psalm 4:2          vers 2 van 4"}, {"Psalm 3:1"},
         "merk 3 Psalm 4:2\n", false},
        {"taken in, then cleared there again", "",
         {otherwrites, 'm', esc, otherwrites, 'm', look, esc, pgdn}, {{3, "Psalm 3:1"}, {3, ""}},
         {" 3  -"}, {"Psalm 3:1"}, "", true},
        // Writes fail while a folder stands in the way of the temporary file, so that this
        // run's clearing is not yet in the file when the box opens again.
        {"this run's clearing wins over the file", "merk 3 Psalm 3:1\nmerk 5 Psalm 3:1\n",
         {'m', down, down, del, esc, otherwrites, otherwrites, 'm', look, esc, writesgo, pgdn},
         {{5, ""}, {3, "Psalm 4:2"}}, {" 3  -", " 5  -"}, {"Psalm 4:2", "Psalm 3:1"}, "", true},
        {"set here, cleared there, shown set", "",
         {pgdn, 'm', '4', esc, otherwrites, 'm', look, esc}, {{4, ""}},
         {" 4  Psalm 4:2          vers 2 van 4"}, {}, "merk 4 Psalm 4:2\n", true},
        {"taken in again before a digit asks", "",
         {pgdn, 'm', otherwrites, '2', look, 'j', esc}, {{2, "Psalm 3:1"}},
         {"Bladwijzer 2 (Psalm 3:1) vervangen? J/N"}, {}, "merk 2 Psalm 4:2\n", true},
        {"taken in again before Enter uses it", "",
         {'m', otherwrites, down, enter, look}, {{2, "Psalm 3:1"}}, {" Psalm 3:1"}, {},
         "merk 2 Psalm 3:1\n", true},
    };
    const std::filesystem::path file = state / "velmaris" / "bijbel";
    for (const othercase &c : cases) {
        std::filesystem::remove_all(state);
        writestate("velmaris bijbel 1\n" + c.start);
        keepon("bijbel");
        const std::filesystem::path blocker = state / "velmaris" / "bijbel.tmp" / "x";
        if (std::find(c.keys.begin(), c.keys.end(), writesgo) != c.keys.end())
            std::filesystem::create_directories(blocker);
        std::size_t change = 0;
        std::string screen;
        readerwith(c.keys, [&](int step) {
            if (step == otherwrites) {
                othermark(file, c.changes[change].slot, c.changes[change].text);
                change++;
            } else if (step == writesgo) {
                std::filesystem::remove_all(blocker.parent_path());
            } else {
                screen = screentext();
            }
        });
        for (const std::string &s : c.shown)
            EXPECT_NE(screen.find(s), std::string::npos) << c.what << ": " << s << "\n" << screen;
        for (const std::string &s : c.notshown)
            EXPECT_EQ(screen.find(s), std::string::npos) << c.what << ": " << s << "\n" << screen;
        std::string marks;
        for (std::size_t at = statefile().find("merk "); at != std::string::npos;
             at = statefile().find("merk ", at + 1))
            marks += statefile().substr(at, statefile().find('\n', at) + 1 - at);
        EXPECT_EQ(marks, c.marks) << c.what << "\n" << statefile();
        EXPECT_EQ(statefile().find("laatst ") != std::string::npos, c.written)
            << c.what << ": opening the box alone writes nothing\n" << statefile();
    }
}

// A file that cannot be read when the box opens leaves the marks as they were, told once.
TEST_F(Keeping, TheBoxKeepsItsMarksWhenTheFileCannotBeRead)
{
    writestate("velmaris bijbel 1\nmerk 3 Psalm 3:1\n");
    keepon("bijbel");
    const std::filesystem::path file = state / "velmaris" / "bijbel";
    std::vector<std::string> screens;
    readerwith({otherwrites, 'm', look, esc, 'm', look, esc}, [&](int step) {
        if (step == look) {
            screens.push_back(screentext());
        } else { // a folder where the file was: no plain file to read
            std::filesystem::remove(file);
            std::filesystem::create_directories(file / "x");
        }
    });
    ASSERT_EQ(screens.size(), 2u);
    const std::string told = "is geen gewoon bestand";
    EXPECT_NE(screens[0].find(told), std::string::npos) << screens[0];
    EXPECT_EQ(screens[1].find(told), std::string::npos) << "told once\n" << screens[1];
    for (const std::string &s : screens)
        EXPECT_NE(s.find(" 3  Psalm 3:1"), std::string::npos) << s;
    EXPECT_TRUE(std::filesystem::is_directory(file)) << "nothing was written over it";
}
