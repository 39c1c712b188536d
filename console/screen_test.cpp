/*
 * Runs the console's screen and key calls on the scripted backend and checks the cells, the cursor
 * and the keys that come back. A test sets a window and colours, makes its calls, then reads the
 * result through cellat, rowtext and the cursor functions. Those work in screen positions, while
 * gotoxy counts from the window's top-left corner. The tests of copying, clearing and deleting lay
 * down a letter pattern first, so that a cell that moved, or should not have, can be told by its
 * letter.
 */
#include "colours.h"
#include "console.h"
#include "keycodes.h"
#include "scripted.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// The console state and the key script are global, so scriptstart has to run before each test;
// otherwise the window, colours or unread keys of one test would reach the next.
class Screen : public ::testing::Test {
  protected:
    void SetUp() override { scriptstart(); }
};

// Fills every cell with a distinct character so moves and copies can be traced.
void
pattern()
{
    for (int r = 1; r <= 25; r++) {
        gotoxy(1, r);
        // Cell 80,25 is left out because writing a window's bottom-right cell scrolls it, which
        // would shift the rows just written. The caller must have the full 80 x 25 window active,
        // since gotoxy is relative to it.
        for (int c = 1; c <= 80 && !(r == 25 && c == 80); c++)
            putch('A' + (r * 7 + c) % 26);
    }
}

// Has to keep the same formula as pattern(). One column to the right adds 1 and one row down adds
// 7, modulo 26: cell 11,3 gives 32 % 26 = 6, a G, and cell 11,4 gives 13, an N.
char
patternch(int c, int r)
{
    return static_cast<char>('A' + (r * 7 + c) % 26);
}

TEST_F(Screen, WindowOutsideTheRulesIsIgnored)
{
    struct box {
        int l, t, r, b;
        bool taken;
    };
    const box cases[] = {
        {1, 1, 80, 25, true},  {10, 5, 10, 5, true}, {0, 1, 80, 25, false},
        {1, 0, 80, 25, false}, {1, 1, 81, 25, false}, {1, 1, 80, 26, false},
        {5, 1, 4, 25, false},  {1, 6, 80, 5, false},
    };
    for (const box &c : cases) {
        // Sets a known window first, so that a refused call shows as this one left standing: left
        // 3 and bottom 10, packed below into the single number 3010.
        window(3, 3, 20, 10);
        window(c.l, c.t, c.r, c.b);
        if (c.taken)
            EXPECT_EQ(windowleft() * 1000 + windowbottom(), c.l * 1000 + c.b);
        else
            EXPECT_EQ(windowleft() * 1000 + windowbottom(), 3 * 1000 + 10) << c.l << "," << c.t;
        // Holds in both cases: an accepted window puts the cursor in its top-left corner, and a
        // refused one leaves it in the corner of the window set before.
        EXPECT_EQ(cursorcol(), windowleft());
        EXPECT_EQ(cursorrow(), windowtop());
    }
}

TEST_F(Screen, GotoxyOutsideTheWindowIsIgnored)
{
    window(10, 5, 19, 8); // 10 x 4
    gotoxy(3, 2);
    // The first four pairs each miss one edge by one. The cursor must stay where gotoxy(3, 2) put
    // it: column 10 + 3 - 1 = 12, row 5 + 2 - 1 = 6.
    for (auto [x, y] : {std::pair{0, 1}, {11, 1}, {1, 0}, {1, 5}, {-1, -1}}) {
        gotoxy(x, y);
        EXPECT_EQ(cursorcol(), 12);
        EXPECT_EQ(cursorrow(), 6);
    }
    gotoxy(10, 4);
    EXPECT_EQ(cursorcol(), 19);
    EXPECT_EQ(cursorrow(), 8);
}

TEST_F(Screen, ControlBytesOnOutput)
{
    window(11, 3, 30, 10);
    textcolor(14);
    textbackground(1);
    cprintf("abc");
    putch(8);
    putch(8);
    putch('X');       // over the b: backspace erases nothing, it only moves
    putch(10);        // one row down, same column
    // After abc the cursor is at column 14; two backspaces take it to 12, the X moves it on to 13,
    // and the line feed keeps that column.
    EXPECT_EQ(cursorcol(), 13);
    EXPECT_EQ(cursorrow(), 4);
    putch(13);
    EXPECT_EQ(cursorcol(), 11);
    putch(8);         // at the left edge nothing happens
    EXPECT_EQ(cursorcol(), 11);
    putch(7);
    EXPECT_EQ(scriptbells(), 1);
    EXPECT_EQ(rowtext(3, 11, 13), "aXc");
    EXPECT_EQ(cellat(11, 3).attr, 0x1E);
    putch(24);        // the arrows are glyphs, not controls
    putch(27);
    EXPECT_EQ(rowtext(4, 11, 12), "↑←");
}

