#include "console.h"
#include "content/booklet.h"
#include "content/keys.h"
#include "keycodes.h"
#include "scripted.h"
#include "testreader.h"
#include "tract.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

constexpr int up = scanup, down = scandown, left = scanleft, right = scanright;
constexpr int pgup = scanpgup, pgdn = scanpgdn, enter = keyenter, esc = keyesc;

// Draws a page text with a page number on a fresh reader screen.
void
render(const char *text, int number = 5)
{
    scriptstart();
    drawframe();
    showtext(text, number);
}

// A cell of the page area by page-area position (column 1..64, row 1..18).
cell
pagecell(int col, int row)
{
    return cellat(8 + col, 3 + row);
}

std::string
pagerow(int row, int from = 1, int to = 64)
{
    return rowtext(3 + row, 8 + from, 8 + to);
}

constexpr auto ext = extkey;

std::string
shownpage()
{
    return rowtext(22, 60, 64);
}

// A key named on two lines of a screen's table would only ever do the first line's action.
TEST(KeyTables, EachScreenNamesEachKeyOnce)
{
    for (const keytable *keys : {&readerkeys, &contentskeys, &findkeys, &foundkeys}) {
        std::set<int> seen;
        for (int i = 0; i < keys->count; i++)
            for (int k : keys->lines[i].keys)
                if (k != 0) {
                    EXPECT_TRUE(seen.insert(k).second) << "key " << k << " named twice";
                }
    }
}

TEST(Renderer, MarkupCodes)
{
    struct pagecase {
        const char *text;
        int row, col;
        std::string shown;
        int attr; // colour byte of the first shown cell
    };
    const pagecase cases[] = {
        {"\n  abc", 2, 1, "  abc", 0x02},
        {"\n$Hgeel$h groen", 2, 1, "geel groen", 0x0E},
        {"\n$Hgeel$h groen", 2, 6, "groen", 0x02},
        {"\n$Igrijs$i", 2, 1, "grijs", 0x70},
        {"\n$I$Hgeel op grijs$I", 2, 1, "geel op grijs", 0x7E},
        {"\n$2$2$1x", 2, 36, "x", 0x02},
        {"\n$8x", 2, 9, "x", 0x02},
        {"\n$0x", 2, 11, "x", 0x02},
        {"\n$5x", 2, 16, "x", 0x02},
        {"\n$6x", 2, 7, "x", 0x02},
        {"\n$I$4$i", 2, 1, "              ", 0x70}, // a run inside $I is a grey bar
        {"\n$$a$xb", 2, 1, "ab", 0x02},            // unknown codes take both bytes
        {"\nab$", 2, 1, "ab ", 0x02},              // a last "$" is never read past
        {"\n\n\nrij vier", 4, 1, "rij vier", 0x02},
        {"\n$HA\nB\nC$h\nD", 3, 1, "B", 0x0E},     // yellow runs on across line ends
        {"\n$HA\nB\nC$h\nD", 5, 1, "D", 0x02},
    };
    for (const pagecase &c : cases) {
        render(c.text);
        std::string shown = pagerow(c.row, c.col, c.col + static_cast<int>(
                                                          std::string(c.shown).size()) - 1);
        EXPECT_EQ(shown, c.shown) << c.text;
        EXPECT_EQ(pagecell(c.col, c.row).attr, c.attr) << c.text;
    }
}

TEST(Renderer, SecondColumnAndLineEnds)
{
    render("\n  links$K\n  rechts");
    EXPECT_EQ(pagerow(2, 1, 7), "  links");
    EXPECT_EQ(pagerow(2, 33, 40), "  rechts");
    render("\nlinks$Kmidden");
    EXPECT_EQ(pagerow(1, 33, 38), "midden"); // "$K" mid-row: the rest goes to row 1 there
    // A line end past row 18 leaves the cursor where it was; nothing scrolls.
    std::string text = "\nrij2";
    for (int r = 3; r <= 18; r++)
        text += "\nr" + std::to_string(r);
    text += "\n\nnog";
    render(text.c_str());
    EXPECT_EQ(pagerow(2, 1, 4), "rij2");
    EXPECT_EQ(pagerow(18, 1, 6), "r18nog");
    // A row of exactly 64 cells fills its row; the next line end overtakes the wrap.
    render(("\n" + std::string(64, 'x') + "\nvolgende").c_str());
    EXPECT_EQ(pagerow(2), std::string(64, 'x'));
    EXPECT_EQ(pagerow(3, 1, 8), "volgende");
    EXPECT_EQ(rowtext(5, 8, 8), " "); // the red margin is untouched
    EXPECT_EQ(cellat(8, 5).attr, 0x4B);
}

