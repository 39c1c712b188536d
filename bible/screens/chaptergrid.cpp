// The chapter menu of a book with many chapters: a box of chapter numbers in rows of ten.
#include "console.h"
#include "content/keys.h"
#include "content/palette.h"
#include "grids.h"
#include "popup.h"
#include "screens/screens.h"

#include <algorithm>

namespace {

constexpr int menux = 35;    // under "[H]oofdstuk", as the five books' chapter menus
constexpr int menuy = 2;
constexpr int cellwidth = 4; // a number in three cells and a blank
constexpr int maxrows = screenrows - menuy; // rows 2..24, the bottom line on row 25

struct gridshape {
    int count;
    const int *numbers; // each chapter's number, rising
    int perrow;
    int rows;
    int x;
    int width;
    int height;
};

// Ten numbers a row, so that a row holds the chapters of one ten; more when a book has more
// chapters than the screen's rows hold in tens.
gridshape
shapeof(int count, const int *numbers)
{
    gridshape g{};
    g.count = count;
    g.numbers = numbers;
    g.perrow = std::max(10, (count + maxrows - 1) / maxrows);
    g.perrow = std::min(g.perrow, count);
    g.rows = (count + g.perrow - 1) / g.perrow;
    g.width = g.perrow * cellwidth + 3;
    g.height = g.rows + 1;
    g.x = std::min(menux, screencols - g.width + 1);
    return g;
}

void
paintnumber(const gridshape &g, int i, bool lit)
{
    gotoxy(1 + i % g.perrow * cellwidth, 1 + i / g.perrow);
    setcolours(lit ? chosencolours : rowcolours);
    cprintf("%3d", g.numbers[i]);
}

// The chapter a key moves the highlight to. Left and right go one chapter, up and down a row;
// down onto a shorter last row goes to the last chapter. It never wraps round.
int
movekey(const gridshape &g, int sel, int action)
{
    switch (action) {
    case gridright: return std::min(sel + 1, g.count - 1);
    case gridleft: return std::max(sel - 1, 0);
    case griddown: return sel + g.perrow < g.count ? sel + g.perrow
                          : sel / g.perrow < g.rows - 1 ? g.count - 1 : sel;
    case gridup: return sel >= g.perrow ? sel - g.perrow : sel;
    case gridfirst: return 0;
    case gridlast: return g.count - 1;
    default: return sel;
    }
}

// Digits typed one after another make a chapter's number; a digit that would make a number
// past the last chapter starts a new one. The chapter of that number, or -1 when the book has
// none of it.
int
typedigit(const gridshape &g, int *typed, int digit)
{
    const int last = g.numbers[g.count - 1];
    int n = *typed * 10 + digit;
    if (n < 1 || n > last)
        n = digit;
    if (n < 1 || n > last) {
        *typed = 0;
        return -1;
    }
    *typed = n;
    for (int i = 0; i < g.count; i++)
        if (g.numbers[i] == n)
            return i;
    return -1;
}

// The chapter whose number's cell (or the blank after it) holds a screen position, or -1.
int
chapterat(const gridshape &g, int col, int row)
{
    int x = col - (g.x + 2), r = row - menuy;
    if (x < 0 || r < 0 || r >= g.rows || x >= g.perrow * cellwidth)
        return -1;
    int i = r * g.perrow + x / cellwidth;
    return i < g.count ? i : -1;
}

} // namespace

int
chaptergrid(int count, const int *numbers, int start)
{
    if (count <= 0)
        return -1;
    static unsigned char under[screencols * screenrows * 2];
    gridshape g = shapeof(count, numbers);
    if (!openlargebox(g.x, menuy, g.width, g.height, 1, under, screencols * screenrows))
        return -1;
    int sel = std::clamp(start, 0, count - 1);
    for (int i = 0; i < count; i++)
        paintnumber(g, i, i == sel);
    int typed = 0;
    int action;
    do {
        int key = nextkey();
        action = keyaction(chaptergridkeys, key);
        if (action == gridhelp)
            keyhelp(chaptergridkeys);
        int next = action == griddigit ? typedigit(g, &typed, key - '0') : -1;
        if (action != griddigit)
            typed = 0;
        int clicked = action == gridclick ? chapterat(g, mousecol(), mouserow()) : -1;
        if (next < 0)
            next = clicked >= 0 ? clicked : movekey(g, sel, action);
        if (next != sel) {
            paintnumber(g, sel, false);
            paintnumber(g, next, true);
            sel = next;
        }
        if (clicked >= 0) // a click on a number chooses it; elsewhere it does nothing
            action = gridchoose;
    } while (action != gridleave && action != gridchoose);
    closebox(g.x, menuy, g.width, g.height);
    return action == gridleave ? -1 : sel;
}
