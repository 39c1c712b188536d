// The screen operations on the in-memory screen.
#include "console.h"
#include "state.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

// The one screen all functions here share. The window's edges are screen cells counted from 1,
// both ends included, while the cursor x, y counts from 1 within the window.
consolestate con;

namespace {

constexpr std::uint16_t normalshape = 0x0607; // the underline cursor of a colour screen
// cursorvisible() tests just this bit, so a shape set by changecursorshape() hides the cursor
// whenever it holds the bit.
constexpr std::uint16_t hiddenshape = 0x2000;

int
width()
{
    return con.right - con.left + 1;
}

int
height()
{
    return con.bottom - con.top + 1;
}

cell &
at(int col, int row)
{
    // Nothing is checked here: callers pass a cell that onscreen() or the window's own limits have
    // let through.
    return con.cells[row - 1][col - 1];
}

// A saved rectangle holds the cells as they lie in memory, two bytes a cell, so that a row of
// the screen is copied whole.
static_assert(sizeof(cell) == 2);

// An empty or reversed rectangle is refused too, so the sizes worked out after this test are at
// least 1.
bool
onscreen(int left, int top, int right, int bottom)
{
    return 1 <= left && left <= right && right <= screencols && 1 <= top && top <= bottom &&
           bottom <= screenrows;
}

void
blankrow(int row, int from, int to)
{
    cell *first = &at(from, row);
    std::fill(first, first + (to - from + 1), cell{' ', static_cast<unsigned char>(con.attr)});
}

// Tells the backend that rows moved, so a terminal can scroll them.
void
moved(int left, int top, int right, int bottom, int by)
{
    // A backend may leave moved, copy and waiting null; beep, present and stop are called without
    // such a test.
    if (con.io && con.io->moved)
        con.io->moved(left, top, right, bottom, by);
}

// Moves window rows first+1..bottom up one and blanks the bottom row.
void
scrollup(int first)
{
    int top = con.top + first - 1;
    // From the top down, so that each row is read before it is overwritten.
    for (int r = top; r < con.bottom; r++)
        std::memcpy(&at(con.left, r), &at(con.left, r + 1), sizeof(cell) * width());
    blankrow(con.bottom, con.left, con.right);
    // With the bottom row alone nothing moved, it was only blanked.
    if (top < con.bottom)
        moved(con.left, top, con.right, con.bottom, -1);
}

void
newline()
{
    // The column stays as it is; a caller that wants the first one sets it.
    if (con.y < height())
        con.y++;
    else
        scrollup(1);
}

// A mouse report: its cell is kept, and its action comes as the scan code of an extended key.
int
mousegetch(int k)
{
    int kind = (k - mousekey) / mouseaction;
    // Row and column come apart only if mousekey is a multiple of mouseaction, and mouseaction of
    // mouserowunit.
    int row = (k % mouseaction) / mouserowunit;
    int col = k % mouserowunit;
    con.mousecol = col - con.origincol;
    con.mouserow = row - con.originrow;
    static constexpr int scans[] = {scanclick, scanwheelup, scanwheeldown};
    con.pendingscan = kind >= 0 && kind < 3 ? scans[kind] : -1;
    // A report of another kind gives no key: the next one is read in its place.
    return con.pendingscan >= 0 ? 0 : getch();
}

} // namespace

void
setbackend(const backend *b)
{
    con.io = b;
}

int (*idletask)(bool now) = nullptr;

void
consoleidle(int (*task)(bool now))
{
    idletask = task;
}

void
consolereset()
{
    // The backend outlives the reset; everything else in con is cleared.
    const backend *io = con.io;
    con = {};
    con.io = io;
    con.attr = 0x07;
    for (int r = 1; r <= screenrows; r++)
        for (int c = 1; c <= screencols; c++)
            at(c, r) = {' ', 0x07};
    con.left = con.top = 1;
    con.right = screencols;
    con.bottom = screenrows;
    con.x = con.y = 1;
    con.shape = normalshape;
    // Zero would count as a scan code waiting, and the first getch() would return it.
    con.pendingscan = -1;
}

void
window(int left, int top, int right, int bottom)
{
    // A window that does not fit is ignored, and the old one keeps its cursor.
    if (!onscreen(left, top, right, bottom))
        return;
    con.left = left;
    con.top = top;
    con.right = right;
    con.bottom = bottom;
    con.x = con.y = 1;
}

void
gotoxy(int x, int y)
{
    if (x < 1 || x > width() || y < 1 || y > height())
        return;
    con.x = x;
    con.y = y;
}

void
textcolor(int c)
{
    // Attribute 0x17 with colour 14 becomes 0x1E: the background stays, and bit 7 is cleared.
    con.attr = (con.attr & 0x70) | (c & 0x0F);
}

void
textbackground(int c)
{
    con.attr = (con.attr & 0x0F) | ((c & 0x07) << 4);
}

void
clrscr()
{
    for (int r = con.top; r <= con.bottom; r++)
        blankrow(r, con.left, con.right);
    con.x = con.y = 1;
}

void
clreol()
{
    blankrow(con.top + con.y - 1, con.left + con.x - 1, con.right);
}

