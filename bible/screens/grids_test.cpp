// The menus of an edition with many books on the in-memory screen: the book grid, the chapter
// grid and the list of editions.
#include "bible.h"
#include "console.h"
#include "grids.h"
#include "keycodes.h"
#include "scripted.h"
#include "testbooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The chapter grid of the chapters 1..count.
int
chaptergrid(int count, int start)
{
    static std::vector<int> numbers;
    numbers.clear();
    for (int n = 1; n <= count; n++)
        numbers.push_back(n);
    return ::chaptergrid(count, numbers.data(), start);
}

constexpr auto keys = scriptlist;
constexpr auto ext = extkey;
constexpr int enter = keyenter, esc = keyesc;
const int down = ext(scandown), up = ext(scanup), left = ext(scanleft), right = ext(scanright);
const int pgup = ext(scanpgup), pgdn = ext(scanpgdn), home = ext(scanhome), end = ext(scanend);

constexpr int
click(int col, int row)
{
    return mousereport(mouseclick, col, row);
}

constexpr int n66 = static_cast<int>(std::size(bible66));

class Grids : public ::testing::Test {
  protected:
    void SetUp() override
    {
        bookfolderstart();
        writeallbooks();
        book = 1;
        redraw();
        loadbook();
        fillpane(0);
    }
    void TearDown() override { bookfolderend(); }
};

