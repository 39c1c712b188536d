// The reader's start-up, key loop, book loading and text pane on the in-memory screen.
#include "bible.h"
#include "console.h"
#include "content/texts.h"
#include "keycodes.h"
#include "scripted.h"
#include "testbooks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class Reader : public ::testing::Test {
  protected:
    void SetUp() override { bookfolderstart(); }
    void TearDown() override { bookfolderend(); }
};

std::string
loaded()
{
    return std::string(textbuf, static_cast<size_t>(textend));
}

// Loads bytes as the current book's file.
void
load(const std::string &bytes, int index = 0)
{
    book = static_cast<std::int16_t>(index);
    writebook(bookfile[index], bytes);
    loadbook();
}

TEST_F(Reader, TextModeDropsCarriageReturnsAndStopsAtCtrlZ)
{
    load("een\r\ntwee\r\n");
    std::string crlf = loaded();
    load("een\ntwee\n");
    EXPECT_EQ(loaded(), crlf);
    EXPECT_EQ(crlf, "een\ntwee\n");
    load("a\rb\r\r\nc\x1A daarna\n");
    EXPECT_EQ(loaded(), "ab\nc");
    load(std::string("x\xFFy\n", 4));
    EXPECT_EQ(loaded(), "x\xFFy\n");
    EXPECT_EQ(textbuf[textend], '\0');
    EXPECT_EQ(rowtext(1, 4, 4), "↑"); // the main status line again after loading
}

TEST_F(Reader, ChapterHeadingsAndMarkers)
{
    struct headingcase {
        std::string text;
        std::vector<std::int32_t> positions; // chapterpos entries found
    };
    const headingcase cases[] = {
        {"\n\n\n Psalm 1\n", {2}},
        {"T\n\n\n Psalm 1\nx\n\n\n\n\n Psalm 2\n", {3, 19}}, // after four empty lines: the last
        {"T\n\n Psalm 1\n", {}},                           // one empty line only
        {"T\n \n\n Psalm 1\n", {}},                        // an "empty" line holding a blank
        {"T\n\n\n psalm 1\n", {}},                         // a lower-case letter
        {"P salm\n", {}},                                  // the letter at the very start
        {"\n\n Psalm\n", {}},                              // position 3: too early
        {"T\r\n\r\n\r\n Psalm 1\r\n", {3}},
    };
    for (const headingcase &c : cases) {
        load(c.text);
        ASSERT_EQ(nchapters, static_cast<int>(c.positions.size())) << c.text;
        for (size_t k = 0; k < c.positions.size(); k++) {
            EXPECT_EQ(chapterpos[k], c.positions[k]) << c.text;
            EXPECT_EQ(loaded().substr(static_cast<size_t>(chapterpos[k]), 4), "\n ~P") << c.text;
        }
    }
}

// A chapter's number is the one at the end of its heading, of four digits at most; a heading
// with a longer one (which would overflow, or no chapter menu could show) counts by its place.
TEST_F(Reader, HeadingNumbersOfFiveDigitsAndMoreCountByPlace)
{
    load("T\n\n\n Psalm 12345\n 1 a\n\n\n\n Psalm 4294967299\n 1 b\n\n\n\n Psalm 9999\n 1 c\n");
    ASSERT_EQ(nchapters, 3);
    bookview v = loadedview();
    EXPECT_EQ(headingnumber(v, 0), 1);
    EXPECT_EQ(headingnumber(v, 1), 2);
    EXPECT_EQ(headingnumber(v, 2), 9999);
    EXPECT_EQ(chapterindex(v, 12345), -1);
    EXPECT_EQ(chapterindex(v, 2), 1);
    EXPECT_EQ(placeat(chapterpos[1] + 1).chapter, 2);
}

TEST_F(Reader, AnotherBookOverwritesTheTable)
{
    writeallbooks();
    book = 3;
    loadbook();
    EXPECT_EQ(nchapters, 28);
    book = 1;
    loadbook();
    EXPECT_EQ(nchapters, 24);
    for (int k = 0; k < 24; k++) {
        size_t at = static_cast<size_t>(chapterpos[k]);
        EXPECT_EQ(loaded().substr(at, loaded().find('\n', at + 1) - at),
                  "\n ~Lukas " + std::to_string(k + 1));
    }
}