TEST(Renderer, TurningClearsThePreviousPage)
{
    render("\n  links$K\n  rechts");
    showtext("\n  kort", 6);
    EXPECT_EQ(pagerow(2, 33, 40), "        ");
    EXPECT_EQ(pagecell(40, 2).attr, 0x02);
    EXPECT_EQ(windowleft(), 60); // the page-number field is left as the window
    EXPECT_EQ(currentattr(), 0x4B);
}

TEST(Renderer, PageNumberCells)
{
    scriptstart();
    drawframe();
    struct numbercase {
        int page;
        std::string cells; // columns 60..65
    };
    // After a three-digit number, a shorter one puts the frame's "═" back in column 64.
    const numbercase cases[] = {
        {9, "═ 9 ══"}, {10, " 10 ══"}, {107, " 107 ═"}, {106, " 106 ═"}, {99, " 99 ══"},
        {1, "═ 1 ══"},
    };
    for (const numbercase &c : cases) {
        showtext("\n", c.page);
        EXPECT_EQ(rowtext(22, 60, 65), c.cells) << c.page;
        EXPECT_EQ(cellat(61, 22).attr, 0x4B);
    }
}

TEST(Reader, FirstScreenAndFrame)
{
    runreader({});
    EXPECT_FALSE(cursorvisible());
    EXPECT_EQ(rowtext(3, 7, 9), "╔══");
    EXPECT_EQ(rowtext(3, 73, 74), "═╗");
    EXPECT_EQ(rowtext(21, 74, 74), "║");
    EXPECT_EQ(rowtext(22, 7, 8), "╚═");
    EXPECT_EQ(shownpage(), "═ 1 ═");
    EXPECT_EQ(rowtext(23, 32, 48), "┌───┬───┬───┬───┐");
    EXPECT_EQ(rowtext(24, 32, 48), "│ ↓ │ ↑ │ I │ E │");
    EXPECT_EQ(rowtext(25, 32, 48), "└───┴───┴───┴───┘");
    EXPECT_EQ(cellat(32, 24).attr, 0x70);
    EXPECT_EQ(cellat(1, 1).attr, 0x4B);
    EXPECT_EQ(cellat(7, 3).attr, 0x4B);
}

TEST(Reader, PagingKeys)
{
    struct keycase {
        std::vector<int> keys;
        std::string page;
    };
    const keycase cases[] = {
        {{ext(up)}, "═ 1 ═"}, // up on page 1 does nothing
        {{ext(down), ext(down), ext(up)}, "═ 2 ═"},
        {{esc, ext(pgup), ext(pgdn), ext(left), ext(right), 'x', '7'}, "═ 1 ═"},
        {{ext(pgup), ext(down)}, "═ 2 ═"},             // PgUp's scan code 73 is not "I"
        {{'i', esc}, "═ 1 ═"},                         // Esc on the contents screen comes back
        {{'I', ext(down), enter, ext(down)}, "═ 6 ═"}, // chapter 2 starts on page 5
        {{'i', ext(up), enter, ext(down), ext(down)}, " 106 "},
    };
    for (const keycase &c : cases) {
        runreader(c.keys);
        EXPECT_EQ(shownpage(), c.page);
        EXPECT_EQ(rowtext(23, 32, 34), "┌──"); // the reader, not the contents screen
    }
    std::vector<int> many(120, ext(down));
    runreader(many);
    EXPECT_EQ(shownpage(), " 107 ");
}