void
putch(int c)
{
    unsigned char b = static_cast<unsigned char>(c);
    // Four control codes act; other bytes, tab and ESC among them, are stored as characters.
    switch (b) {
    case 13:
        con.x = 1;
        return;
    case 10:
        newline();
        return;
    case 8:
        // Moves back without erasing, and stops at the window's first column.
        if (con.x > 1)
            con.x--;
        return;
    case 7:
        if (con.io)
            con.io->beep();
        return;
    default:
        at(con.left + con.x - 1, con.top + con.y - 1) = {b, static_cast<unsigned char>(con.attr)};
        // The wrap comes at once, so a character in the window's last cell scrolls the window.
        if (++con.x > width()) {
            con.x = 1;
            newline();
        }
    }
}

int
gettext(int left, int top, int right, int bottom, void *buf)
{
    // Coordinates are the screen's, whatever the window; buf needs two bytes a cell, with no gap
    // between rows.
    if (!onscreen(left, top, right, bottom))
        return 0;
    auto *out = static_cast<unsigned char *>(buf);
    const size_t rowbytes = sizeof(cell) * (right - left + 1);
    for (int r = top; r <= bottom; r++, out += rowbytes)
        std::memcpy(out, &at(left, r), rowbytes);
    return 1;
}

int
puttext(int left, int top, int right, int bottom, const void *buf)
{
    if (!onscreen(left, top, right, bottom))
        return 0;
    const auto *in = static_cast<const unsigned char *>(buf);
    const size_t rowbytes = sizeof(cell) * (right - left + 1);
    for (int r = top; r <= bottom; r++, in += rowbytes)
        std::memcpy(&at(left, r), in, rowbytes);
    return 1;
}

int
movetext(int left, int top, int right, int bottom, int newleft, int newtop)
{
    int newright = newleft + right - left;
    int newbottom = newtop + bottom - top;
    if (!onscreen(left, top, right, bottom) || !onscreen(newleft, newtop, newright, newbottom))
        return 0;
    // The two rectangles may overlap, so the cells go through a copy with room for the whole
    // screen.
    static unsigned char copy[screenrows * screencols * 2];
    gettext(left, top, right, bottom, copy);
    puttext(newleft, newtop, newright, newbottom, copy);
    // Only a straight move up or down is reported, with the rows of both places: rows 5..10 moved
    // to 3 give 3..10 by -2.
    if (newleft == left && newtop != top)
        moved(left, std::min(top, newtop), right, std::max(bottom, newbottom), newtop - top);
    return 1;
}

void
delline()
{
    // The cursor's window row goes, the rows below it move up, and the cursor stays.
    scrollup(con.y);
}

void
consoleexitkeys(const char *keys)
{
    con.exitkeys = keys;
}

void
_setcursortype(int type)
{
    con.shape = type == 0 ? hiddenshape : normalshape;
}

std::uint16_t
cursorshape()
{
    return con.shape;
}

void
changecursorshape(std::uint16_t shape)
{
    con.shape = shape;
}

bool
cursorvisible()
{
    return (con.shape & hiddenshape) == 0;
}

int
getch()
{
    // The second half of an extended key comes before anything new is read.
    if (con.pendingscan >= 0) {
        int s = con.pendingscan;
        con.pendingscan = -1;
        return s;
    }
    int k = con.io->readkey();
    // Mouse codes are tested first, since they would pass the test for extended keys as well.
    if (k >= mousekey)
        return mousegetch(k);
    if (k >= extendedkey) {
        con.pendingscan = k - extendedkey;
        return 0;
    }
    return k;
}

int
mousecol()
{
    return con.mousecol;
}

int
mouserow()
{
    return con.mouserow;
}

std::string_view
pastedtext()
{
    // A view into con, not a copy: the next paste or a reset changes what it shows.
    return {reinterpret_cast<const char *>(con.pasted), static_cast<std::size_t>(con.pastedlen)};
}

void
consolepasted(const unsigned char *text, int len)
{
    // A longer text loses its end; len must not be negative, as it becomes an unsigned size.
    con.pastedlen = std::min(len, pastemax);
    std::memcpy(con.pasted, text, static_cast<std::size_t>(con.pastedlen));
}

void
consoletitle(const char *text)
{
    std::size_t n = std::min(std::strlen(text), static_cast<std::size_t>(titlemax));
    std::memcpy(con.title, text, n);
    // n can be titlemax itself, so the title's array needs one byte more than that.
    con.title[n] = 0;
}

const char *
currenttitle()
{
    return con.title;
}

bool
consolecopy(const char *text, int len)
{
    return con.io && con.io->copy && con.io->copy(text, len);
}

bool
keywaiting()
{
    // A scan code still to be fetched counts as a key, or a caller that polls would leave it
    // behind.
    return con.pendingscan >= 0 || (con.io && con.io->waiting && con.io->waiting());
}

void
consolepresent()
{
    if (con.io)
        con.io->present();
}

void
consolestop()
{
    if (con.io)
        con.io->stop();
}

void
consoleexit(int status, const char *text)
{
    con.io->leave(status, text);
    std::abort(); // a backend's leave does not return
}

int
cursorcol()
{
    // From window to screen: with the left edge at 11, x 5 is column 15.
    return con.left + con.x - 1;
}

int
cursorrow()
{
    return con.top + con.y - 1;
}

int
windowleft()
{
    return con.left;
}

int
windowtop()
{
    return con.top;
}

int
windowright()
{
    return con.right;
}

int
windowbottom()
{
    return con.bottom;
}

int
currentattr()
{
    return con.attr;
}

cell
cellat(int col, int row)
{
    return at(col, row);
}