// Reads bytes as a book file with the loader's rules: the text's length, and why it was cut.
std::int32_t
readfile(const std::string &bytes, char letter, std::int16_t *count, int *why)
{
    writebook("BOEK", bytes);
    std::FILE *f = openbook("BOEK");
    if (!f)
        std::abort();
    std::int32_t w = readtext(f, letter, textbuf, chapterpos, count, why);
    std::fclose(f);
    return w;
}

// The text stops where the buffer is full, the markers after the thirtieth heading, and the
// loader is told so; a file that just fits (carriage returns and a Ctrl-Z may follow) is whole.
TEST_F(Reader, LimitsOfTheBufferAndTheChapterTable)
{
    struct {
        std::string file;
        std::int32_t length;
        int why;
    } cases[] = {
        {std::string(textsize + 1000, 'x'), textsize - 1, 1},
        {std::string(textsize, 'x'), textsize - 1, 1},
        {std::string(textsize - 1, 'y'), textsize - 1, 0},
        {std::string(textsize - 1, 'y') + "\r\r\x1A" + "zz", textsize - 1, 0},
        {std::string(textsize - 1, 'y') + "\r\rz", textsize - 1, 1},
        {makebook("Psalm", 30), -1, 0},
        {makebook("Psalm", 31), -1, 2},
    };
    for (const auto &c : cases) {
        std::int16_t n = 0;
        int why = -1;
        std::int32_t w = readfile(c.file, 'P', &n, &why);
        if (c.length >= 0) {
            EXPECT_EQ(w, c.length) << c.file.size();
        }
        EXPECT_EQ(textbuf[w], '\0');
        EXPECT_EQ(why, c.why) << c.file.size();
        EXPECT_LE(n, maxchapters);
    }
    std::int16_t n = 0;
    int why = 0;
    std::int32_t w = readfile(makebook("Psalm", 40), 'P', &n, &why);
    std::string text(textbuf, static_cast<std::size_t>(w));
    EXPECT_EQ(n, 30);
    EXPECT_EQ(text.find(" ~Psalm 31"), std::string::npos);
    EXPECT_NE(text.find(" Psalm 31"), std::string::npos);
}

// A book file past either limit is refused with a message that names it and the limit, rather
// than shown in part.
TEST_F(Reader, ABookFilePastALimitStops)
{
    struct {
        std::string file;
        const char *message;
    } cases[] = {
        {std::string(textsize + 1, 'x'),
         "\nFout: Bijbelboek LUKAS is te groot: er passen hoogstens 155000 bytes in\n"},
        {makebook("Lukas", 31),
         "\nFout: Bijbelboek LUKAS heeft te veel hoofdstukken: hoogstens 30\n"},
    };
    for (const auto &c : cases) {
        scriptstart();
        try {
            load(c.file, 1);
            FAIL() << "loadbook showed a book in part";
        } catch (const programexit &e) {
            EXPECT_EQ(e.status, 1);
            EXPECT_EQ(e.text, c.message);
        }
    }
}

// The loader's rules a byte at a time, as a model: carriage returns dropped, Ctrl-Z the end, a
// marker before a heading letter after "\n\n\n ", the text stopped where the buffer is full.
std::string
modelload(const std::string &file, char letter, std::vector<std::int32_t> &chapters, bool *cut)
{
    std::string out;
    *cut = false;
    const std::size_t room = textsize - 1;
    for (char c : file) {
        if (c == '\x1A')
            break;
        if (c == '\r')
            continue;
        if (c == letter && chapters.size() < maxchapters && out.size() >= 4 &&
            out.compare(out.size() - 4, 4, "\n\n\n ") == 0) {
            if (out.size() + 2 > room) {
                *cut = true;
                break;
            }
            chapters.push_back(static_cast<std::int32_t>(out.size() - 2));
            out += '~';
        }
        if (out.size() + 1 > room) {
            *cut = true;
            break;
        }
        out += c;
    }
    return out;
}