// The keys readers of pagers try first, and the mouse's wheel: a page a turn.
TEST(Reader, SpaceHomeEndAndTheWheel)
{
    const int wheelup = mousereport(mousewheelup, 40, 10),
              wheeldown = mousereport(mousewheeldown, 1, 25);
    struct keycase {
        std::vector<int> keys;
        std::string page;
    };
    const keycase cases[] = {
        {{' ', ' '}, "═ 3 ═"},
        {{ext(scanend)}, " 107 "},
        {{ext(scanend), ' ', ext(down)}, " 107 "},
        {{ext(scanend), ext(scanhome)}, "═ 1 ═"},
        {{wheeldown, wheeldown, wheeldown, wheelup}, "═ 3 ═"},
        {{wheelup}, "═ 1 ═"},
        {{mousereport(mouseclick, 40, 10)}, "═ 1 ═"}, // a click on a page does nothing
    };
    for (const keycase &c : cases) {
        runreader(c.keys);
        EXPECT_EQ(shownpage(), c.page);
    }
}

// The window's title names the page; it is set before each key is read.
TEST(Reader, TheTitleNamesThePage)
{
    runreader({ext(down), ext(down), 'i', ext(down)});
    EXPECT_STREQ(currenttitle(), "Velmaris - bladzijde 3");
    runreader({ext(scanend)});
    EXPECT_STREQ(currenttitle(), "Velmaris - bladzijde 107");
}

TEST(Reader, EndKeepsTheScreenAndShowsTheCursor)
{
    for (int e : {'E', 'e', 'Q', 'q'}) {
        scriptstart();
        scriptlist({ext(down), e});
        EXPECT_EQ(tractmain(), 0);
        EXPECT_EQ(shownpage(), "═ 2 ═");
        EXPECT_TRUE(cursorvisible());
        EXPECT_EQ(cursorcol(), 1);
        EXPECT_EQ(cursorrow(), 25);
        EXPECT_EQ(windowleft() + windowtop() + windowright() + windowbottom(), 1 + 1 + 80 + 25);
        EXPECT_EQ(rowtext(25, 32, 48), "└───┴───┴───┴───┘");
    }
}

// Runs the contents screen alone with a key script; its result, or -2 if the keys ran out.
int
runtoc(const std::vector<int> &keys)
{
    scriptlist(keys);
    try {
        return tocscreen();
    } catch (const keysexhausted &) {
        return -2;
    }
}

TEST(Contents, ScreenLayout)
{
    scriptstart();
    tocrow = toccol = 0;
    runtoc({});
    EXPECT_EQ(rowtext(2, 3, 4), "╔═");
    EXPECT_EQ(rowtext(2, 13, 30), "▌ INHOUDS OPGAVE ▐");
    EXPECT_EQ(rowtext(2, 40, 40), "╦");
    EXPECT_EQ(rowtext(22, 40, 40), "╩");
    EXPECT_EQ(rowtext(2, 78, 78), "╗");
    EXPECT_EQ(rowtext(10, 3, 3) + rowtext(10, 40, 40) + rowtext(10, 78, 78), "║║║");
    EXPECT_EQ(rowtext(3, 5, 38), "  1    Velmaris                   ");
    EXPECT_EQ(cellat(5, 3).attr, 0x70);   // the highlight bar, 33 cells
    EXPECT_EQ(cellat(37, 3).attr, 0x70);
    EXPECT_EQ(cellat(38, 3).attr >> 4, 0);  // the pane's last column stays black
    EXPECT_EQ(rowtext(21, 42, 75), "104    Sla je Bÿbel op            ");
    EXPECT_EQ(cellat(44, 21).attr, 0x0C); // page numbers light red
    EXPECT_EQ(cellat(49, 21).attr, 0x03); // titles cyan
    EXPECT_EQ(rowtext(24, 24, 54), "│ ↓ │ ↑ │ ← │ → │ Enter │ Esc │");
    EXPECT_EQ(cellat(24, 24).attr, 0x70);
    EXPECT_EQ(cellat(1, 1).attr, 0x1E);
}