TEST_F(Screen, WrapAndScrollAtTheWindowEdges)
{
    window(5, 5, 8, 6); // 4 x 2
    textbackground(1);
    clrscr();
    cprintf("abcdefg");
    EXPECT_EQ(rowtext(5, 5, 8), "abcd");
    EXPECT_EQ(rowtext(6, 5, 8), "efg ");
    putch('h'); // the bottom-right cell: the window scrolls at once
    EXPECT_EQ(rowtext(5, 5, 8), "efgh");
    EXPECT_EQ(rowtext(6, 5, 8), "    ");
    EXPECT_EQ(cursorcol(), 5);
    EXPECT_EQ(cursorrow(), 6);
    EXPECT_EQ(cellat(9, 5).ch, ' ');
    EXPECT_EQ(cellat(4, 5).attr, 0x07); // outside the window nothing changed
    putch(10);                          // a line feed on the bottom row scrolls too
    // The row that moves up was already blank, so efgh is gone and both rows are empty.
    EXPECT_EQ(rowtext(5, 5, 8), "    ");
}

TEST_F(Screen, ClrscrAndClreolStayInTheWindow)
{
    pattern();
    // Narrowed only after pattern() has filled the screen, so the cells just outside still hold
    // their letters and show any clearing that goes too far.
    window(10, 10, 20, 12);
    textbackground(4);
    textcolor(11);
    clrscr();
    EXPECT_EQ(cellat(10, 10).attr, 0x4B);
    EXPECT_EQ(cellat(20, 12).ch, ' ');
    EXPECT_EQ(cellat(9, 10).ch, patternch(9, 10));
    EXPECT_EQ(cellat(21, 12).ch, patternch(21, 12));
    EXPECT_EQ(cellat(10, 13).ch, patternch(10, 13));
    window(1, 1, 80, 25);
    // Row 2 lies above the window cleared earlier and still has its pattern. clreol must blank
    // columns 70 to 80 in the new background and leave column 69, row 3 and the cursor alone.
    gotoxy(70, 2);
    textbackground(2);
    clreol();
    EXPECT_EQ(cellat(69, 2).ch, patternch(69, 2));
    EXPECT_EQ(cellat(80, 2).attr >> 4, 2);
    EXPECT_EQ(cursorcol(), 70);
    EXPECT_EQ(cellat(1, 3).ch, patternch(1, 3));
}

// An unknown conversion shows as written and takes no argument.
const char *unknownconversion = "x%qy|";