// The loader takes the file in reads and looks at it sixteen bytes at a time: the rules must
// hold wherever a carriage return, Ctrl-Z, a heading or the buffer's end falls against those.
TEST_F(Reader, TheRulesHoldWhereverABlockOrAReadEnds)
{
    std::vector<std::string> files;
    const std::size_t edges[] = {0, 16, 16384, 32768};
    for (std::size_t edge : edges)
        for (std::size_t shift = 0; shift < 40; shift++) {
            std::string f(edge + shift >= 20 ? edge + shift - 20 : 0, 'x');
            f += "\r\n\r\n\r\n Psalm 1\r\n 1 a P\r\rb\r\n" + std::string(shift % 7, 'y');
            f += "\n\n\n Psalm 2\n 1 \rPP\n\n\n\n P";
            files.push_back(f);
            files.push_back(f + "\x1A\n\n\n Psalm 3\n");
            files.push_back(std::string(textsize - 30 + shift, 'z') + f);
        }
    for (const std::string &f : files) {
        std::int16_t n = 0;
        int why = 0;
        std::int32_t w = readfile(f, 'P', &n, &why);
        std::vector<std::int32_t> chapters;
        bool cut;
        std::string model = modelload(f, 'P', chapters, &cut);
        ASSERT_EQ(std::string(textbuf, static_cast<std::size_t>(w)), model) << f.size();
        ASSERT_EQ(std::vector<std::int32_t>(chapterpos, chapterpos + n), chapters) << f.size();
        ASSERT_EQ(why, cut ? 1 : 0) << f.size();
    }
}

TEST_F(Reader, MissingOrUnreadableBookStops)
{
    for (bool directory : {false, true}) {
        scriptstart();
        if (directory)
            std::filesystem::create_directory("LUKAS");
        book = 1;
        try {
            loadbook();
            FAIL() << "loadbook went on without its file";
        } catch (const programexit &e) {
            EXPECT_EQ(e.status, 1);
            EXPECT_EQ(e.text, "\nFout: Bijbelboek LUKAS niet aanwezig in huidige directory\n");
        }
        EXPECT_EQ(cursorrow(), 25);
        EXPECT_EQ(cursorcol(), 1);
    }
}

// A FIFO in a book's place is refused at once, where opening it would wait for a writer; a
// regular file is read with the usual waits, whatever the open needed.
TEST_F(Reader, OpenbookRefusesAFifoWithoutWaiting)
{
    ASSERT_EQ(mkfifo("LUKAS", 0644), 0);
    auto opened = std::async(std::launch::async, [] { return openbook("LUKAS"); });
    bool done = opened.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!done) { // a writer lets the waiting open go on, so the test can end
        int w = open("LUKAS", O_WRONLY);
        close(w);
    }
    std::FILE *f = opened.get();
    EXPECT_TRUE(done) << "openbook waited for a writer of the FIFO";
    EXPECT_EQ(f, nullptr);
    if (f)
        std::fclose(f);
    writebook("PSALMEN", "een\n");
    f = openbook("PSALMEN");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(fcntl(fileno(f), F_GETFL) & O_NONBLOCK, 0);
    std::fclose(f);
}

