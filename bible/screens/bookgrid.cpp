// The book menu of an edition with many books: every book on one screen, in framed columns.
#include "console.h"
#include "content/keys.h"
#include "content/palette.h"
#include "content/texts.h"
#include "grids.h"
#include "popup.h"
#include "screens/screens.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int maxrows = 19;   // screen rows 3..21 inside the frame
constexpr int toprow = 3;
constexpr int framerow = 2;   // the frame's top line; its bottom line is row 22
constexpr int legendrow = 23; // the key legend's three rows

struct gridshape {
    int count;
    int cols;
    int rows;
};

gridshape
shapeof(int count)
{
    int cols = std::max(4, (count + maxrows - 1) / maxrows);
    // Columns of seventeen at least, so that a few books stand in one column, not spread wide.
    int rows = std::max((count + cols - 1) / cols, std::min(count, 17));
    return {count, cols, std::max(1, rows)};
}

// The frame's vertical lines divide columns 1..80 as evenly as they can.
int
border(const gridshape &g, int i)
{
    return 1 + i * (screencols - 1) / g.cols;
}

// The first and last screen column inside column c.
int
cellleft(const gridshape &g, int c)
{
    return border(g, c) + 1;
}

int
cellright(const gridshape &g, int c)
{
    return border(g, c + 1) - 1;
}

void
frameline(const gridshape &g, int row, unsigned char left, unsigned char tee,
          unsigned char right)
{
    gotoxy(1, row);
    putch(left);
    for (int x = 2; x < screencols; x++)
        putch(0xCD);
    putch(right);
    for (int c = 1; c < g.cols; c++) {
        gotoxy(border(g, c), row);
        putch(tee);
    }
}

void
paintframe(const gridshape &g)
{
    window(1, 2, 80, 25);
    setcolours(panecolours);
    clrscr();
    window(1, 1, 80, 25);
    frameline(g, framerow, 0xC9, 0xCB, 0xBB);
    for (int row = toprow; row < toprow + maxrows; row++)
        for (int c = 0; c <= g.cols; c++) {
            gotoxy(border(g, c), row);
            putch(0xBA);
        }
    frameline(g, toprow + maxrows, 0xC8, 0xCA, 0xBC);
    gotoxy((screencols - static_cast<int>(std::strlen(bookgridheading))) / 2 + 1, framerow);
    cprintf("%s", bookgridheading);
    textbackground(black);
    for (int c = 0; c < g.cols; c++) {
        window(cellleft(g, c), toprow, cellright(g, c), toprow + maxrows - 1);
        clrscr();
    }
    window(1, 1, 80, 25);
}

void
paintlegend()
{
    setcolours(statuscolours);
    for (int i = 0; i < 3; i++) {
        gotoxy(24, legendrow + i);
        cprintf("%s", gridlegend[i]);
    }
}

// Book i: a blank and its name, cut to its column, in cyan on black or as the highlight bar.
void
paintbook(const gridshape &g, const char *const *names, int i, bool lit)
{
    int c, r;
    bookgridcell(g.count, i, &c, &r);
    int width = cellright(g, c) - cellleft(g, c) + 1;
    gotoxy(cellleft(g, c), toprow + r);
    setcolours(lit ? chosencolours : bookrowcolours);
    cprintf(" %-*.*s", width - 1, width - 1, names[i]);
}

// The book a key moves the highlight to. Up and down walk all books in reading order, left
// and right go to the same row of the column beside, or to the last book when that column is
// shorter; the highlight never wraps round.
int
movekey(const gridshape &g, int sel, int action)
{
    switch (action) {
    case griddown: return std::min(sel + 1, g.count - 1);
    case gridup: return std::max(sel - 1, 0);
    case gridright: return sel + g.rows < g.count ? sel + g.rows
                           : sel / g.rows < (g.count - 1) / g.rows ? g.count - 1 : sel;
    case gridleft: return sel >= g.rows ? sel - g.rows : sel;
    case gridfirst: return 0;
    case gridlast: return g.count - 1;
    default: return sel;
    }
}

// The book whose cell holds a screen position, or -1.
int
bookat(const gridshape &g, int col, int row)
{
    int r = row - toprow;
    if (r < 0 || r >= g.rows)
        return -1;
    for (int c = 0; c < g.cols; c++)
        if (col >= cellleft(g, c) && col <= cellright(g, c))
            return c * g.rows + r < g.count ? c * g.rows + r : -1;
    return -1;
}

} // namespace

void
bookgridcell(int count, int i, int *col, int *row)
{
    gridshape g = shapeof(count);
    *col = i / g.rows;
    *row = i % g.rows;
}

int
bookgrid(int count, const char *const *names, int start)
{
    if (count <= 0)
        return -1;
    static unsigned char under[screencols * screenrows * 2];
    gettext(1, 1, screencols, screenrows, under);
    gridshape g = shapeof(count);
    int sel = std::clamp(start, 0, count - 1);
    paintframe(g);
    for (int i = 0; i < count; i++)
        paintbook(g, names, i, i == sel);
    paintlegend();
    int action;
    do {
        action = keyaction(bookgridkeys, nextkey());
        if (action == gridhelp)
            keyhelp(bookgridkeys);
        int clicked = action == gridclick ? bookat(g, mousecol(), mouserow()) : -1;
        int next = clicked >= 0 ? clicked : movekey(g, sel, action);
        if (next != sel) {
            paintbook(g, names, sel, false);
            paintbook(g, names, next, true);
            sel = next;
        }
        if (clicked >= 0) // a click on a book chooses it; elsewhere it does nothing
            action = gridchoose;
    } while (action != gridleave && action != gridchoose);
    puttext(1, 1, screencols, screenrows, under);
    window(1, 1, 80, 25);
    setcolours(panecolours);
    gotoxy(1, 25);
    return action == gridleave ? -1 : sel;
}
