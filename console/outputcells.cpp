// Cells and rows: the glyphs that differ from the picture sent, blanks erased where that is
// cheaper, and the bottom-right cell of a terminal that scrolls when it is written.
#include "outputstate.h"

#include "terminfo.h"

#include <cstring>

namespace picture {

namespace {

void
put(int r, int c, cell want, std::string &out)
{
    bool blank = isblank(want.ch);
    setpen(want.attr, blank, out);
    bool line = o.glyphs.linedrawn[want.ch];
    if (!blank && line != o.acs) {
        o.acs = line ? lineset : normalset;
        out += line ? o.cap.smacs : o.cap.rmacs;
    }
    out += o.glyphs.glyph[blank ? ' ' : want.ch];
    o.cells[r][c] = look(want);
    if (++o.ccol + o.left >= o.cols)
        o.crow = o.ccol = -1; // at the right margin the cursor's place depends on the terminal
}

// Whether writing row r, column c scrolls the terminal at once: the last column of the
// scroll region's bottom row, on a terminal with auto margins but without the delayed wrap.
bool
scrollsonwrite(int r, int c)
{
    return c + o.left == o.cols - 1 && o.cap.am && !o.cap.xenl &&
           (r + o.top == o.rows - 1 || r + o.top == o.regionbottom);
}

// The bottom-right cell of such a terminal: its glyph goes into the cell on its left, and a
// blank inserted there pushes it into the corner; the cell on the left is then written
// again. A terminal that cannot insert keeps the corner as it is, and the picture says it is
// not known.
void
putcorner(const cell *want, int r, int c, std::string &out)
{
    if (c == 0 || (o.cap.ich.empty() && o.cap.ich1.empty())) {
        o.cells[r][c] = {' ', unknown};
        return;
    }
    moveto(r, c - 1, want, out);
    put(r, c - 1, want[c], out);
    moveto(r, c - 1, nullptr, out);
    out += o.cap.ich1.empty() ? terminfoformat(o.cap.ich, 1) : o.cap.ich1;
    o.cells[r][c] = look(want[c]);
    put(r, c - 1, want[c - 1], out);
}

// Blanks from column c of row r that can go with one erase: their number, or 0.
int
erasable(int r, int c)
{
    if (!o.cap.bce || o.cap.colours < 8 || (o.cap.ech.empty() && o.cap.el.empty()))
        return 0;
    const shown *want = o.want[r];
    int e = c, differ = 0;
    while (e < screencols && matches(want[e], want[c])) {
        if (!matches(o.cells[r][e], want[e]))
            differ++;
        e++;
    }
    return differ >= 8 ? e - c : 0;
}

// Erases n cells from the cursor at column c of row r; false when the terminal cannot.
bool
erase(int r, int c, int n, cell want, std::string &out)
{
    // el reaches the terminal's right margin: only where that is the screen's own.
    bool el = c + n == screencols && o.cols == screencols && !o.cap.el.empty();
    if (!el && o.cap.ech.empty())
        return false;
    setpen(want.attr, true, out);
    out += el ? o.cap.el : made(o.made.ech[n], o.cap.ech, n);
    for (int k = c; k < c + n; k++)
        o.cells[r][k] = {' ', static_cast<unsigned char>(o.bg << 4)};
    return true;
}

} // namespace

// The whole terminal as the scroll region again.
void
fullregion(std::string &out)
{
    out += terminfoformat(o.cap.csr, 0, o.rows - 1);
    o.regiontop = 0;
    o.regionbottom = o.rows - 1;
    o.crow = o.ccol = -1; // setting a region homes the cursor on many terminals
}

void
paintrow(const cell *want, int r, std::string &out)
{
    if (std::memcmp(o.cells[r], o.want[r], sizeof o.want[r]) == 0)
        return; // most rows are as they were
    for (int c = 0; c < screencols;) {
        if (matches(o.cells[r][c], o.want[r][c])) {
            c++;
            continue;
        }
        if (scrollsonwrite(r, c) && r + o.top != o.rows - 1)
            fullregion(out);
        if (scrollsonwrite(r, c)) {
            putcorner(want, r, c, out);
            c++;
            continue;
        }
        int n = isblank(want[c].ch) ? erasable(r, c) : 0;
        moveto(r, c, want, out);
        if (n > 0 && erase(r, c, n, want[c], out)) {
            c += n;
            continue;
        }
        put(r, c, want[c], out);
        c++;
    }
}

} // namespace picture