// The text a pane row must show for the line at pos: brackets unseen, the marker a blank.
std::string
expectedrow(std::int32_t pos, std::int32_t *next)
{
    std::string s;
    int n = 0;
    bool heading = false;
    while (n < 79 && pos < textend) {
        char c = textbuf[pos++];
        n++;
        if (c == '\n')
            break;
        if (c == '~') {
            s += ' ';
            heading = true;
        } else if (c != '[' && c != ']') {
            s += c;
        }
    }
    if (heading && s.size() < 80)
        s += ' ';
    *next = pos;
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// The pane's table is ordered and true: each row shows the line its entry names. Scrolling
// back finds lines by their line feeds alone, so after a line longer than a row two entries
// need not follow each other; going forward they do.
void
checkpane(const std::string &context)
{
    for (int i = 0; i < panerows; i++) {
        std::int32_t pos = linepos[i], next = pos;
        ASSERT_TRUE(i == 0 || linepos[i - 1] <= pos) << context << " row " << i;
        ASSERT_LE(pos, textend) << context;
        std::string want = pos < textend ? expectedrow(pos, &next) : "";
        ASSERT_EQ(panerow(i + 2), want) << context << " row " << i;
    }
    ASSERT_LE(linepos[panerows - 1], nextpos) << context;
    ASSERT_LE(nextpos, textend) << context;
}

// With no line longer than a row, each entry starts where the row above ended.
void
checkcontiguous(const std::string &context)
{
    std::int32_t pos = linepos[0];
    for (int i = 0; i < panerows; i++) {
        ASSERT_EQ(linepos[i], pos) << context << " row " << i;
        if (pos < textend)
            expectedrow(pos, &pos);
    }
    ASSERT_EQ(nextpos, pos) << context;
}

TEST_F(Reader, ScrollingKeepsTheLineTableTrue)
{
    std::string text = makebook("Psalm", 12, 9);
    text += "[een] rij met [woorden] tussen haken\n" + std::string(79, 'l') + "\n" +
            std::string(200, 'm') + "\n\nlaatste zonder regeleinde";
    load(text);
    fillpane(0);
    checkpane("start");
    std::mt19937 random(7);
    void (*const moves[])() = {linedown, lineup, pagedown, pageup};
    for (int step = 0; step < 3000; step++) {
        int m = static_cast<int>(random() % 4);
        if (step % 500 < 60)
            m = 0; // long runs down, to reach the end of the text
        moves[m]();
        checkpane("step " + std::to_string(step) + " move " + std::to_string(m));
        ASSERT_EQ(currentattr() >> 4, 1); // blue stays the background
    }
    load(makebook("Psalm", 12, 9) + "[een] rij\n\nlaatste zonder regeleinde");
    fillpane(0);
    for (int step = 0; step < 3000; step++) {
        int m = static_cast<int>(random() % 4);
        moves[step % 500 < 60 ? 0 : m]();
        checkpane("short lines, step " + std::to_string(step));
        checkcontiguous("short lines, step " + std::to_string(step));
    }
}

// The pane as the reader keeps it and as it shows it.
struct pane {
    std::vector<std::int32_t> lines; // linepos, then nextpos
    std::vector<std::string> rows;   // screen rows 2..25
    bool operator==(const pane &) const = default;
};

pane
panenow()
{
    pane p;
    p.lines.assign(linepos, linepos + panerows);
    p.lines.push_back(nextpos);
    for (int r = 2; r <= 25; r++)
        p.rows.push_back(panerow(r));
    return p;
}

// Each scroll key moves the pane by its own step, and its opposite brings the pane back: a
// line forward and back, and a page of 23 lines, so that one line of the old page stays.
TEST_F(Reader, ScrollStepsKeepTheirOverlapAndComeBack)
{
    load(makebook("Psalm", 8, 20)); // 185 lines, none longer than a row
    fillpane(0);
    for (int i = 0; i < 60; i++)
        linedown();
    const pane middle = panenow();
    ASSERT_GT(middle.lines[0], 0);
    ASSERT_LT(middle.lines[panerows], textend);

    linedown();
    pane down = panenow();
    for (int i = 0; i < panerows - 1; i++) {
        EXPECT_EQ(down.lines[i], middle.lines[i + 1]) << "row " << i;
        EXPECT_EQ(down.rows[i], middle.rows[i + 1]) << "row " << i;
    }
    EXPECT_EQ(down.lines[panerows - 1], middle.lines[panerows]);
    lineup();
    EXPECT_EQ(panenow(), middle) << "Up after Down";
    lineup();
    pane up = panenow();
    for (int i = 1; i < panerows; i++)
        EXPECT_EQ(up.rows[i], middle.rows[i - 1]) << "row " << i;
    EXPECT_EQ(up.lines[panerows], middle.lines[panerows - 1]);
    linedown();
    EXPECT_EQ(panenow(), middle) << "Down after Up";

    pagedown();
    pane next = panenow();
    EXPECT_EQ(next.lines[0], middle.lines[panerows - 1]) << "the bottom line goes to the top";
    EXPECT_EQ(next.rows[0], middle.rows[panerows - 1]);
    EXPECT_NE(next.rows[1], middle.rows[1]);
    pageup();
    EXPECT_EQ(panenow(), middle) << "PgUp after PgDn";
    pageup();
    pane before = panenow();
    EXPECT_EQ(before.lines[panerows - 1], middle.lines[0]) << "the top line goes to the bottom";
    EXPECT_EQ(before.rows[panerows - 1], middle.rows[0]);
    pagedown();
    EXPECT_EQ(panenow(), middle) << "PgDn after PgUp";
}

// From the start page by page to the end and back, every page keeps the bottom line of the one
// before, and the way back passes the same pages.
TEST_F(Reader, PagesThroughTheWholeTextAndBack)
{
    load(makebook("Psalm", 5, 20) + "laatste zonder regeleinde");
    fillpane(0);
    std::vector<pane> pages = {panenow()};
    for (;;) {
        pagedown();
        pane now = panenow();
        if (now == pages.back())
            break; // the bottom row is past the end of the text: PgDn does nothing
        ASSERT_LT(pages.size(), 20u) << "PgDn never stops";
        EXPECT_EQ(now.lines[0], pages.back().lines[panerows - 1]);
        EXPECT_EQ(now.rows[0], pages.back().rows[panerows - 1]);
        pages.push_back(now);
    }
    EXPECT_EQ(pages.size(), 6u); // 117 lines: the sixth page starts with line 23 * 5
    EXPECT_EQ(panerow(3), "laatste zonder regeleinde");
    EXPECT_EQ(linepos[2], textend);
    for (size_t i = pages.size() - 1; i > 0; i--) {
        pageup();
        EXPECT_EQ(panenow(), pages[i - 1]) << "back to page " << i - 1;
    }
    pageup();
    EXPECT_EQ(panenow(), pages[0]) << "PgUp on the first page";
}

TEST_F(Reader, PrevlineFindsTheStartOfTheLineBefore)
{
    load("\nab\n\ncd\nlaatste"); // lines at 0 (empty), 1, 4 (empty), 5 and 8
    struct linecase {
        std::int32_t pos, before;
    };
    for (const linecase &c : {linecase{0, 0}, {1, 0}, {4, 1}, {5, 4}, {8, 5}, {textend, 8}})
        EXPECT_EQ(prevline(c.pos), c.before) << c.pos;
    fillpane(0);
    const pane first = panenow();
    linedown();
    lineup();
    EXPECT_EQ(panenow(), first) << "back to the empty first line";
}

TEST_F(Reader, ScrollBounds)
{
    load(makebook("Psalm", 3, 20));
    fillpane(0);
    const pane first = panenow();
    lineup();
    EXPECT_EQ(panenow(), first) << "Up at the start";
    pageup();
    EXPECT_EQ(panenow(), first) << "PgUp at the start";
    for (int i = 0; i < 5; i++)
        linedown();
    pageup(); // fewer than 23 lines from the start: the pane starts at the start
    EXPECT_EQ(panenow(), first);
    for (int i = 0; i < 100; i++)
        linedown();
    EXPECT_EQ(nextpos, textend); // the last line stands on the bottom row
    EXPECT_EQ(panerow(25), "20 vers 20 van 3");
    const pane last = panenow();
    linedown();
    EXPECT_EQ(panenow(), last) << "Down with the last line on the bottom row";
    pagedown();
    pane lastpage = panenow();
    EXPECT_EQ(lastpage.rows[0], last.rows[panerows - 1]);
    EXPECT_EQ(panerow(3), "");
    pagedown();
    EXPECT_EQ(panenow(), lastpage) << "PgDn with the bottom row past the end";
    fillpane(textend);
    for (int i = 0; i < panerows; i++)
        EXPECT_EQ(linepos[i], textend);
    pagedown();
    EXPECT_EQ(linepos[0], textend);
    for (int r = 2; r <= 25; r++)
        EXPECT_EQ(panerow(r), "");
}

TEST_F(Reader, LineColours)
{
    load("T\n\n\n Psalm 1\n 1 Het [woord] staat\n[x]abc\nz\n" + std::string(90, 'q') + "\n");
    fillpane(0);
    EXPECT_EQ(panerow(3), "");
    EXPECT_EQ(panerow(5), "  Psalm 1");
    EXPECT_EQ(cellat(1, 5).attr, 0x13);             // a blank on blue
    EXPECT_EQ(cellat(2, 5).attr, 0x71);             // the bar: blue on light grey
    EXPECT_EQ(cellat(10, 5).attr, 0x71);            // one blank past the heading
    EXPECT_EQ(cellat(11, 5).attr >> 4, 1);
    EXPECT_EQ(panerow(6), " 1 Het woord staat");
    EXPECT_EQ(cellat(2, 6).attr, 0x13);             // the first two positions cyan
    EXPECT_EQ(cellat(3, 6).attr, 0x1E);
    EXPECT_EQ(cellat(8, 6).attr, 0x17);             // added words light grey
    EXPECT_EQ(cellat(13, 6).attr, 0x1E);
    EXPECT_EQ(panerow(7), "xabc");                  // "[x]": yellow after two positions
    EXPECT_EQ(cellat(1, 7).attr, 0x17);
    EXPECT_EQ(cellat(2, 7).attr, 0x1E);
    EXPECT_EQ(panerow(8), "z");
    EXPECT_EQ(cellat(1, 8).attr, 0x13);
    EXPECT_EQ(panerow(9), std::string(79, 'q'));    // a long line is cut after 79 bytes
    EXPECT_EQ(panerow(10), std::string(11, 'q'));
    EXPECT_EQ(cellat(1, 10).attr, 0x13);
}

TEST_F(Reader, OverlongHeadingOnTheBottomRowNeverScrolls)
{
    std::string text;
    for (int i = 0; i < 23; i++)
        text += "rij\n";
    text += "\n\n " + std::string("P") + std::string(90, 'h') + "\n";
    load("T\n" + text);
    fillpane(0);
    for (int i = 0; i < 30; i++)
        linedown();
    EXPECT_EQ(cellat(80, 25).ch, ' ');
    EXPECT_EQ(rowtext(1, 4, 4), "↑"); // the status line never scrolled away
}

// Runs the reader as its main would, with a key script; it reserves its own text buffer.
int
runbible(std::vector<std::string> args, const std::vector<int> &keys)
{
    std::vector<char *> argv;
    args.insert(args.begin(), "bible");
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    scriptlist(keys);
    return biblemain(static_cast<int>(args.size()), argv.data());
}

TEST_F(Reader, CommandLineLetterPicksTheBook)
{
    writeallbooks();
    struct argcase {
        std::vector<std::string> args;
        std::string heading;
    };
    const argcase cases[] = {
        {{}, "Psalm 1"},          {{"Romeinen"}, "Romeinen 1"}, {{"R8"}, "Romeinen 1"},
        {{"l"}, "Lukas 1"},       {{"j", "R"}, "Johannes 1"},   {{"Handelingen"}, "Handelingen 1"},
        {{""}, "Psalm 1"},        {{"7"}, "Psalm 1"},           {{"x"}, "Psalm 1"},
        {{"p"}, "Psalm 1"},
    };
    book = 4; // a run starts from Psalmen, whatever the run before chose
    for (const argcase &c : cases) {
        scriptstart();
        EXPECT_EQ(runbible(c.args, {'e'}), 0);
        EXPECT_EQ(panerow(5), "  " + c.heading) << (c.args.empty() ? "" : c.args[0]);
    }
}

// Runs bible with the keys (a pastestartkey among them a paste of "zjoh 3:16" and Enter),
// then ends it with last; the pane's line table must be the one that the steps make of a
// fresh pane at the start of book b.
void
expectsteps(std::vector<std::string> args, std::int16_t b, std::vector<int> keys,
            const std::vector<void (*)()> &steps, int last)
{
    scriptstart();
    for (int k : keys)
        if (k == pastestartkey)
            scriptpaste("zjoh 3:16\r");
    keys.push_back(last);
    ASSERT_EQ(runbible(std::move(args), keys), 0);
    const std::vector<std::int32_t> shown(linepos, linepos + panerows);
    readerstart();
    book = b;
    loadbook();
    fillpane(0);
    for (void (*step)() : steps)
        step();
    EXPECT_EQ(shown, std::vector<std::int32_t>(linepos, linepos + panerows))
        << keys.size() << " keys";
}

// The main loop's arrow and page keys take the pane's steps, by their scan codes alone.
TEST_F(Reader, ScrollKeysTakeThePaneSteps)
{
    writeallbooks();
    struct keycase {
        std::vector<int> keys;
        std::vector<void (*)()> steps;
    };
    const int down = extkey(scandown), up = extkey(scanup), pgdn = extkey(scanpgdn),
              pgup = extkey(scanpgup);
    const keycase cases[] = {
        {{down, down}, {linedown, linedown}},
        {{pgdn}, {pagedown}},
        {{pgdn, up}, {pagedown, lineup}},
        {{pgdn, pgdn, pgup}, {pagedown, pagedown, pageup}},
        {{scandown, scanpgdn, extkey(scanright), extkey(scanf1 + 1)}, {}}, // 80, 81: plain P and Q
    };
    for (const keycase &c : cases)
        expectsteps({}, 0, c.keys, c.steps, 'e');
}

// The keys readers of pagers try first, and the mouse's wheel, take the pane's steps.
TEST_F(Reader, SpaceHomeEndAndTheWheel)
{
    writeallbooks();
    struct keycase {
        std::vector<int> keys;
        std::vector<void (*)()> steps;
    };
    const int wheelup = mousereport(mousewheelup, 5, 5),
              wheeldown = mousereport(mousewheeldown, 70, 20);
    auto start = [] { fillpane(0); };
    auto finish = [] { fillpane(lastpane()); };
    const keycase cases[] = {
        {{' ', ' '}, {pagedown, pagedown}},
        {{wheeldown}, {linedown, linedown, linedown}},
        {{wheeldown, wheeldown, wheelup}, {linedown, linedown, linedown}},
        {{wheelup}, {}},
        {{extkey(scanend)}, {finish}},
        {{extkey(scanend), ' ', extkey(scandown)}, {finish, pagedown, linedown}},
        {{extkey(scanend), extkey(scanhome)}, {start}},
        {{mousereport(mouseclick, 10, 10)}, {}}, // a click on the pane does nothing
        {{pastestartkey}, {}},                  // nor does a paste: it is no keys
    };
    for (const keycase &c : cases)
        expectsteps({"L"}, 1, c.keys, c.steps, 'q');
}

// The window's title names the book and the chapter of the top line, before each key.
TEST_F(Reader, TheTitleNamesBookAndChapter)
{
    writeallbooks();
    struct titlecase {
        std::vector<std::string> args;
        std::vector<int> keys;
        const char *title;
    };
    const titlecase cases[] = {
        {{}, {}, "bijbel - Psalmen"},
        {{}, {extkey(scanpgdn)}, "bijbel - Psalm 4"},
        {{"R"}, {extkey(scanend)}, "bijbel - Romeinen 12"}, // the chapter of the top line
        {{"J"}, {'h', extkey(scandown), keyenter}, "bijbel - Johannes 2"},
    };
    for (const titlecase &c : cases) {
        scriptstart();
        EXPECT_THROW(runbible(c.args, c.keys), keysexhausted);
        EXPECT_STREQ(currenttitle(), c.title);
    }
}

// K puts the verse of the top line on the clipboard with its place, the added words without
// their brackets, and says so until the next key; where the terminal cannot, it says that.
TEST_F(Reader, KCopiesTheTopVerse)
{
    std::string psalms = " TITEL\n\n\n Psalm 1\n 1 Welgelukzalig is de [man], die niet\n"
                         "   wandelt\n 2 Maar zijn lust is\n";
    for (int c = 2; c <= 9; c++) // enough rows to scroll
        psalms += "\n\n Psalm " + std::to_string(c) + "\n 1 vers een\n 2 vers twee\n";
    writebook("PSALMEN", psalms);
    struct copycase {
        std::vector<int> keys;
        bool takes;
        std::string copied, status;
    };
    const copycase cases[] = {
        {{'k'}, true, "", " Gekopieerd: Psalmen"}, // the title: no verse on the top rows
        {{extkey(scandown), extkey(scandown), extkey(scandown), 'K'}, true,
         "Psalm 1:1 Welgelukzalig is de man, die niet wandelt", " Gekopieerd: Psalm 1:1"},
        {{extkey(scandown), extkey(scandown), extkey(scandown), extkey(scandown), 'k'}, true,
         "Psalm 1:1 Welgelukzalig is de man, die niet wandelt", " Gekopieerd: Psalm 1:1"},
        {{extkey(scandown), extkey(scandown), extkey(scandown), 'k'}, false, "",
         " Naar het klembord kopi\u00ebren kan deze terminal niet"},
    };
    for (const copycase &c : cases) {
        scriptstart();
        scriptclipboard(c.takes);
        EXPECT_THROW(runbible({}, c.keys), keysexhausted);
        EXPECT_EQ(scriptcopied(), c.copied);
        if (!c.copied.empty() || !c.takes) {
            EXPECT_EQ(panerow(1), c.status);
        }
    }
    scriptstart();
    EXPECT_THROW(runbible({}, {extkey(scandown), extkey(scandown), extkey(scandown), 'k',
                               extkey(scandown)}), keysexhausted);
    EXPECT_EQ(rowtext(1, 1, 8), "   \u2191   \u2193"); // the next key brings the keys back
}

TEST_F(Reader, KeyLoopEndsOnlyOnEAndEsc)
{
    writeallbooks();
    for (int end : {int('E'), int('e'), int('Q'), int('q'), keyesc}) {
        scriptstart();
        EXPECT_EQ(runbible({}, {extkey(keyesc), 'V', '5', extkey(scanf1 + 1), extkey(scandown), end}),
                  0);
        EXPECT_EQ(scriptpending(), 0);
        EXPECT_TRUE(cursorvisible());
        EXPECT_EQ(cursorrow(), 25);
        EXPECT_EQ(cursorcol(), 1);
        EXPECT_EQ(rowtext(1, 1, 8), "   ↑   ↓");
        EXPECT_EQ(textbuf, nullptr);
    }
    scriptstart();
    EXPECT_THROW(runbible({}, {extkey('E'), extkey('e')}), keysexhausted);
    EXPECT_FALSE(cursorvisible());
}

TEST_F(Reader, StatusLineMarkup)
{
    writeallbooks();
    runbible({}, {'e'});
    EXPECT_EQ(rowtext(1, 1, 74), "   ↑   ↓   PgUp   PgDn    Gids    Hoofdstuk    Bijbelboek    Info"
                                 "    Einde");
    EXPECT_EQ(rowtext(1, 75, 80), "      ");
    EXPECT_EQ(cellat(4, 1).attr, 0x7C);  // key signs light red
    EXPECT_EQ(cellat(5, 1).attr, 0x70);
    EXPECT_EQ(cellat(27, 1).attr, 0x7C); // G
    EXPECT_EQ(cellat(28, 1).attr, 0x70);
    EXPECT_EQ(cellat(80, 1).attr, 0x70);
}

// What a run leaves behind (a book loaded, a way back, a bookmark, a box open) is gone after
// the reset each run starts with, so that it starts as the program does.
TEST_F(Reader, TheResetLeavesNothingOfTheRunBefore)
{
    writeallbooks();
    readerstart();
    switchbook(2);
    recordjump();
    setmark(4, {2, 3, 16, -1}, "Want alzo");
    ASSERT_TRUE(openbox(10, 2, 20, 5, 1));
    biblereset();
    EXPECT_EQ(book, 0);
    EXPECT_EQ(textbuf, nullptr);
    EXPECT_EQ(textend, 0);
    EXPECT_EQ(nchapters, 0);
    EXPECT_EQ(historycount(), 0);
    place p;
    EXPECT_FALSE(markat(4, &p));
    EXPECT_FALSE(boxisopen());
}

TEST_F(Reader, NoMemoryForTheText)
{
    writeallbooks();
    reservetext = [](std::size_t) -> void * { return nullptr; };
    try {
        runbible({}, {});
        FAIL() << "the reader went on without its text buffer";
    } catch (const programexit &e) {
        EXPECT_EQ(e.status, 1);
        EXPECT_EQ(e.text, "\nFout: Niet genoeg geheugen\n");
    }
    reservetext = std::malloc;
    EXPECT_TRUE(cursorvisible());
    EXPECT_EQ(cellat(1, 2).attr, 0x1E); // the blue screen was drawn
}

} // namespace