TEST_F(Screen, CprintfFormats)
{
    // The call is wrapped in a function because each case passes cprintf arguments of different
    // number and type, which a table of values could not hold.
    struct fmtcase {
        const char *expected;
        void (*print)();
    };
    const fmtcase cases[] = {
        {"  7|", [] { cprintf("%3d|", 7); }},
        {"104|", [] { cprintf("%3d|", 104); }},
        {"-5 |", [] { cprintf("%-3d|", -5); }},
        {"═ 9 |", [] { cprintf("\xCD %d |", 9); }},
        {"ab   |", [] { cprintf("%-5s|", "ab"); }},
        {"   ab|", [] { cprintf("%5s|", "ab"); }},
        {"Hande|", [] { cprintf("%-5.5s|", "Handelingen"); }},
        {"meer|", [] { cprintf("%-4.4s|", "meer"); }},
        {"1   |", [] { cprintf("%-4.4s|", "1"); }},
        {"50%|", [] { cprintf("%d%%|", 50); }},
        {"x%qy|", [] { cprintf(unknownconversion, 1); }},
        {"007|", [] { cprintf("%.3d|", 7); }},
        {"c|", [] { cprintf("%c|", 'c'); }},
    };
    for (const fmtcase &c : cases) {
        window(1, 1, 80, 25);
        clrscr();
        c.print();
        std::string got = rowtext(1);
        // Drops the blanks after the closing bar. If no bar was printed, find gives npos, npos + 1
        // wraps to 0, and the empty string fails the comparison.
        got = got.substr(0, got.find('|') + 1);
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(Screen, GettextPuttextRoundTrip)
{
    pattern();
    textbackground(3);
    gotoxy(12, 4);
    cprintf("XY");
    // Two bytes a cell, character then colour, for 5 columns and 3 rows. Row 4 therefore starts at
    // byte 10, and the X at 12,4 is byte 12 with its colour 0x37 in byte 13.
    std::vector<unsigned char> buf(2 * 5 * 3);
    ASSERT_EQ(gettext(11, 3, 15, 5, buf.data()), 1);
    EXPECT_EQ(buf[0], patternch(11, 3));
    EXPECT_EQ(buf[2 * 5], patternch(11, 4));
    EXPECT_EQ(buf[2 * 5 + 2], 'X');
    EXPECT_EQ(buf[2 * 5 + 3], 0x37);
    ASSERT_EQ(puttext(51, 20, 55, 22, buf.data()), 1);
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 5; c++) {
            EXPECT_EQ(cellat(51 + c, 20 + r).ch, cellat(11 + c, 3 + r).ch);
            EXPECT_EQ(cellat(51 + c, 20 + r).attr, cellat(11 + c, 3 + r).attr);
        }
    EXPECT_EQ(gettext(78, 1, 81, 2, buf.data()), 0);
    EXPECT_EQ(puttext(0, 1, 3, 2, buf.data()), 0);
}

TEST_F(Screen, MovetextOverlapsBothWays)
{
    struct move {
        int l, t, r, b, nl, nt;
    };
    // Moves down, up, right and left, each onto part of its own source, so a copy in the wrong
    // direction would read cells already overwritten. The full-height moves stop at column 79
    // because pattern() does not write cell 80,25.
    for (const move &m : {move{1, 2, 79, 24, 1, 3}, move{1, 3, 79, 25, 1, 2},
                          move{10, 10, 30, 12, 12, 10}, move{12, 10, 30, 12, 10, 10}}) {
        pattern();
        ASSERT_EQ(movetext(m.l, m.t, m.r, m.b, m.nl, m.nt), 1);
        for (int r = m.t; r <= m.b; r++)
            for (int c = m.l; c <= m.r; c++)
                ASSERT_EQ(cellat(c - m.l + m.nl, r - m.t + m.nt).ch, patternch(c, r))
                    << "cell " << c << "," << r;
    }
    pattern();
    EXPECT_EQ(movetext(1, 2, 79, 25, 1, 3), 0); // the target would reach row 26
    EXPECT_EQ(movetext(0, 2, 10, 5, 1, 3), 0);
    EXPECT_EQ(cellat(1, 3).ch, patternch(1, 3));
}

TEST_F(Screen, DellineInsideTheWindowOnly)
{
    pattern();
    window(1, 1, 80, 25);
    textbackground(1);
    gotoxy(1, 2);
    delline();
    EXPECT_EQ(cellat(1, 1).ch, patternch(1, 1));
    EXPECT_EQ(cellat(5, 2).ch, patternch(5, 3));
    EXPECT_EQ(cellat(5, 24).ch, patternch(5, 25));
    EXPECT_EQ(cellat(5, 25).ch, ' ');
    EXPECT_EQ(cellat(5, 25).attr >> 4, 1);
    pattern();
    window(10, 5, 20, 8);
    // Window row 2 is screen row 6. Rows 7 and 8 move up over the window's whole width, whatever
    // the cursor's column, and row 8 becomes blank.
    gotoxy(3, 2);
    delline();
    EXPECT_EQ(cellat(10, 5).ch, patternch(10, 5));
    EXPECT_EQ(cellat(10, 6).ch, patternch(10, 7));
    EXPECT_EQ(cellat(20, 7).ch, patternch(20, 8));
    EXPECT_EQ(cellat(15, 8).ch, ' ');
    EXPECT_EQ(cellat(9, 6).ch, patternch(9, 6));
    EXPECT_EQ(cellat(21, 6).ch, patternch(21, 6));
    EXPECT_EQ(cellat(15, 9).ch, patternch(15, 9));
}

// Both halves of a colour byte reach the cells written after it, whatever was set before.
TEST_F(Screen, SetColoursTakesForegroundAndBackground)
{
    const int bytes[] = {colours(yellow, blue), colours(white, red), colours(black, lightgrey),
                         colours(lightcyan, black), colours(black, black)};
    for (int attr : bytes) {
        // No pair in the list is white on lightgrey, so a setcolours that did nothing would fail
        // in every case.
        textcolor(white);
        textbackground(lightgrey);
        setcolours(attr);
        gotoxy(1, 1);
        putch('x');
        EXPECT_EQ(cellat(1, 1).attr, attr) << attr;
    }
}

TEST_F(Screen, CursorShapeAndKeys)
{
    EXPECT_TRUE(cursorvisible());
    std::uint16_t before = cursorshape();
    changecursorshape(0x2000);
    EXPECT_FALSE(cursorvisible());
    changecursorshape(before);
    EXPECT_TRUE(cursorvisible());
    _setcursortype(0);
    EXPECT_FALSE(cursorvisible());
    _setcursortype(2);
    EXPECT_TRUE(cursorvisible());

    // The extended key is one entry in the queue but takes two getch calls: 0 first, then the scan
    // code.
    scriptlist({'a', extkey(scanup)});
    EXPECT_EQ(getch(), 'a');
    EXPECT_EQ(getch(), 0);
    EXPECT_EQ(getch(), scanup);
    EXPECT_THROW(getch(), keysexhausted);
}

} // namespace