// The text of the cells columns from..to of a row, trailing blanks dropped.
std::string
cells(int row, int from, int to)
{
    std::string s = rowtext(row, from, to);
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

TEST_F(Grids, BookGridShowsSixtySixBooksInFourColumnsOfSeventeen)
{
    ASSERT_EQ(n66, 66);
    auto before = snapshot();
    keys({});
    EXPECT_THROW(bookgrid(n66, bible66, 0), keysexhausted);
    for (int c = 1; c <= 80; c++)
        ASSERT_EQ(cellat(c, 1).attr, before[static_cast<size_t>(c - 1)].attr) << c;
    EXPECT_EQ(rowtext(2, 1, 1) + rowtext(2, 20, 20) + rowtext(2, 80, 80), "╔╦╗");
    EXPECT_EQ(cells(2, 33, 48), "▌ BIJBELBOEKEN ▐");
    EXPECT_EQ(rowtext(22, 1, 1) + rowtext(22, 60, 60) + rowtext(22, 80, 80), "╚╩╝");
    struct at {
        int book, col, row;
        std::string name;
    };
    const at places[] = {
        {0, 3, 3, "Genesis"},           {16, 3, 19, "Esther"},
        {17, 22, 3, "Job"},             {38, 42, 7, "Maleachi"},
        {39, 42, 8, "Mattheüs"},         {50, 42, 19, "Kolossenzen"},
        {51, 62, 3, "1 Thessalonicenzen"}, {65, 62, 17, "Openbaring"},
    };
    for (const at &p : places) {
        EXPECT_EQ(cells(p.row, p.col, p.col == 3 ? 19 : p.col + 17), p.name) << p.book;
        int col, row;
        bookgridcell(n66, p.book, &col, &row);
        EXPECT_EQ(row + 3, p.row) << p.book;
    }
    EXPECT_EQ(cells(18, 61, 79), "");  // the fourth column holds fifteen
    EXPECT_EQ(cellat(2, 3).attr, 0x70); // the highlight bar over the whole column
    EXPECT_EQ(cellat(19, 3).attr, 0x70);
    EXPECT_EQ(cellat(3, 4).attr, 0x03);
    EXPECT_EQ(rowtext(24, 24, 54), "│ ↓ │ ↑ │ ← │ → │ Enter │ Esc │");
}

TEST_F(Grids, BookGridKeys)
{
    struct run {
        int start;
        std::vector<int> keys;
        int result;
    };
    const run runs[] = {
        {0, {enter}, 0},
        {0, {down, down, enter}, 2},
        {16, {down, enter}, 17},              // down the column, then on at the next one's top
        {17, {up, enter}, 16},
        {0, {up, left, enter}, 0},            // no wrap at the start
        {65, {down, enter}, 65},              // nor at the end
        {0, {right, right, right, enter}, 51},
        {51, {right, enter}, 51},             // no fifth column
        {16, {right, right, right, enter}, 65}, // the fourth column is shorter: its last book
        {65, {left, left, enter}, 31},
        {20, {pgdn, enter}, 65},
        {20, {end, home, enter}, 0},
        {20, {pgup, enter}, 0},
        {-3, {enter}, 0},
        {99, {enter}, 65},
        {5, {down, 'x', '3', ext(keyesc), ext(keyenter), esc}, -1}, // only plain Enter, Esc end it
        {0, {click(22, 4)}, 18},              // a click on a book chooses it: Psalmen
        {0, {click(2, 3)}, 0},                // the column's first cell, the bar's margin
        {0, {click(79, 17)}, 65},
        {0, {click(70, 18), click(20, 3), click(40, 1), click(40, 22), enter}, 0}, // no book there
    };
    for (const run &r : runs) {
        auto before = snapshot();
        keys(r.keys);
        EXPECT_EQ(bookgrid(n66, bible66, r.start), r.result) << r.start;
        EXPECT_EQ(scriptpending(), 0);
        EXPECT_EQ(changed(before), "") << r.start;
        EXPECT_EQ(currentattr(), 0x1E);
        EXPECT_EQ(windowleft() + windowtop() + windowright() + windowbottom(), 107);
    }
}

TEST_F(Grids, BookGridOfFewBooksInColumnsOfSeventeen)
{
    struct at {
        int count, book, col, row;
    };
    for (at a : {at{5, 4, 0, 4}, at{27, 26, 1, 9}, at{17, 16, 0, 16}, at{18, 17, 1, 0}}) {
        int col, row;
        bookgridcell(a.count, a.book, &col, &row);
        EXPECT_EQ(col * 100 + row, a.col * 100 + a.row) << a.count << " " << a.book;
    }
}

TEST_F(Grids, BookGridOfMoreBooksTakesMoreColumns)
{
    std::vector<const char *> names(bible66, bible66 + n66);
    for (int i = 0; i < 17; i++)
        names.push_back("Wijsheid van Jezus Sirach");
    keys({});
    EXPECT_THROW(bookgrid(static_cast<int>(names.size()), names.data(), 82), keysexhausted);
    int col, row;
    bookgridcell(83, 82, &col, &row);
    EXPECT_EQ(col * 100 + row, 414); // five columns of seventeen
    EXPECT_EQ(rowtext(2, 16, 16) + rowtext(2, 32, 32) + rowtext(2, 64, 64), "╦╦╦");
    EXPECT_EQ(rowtext(17, 65, 79), " Wijsheid van J"); // cut to the column
    EXPECT_EQ(cellat(79, 17).attr, 0x70);
}

std::string
gridrow(int row)
{
    return cells(row, 35, 80);
}

TEST_F(Grids, ChapterGridOfOneHundredAndFiftyPsalms)
{
    keys({});
    EXPECT_THROW(chaptergrid(150, 22), keysexhausted);
    EXPECT_EQ(gridrow(2), "│   1   2   3   4   5   6   7   8   9  10 │");
    EXPECT_EQ(gridrow(4), "│  21  22  23  24  25  26  27  28  29  30 │");
    EXPECT_EQ(gridrow(16), "│ 141 142 143 144 145 146 147 148 149 150 │");
    EXPECT_EQ(gridrow(17), "└─────────────────────────────────────────┘");
    EXPECT_EQ(cellat(45, 4).attr, 0x70); // 23 lit, its three cells
    EXPECT_EQ(cellat(47, 4).attr, 0x70);
    EXPECT_EQ(cellat(48, 4).attr, 0x0F);
    EXPECT_EQ(cellat(44, 4).attr, 0x0F);
}

TEST_F(Grids, ChapterGridKeys)
{
    struct run {
        int count, start;
        std::vector<int> keys;
        int result;
    };
    const run runs[] = {
        {150, 0, {enter}, 0},
        {150, 0, {right, right, down, enter}, 12},
        {150, 12, {up, up, left, left, left, enter}, 0},
        {150, 144, {down, enter}, 144},        // the last row
        {25, 17, {down, enter}, 24},           // onto a shorter last row: the last chapter
        {25, 24, {right, enter}, 24},
        {150, 40, {pgdn, enter}, 149},
        {150, 40, {home, enter}, 0},
        {150, 40, {end, pgup, enter}, 0},
        {150, 0, {'1', '1', '9', enter}, 118},
        {150, 0, {'2', '3', enter}, 22},
        {150, 0, {'9', '9', '9', enter}, 8},   // 999 is none: the third 9 starts anew
        {30, 0, {'3', '5', enter}, 4},         // 35 is past the last: 5
        {5, 2, {'7', '0', enter}, 2},          // no such chapter: nothing moves
        {150, 0, {'1', right, '5', enter}, 4}, // another key ends the number
        {1, 0, {down, right, enter}, 0},
        {150, 7, {'4', esc}, -1},
        {150, 0, {click(45, 4)}, 22},           // a click on a number chooses it
        {150, 0, {click(48, 4)}, 22},           // or on the blank after it
        {150, 0, {click(36, 4), click(78, 4), click(40, 17), enter}, 0}, // the frame, outside
        {25, 0, {click(57, 4), click(41, 4)}, 21}, // past the last chapter: nothing
    };
    for (const run &r : runs) {
        auto before = snapshot();
        keys(r.keys);
        EXPECT_EQ(chaptergrid(r.count, r.start), r.result) << r.count << " " << r.start;
        EXPECT_EQ(scriptpending(), 0);
        EXPECT_EQ(changed(before), "");
        EXPECT_FALSE(boxisopen());
        EXPECT_EQ(currentattr(), 0x1E);
    }
}

TEST_F(Grids, ChapterGridOfFewChapters)
{
    keys({});
    EXPECT_THROW(chaptergrid(4, 3), keysexhausted);
    dropbox();
    EXPECT_EQ(gridrow(2), "│   1   2   3   4 │");
    EXPECT_EQ(gridrow(3), "└─────────────────┘");
}

// A book that holds some chapters only (a module of a few psalms) shows their numbers.
TEST_F(Grids, ChapterGridOfTheChaptersABookHolds)
{
    const int psalms[] = {1, 2, 3, 8, 18, 19, 23, 103, 139, 150, 151};
    keys({});
    EXPECT_THROW(::chaptergrid(11, psalms, 0), keysexhausted);
    dropbox();
    EXPECT_EQ(gridrow(2), "│   1   2   3   8  18  19  23 103 139 150 │");
    EXPECT_EQ(gridrow(3), "│ 151                                     │");
    struct run {
        std::vector<int> keys;
        int result;
    };
    const run runs[] = {
        {{'2', '3', enter}, 6}, {{'1', '8', enter}, 4}, {{'1', '0', '3', enter}, 7},
        {{'4', enter}, 0},      // no Psalm 4: nothing moves
        {{'1', '5', '1', enter}, 10}, {{down, enter}, 10}, {{'9', '9', enter}, 0},
    };
    for (const run &r : runs) {
        keys(r.keys);
        EXPECT_EQ(::chaptergrid(11, psalms, 0), r.result);
    }
}

TEST_F(Grids, EditionList)
{
    const char *const names[] = {"Statenvertaling (vijf boeken)", "KJV  King James Version",
                                 "NLSV  Statenvertaling, de hele Bijbel"};
    keys({});
    EXPECT_THROW(editionlist(3, names, 1), keysexhausted);
    dropbox();
    EXPECT_EQ(cells(3, 20, 63), "│ KJV  King James Version                  │");
    EXPECT_EQ(cells(5, 20, 63), "└──────────────────────────────────────────┘");
    EXPECT_EQ(cellat(22, 3).attr, 0x70);
    EXPECT_EQ(cellat(22, 2).attr, 0x0F);
    struct run {
        int current;
        std::vector<int> keys;
        int result;
    };
    const run runs[] = {
        {1, {enter}, 1},  {1, {up, up, enter}, 0}, {0, {down, down, down, enter}, 2},
        {2, {home, enter}, 0}, {0, {end, enter}, 2}, {2, {esc}, -1},
        {0, {click(30, 4)}, 2}, {2, {click(22, 2)}, 0},
        {1, {click(20, 2), click(63, 2), click(30, 5), click(30, 1), enter}, 1}, // not on a name
    };
    for (const run &r : runs) {
        auto before = snapshot();
        keys(r.keys);
        EXPECT_EQ(editionlist(3, names, r.current), r.result);
        EXPECT_EQ(changed(before), "");
    }
}

TEST_F(Grids, EditionListLongerThanTheScreenScrolls)
{
    std::vector<std::string> text;
    for (int i = 0; i < 40; i++)
        text.push_back("Module " + std::to_string(i));
    std::vector<const char *> names;
    for (const std::string &t : text)
        names.push_back(t.c_str());
    keys({});
    EXPECT_THROW(editionlist(40, names.data(), 30), keysexhausted);
    dropbox();
    EXPECT_EQ(cells(24, 22, 40), "Module 30"); // the current one on the list's last row
    EXPECT_EQ(cells(2, 22, 40), "Module 8");
    keys({down, down});
    EXPECT_THROW(editionlist(40, names.data(), 30), keysexhausted);
    dropbox();
    EXPECT_EQ(cells(24, 22, 40), "Module 32");
    EXPECT_EQ(cellat(22, 24).attr, 0x70);
    keys({pgup, enter});
    EXPECT_EQ(editionlist(40, names.data(), 30), 0);
}

} // namespace