TEST(Contents, RingWalkColumnsAndResults)
{
    struct walk {
        std::vector<int> keys;
        int result;
        int row, col; // the selection afterwards
    };
    const walk cases[] = {
        {{enter}, 1, 0, 0},
        {{ext(up), enter}, 104, 18, 1},
        {{ext(pgdn), ext(up), ext(down), enter}, 1, 0, 0},
        {{ext(left), 'x', '5', ext(pgup), enter}, 1, 0, 0},
        {{ext(right), ext(right), enter}, 64, 0, 1},
        {{ext(down), ext(right), ext(left), esc}, -1, 1, 0},
    };
    for (const walk &w : cases) {
        scriptstart();
        tocrow = toccol = 0;
        EXPECT_EQ(runtoc(w.keys), w.result);
        EXPECT_EQ(tocrow, w.row);
        EXPECT_EQ(toccol, w.col);
    }
    // Down from the left column's last row goes to the right column's first.
    scriptstart();
    tocrow = 18;
    toccol = 0;
    EXPECT_EQ(runtoc({ext(down), enter}), 64);
    scriptstart();
    tocrow = 18;
    toccol = 1;
    EXPECT_EQ(runtoc({ext(down), enter}), 1);
}

// The wheel walks the entries as the arrows do; a click on an entry opens it as Enter on it
// does, and a click beside the entries (the frame, the gap between the columns, the heading, the
// legend) only draws the bar again where it was.
TEST(Contents, TheWheelWalksAndAClickOpensAnEntry)
{
    const int wheelup = mousereport(mousewheelup, 60, 10),
              wheeldown = mousereport(mousewheeldown, 1, 1);
    auto click = [](int col, int row) { return mousereport(mouseclick, col, row); };
    struct mousecase {
        std::vector<int> keys;
        int result; // -2: the screen still waits
        int row, col;
    };
    const mousecase cases[] = {
        {{wheeldown, wheeldown, enter}, 9, 2, 0},
        {{wheelup, enter}, 104, 18, 1},           // the ring, as up on the first entry
        {{wheeldown, wheelup, enter}, 1, 0, 0},
        {{click(20, 4)}, 5, 1, 0},
        {{click(5, 21)}, 62, 18, 0},              // the left pane's first column, last row
        {{click(38, 3)}, 1, 0, 0},                // the black column after the bar counts
        {{click(42, 3)}, 64, 0, 1},
        {{click(76, 21)}, 104, 18, 1},
        {{ext(down), click(40, 10)}, -2, 1, 0},   // the frame between the columns
        {{ext(down), click(41, 10), click(77, 10), click(4, 10)}, -2, 1, 0},
        {{ext(down), click(20, 2), click(20, 22), click(30, 24)}, -2, 1, 0},
        {{ext(down), click(200, 10), esc}, -1, 1, 0}, // beside the screen in a larger window
    };
    for (const mousecase &c : cases) {
        scriptstart();
        tocrow = toccol = 0;
        EXPECT_EQ(runtoc(c.keys), c.result);
        EXPECT_EQ(tocrow, c.row);
        EXPECT_EQ(toccol, c.col);
        EXPECT_EQ(cellat(c.col == 0 ? 5 : 42, c.row + 3).attr, 0x70) << "the bar is drawn";
    }
    // From the reader: the chosen chapter's first page.
    runreader({'i', click(60, 5)});
    EXPECT_EQ(shownpage(), " 71 ═");
    EXPECT_EQ(rowtext(23, 32, 34), "┌──");
}

TEST(Contents, SelectionIsKeptBetweenVisits)
{
    runreader({'i', ext(right), ext(down), esc, 'i'});
    EXPECT_EQ(tocrow, 1);
    EXPECT_EQ(toccol, 1);
    EXPECT_EQ(cellat(42, 4).attr, 0x70);
    EXPECT_EQ(cellat(5, 3).attr, 0x0C);
    runreader({'i', ext(right), enter, 'i', enter});
    EXPECT_EQ(shownpage(), " 64 ═");
}

} // namespace
