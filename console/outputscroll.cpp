// Scrolling: rows that moved on the screen moved on the terminal too, with a scroll region or
// with lines deleted and inserted, where that brings enough cells into place.
#include "outputstate.h"

#include "terminfo.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace picture {

namespace {

constexpr std::uint64_t nohash = 0; // a row with a cell whose look is not known

// Whether the terminal deletes and inserts lines.
bool
linemoves()
{
    return !(o.cap.dl.empty() && o.cap.dl1.empty()) && !(o.cap.il.empty() && o.cap.il1.empty());
}

// Whether scrolls of n rows are possible: a region and a way to scroll it either way, or
// else lines deleted at one end and inserted at the other.
bool
canscroll(bool up)
{
    if (o.cap.csr.empty())
        return linemoves();
    return up ? !(o.cap.ind.empty() && o.cap.indn.empty())
              : !(o.cap.ri.empty() && o.cap.rin.empty());
}

int
matchcount(const shown (*have)[screencols], int top, int bottom)
{
    int n = 0;
    for (int r = top; r <= bottom; r++)
        for (int c = 0; c < screencols; c++)
            n += matches(have[r][c], o.want[r][c]);
    return n;
}

// The picture after rows top..bottom scroll by `by`, the new rows blank in colour fill.
void
shiftcells(shown (*cells)[screencols], int top, int bottom, int by, unsigned char fill)
{
    shown copy[screenrows][screencols];
    std::memcpy(copy, cells, sizeof copy);
    for (int r = top; r <= bottom; r++) {
        int from = r - by;
        for (int c = 0; c < screencols; c++)
            cells[r][c] = from >= top && from <= bottom ? copy[from][c] : shown{' ', fill};
    }
}

// n lines deleted or inserted at the cursor: the one-line form where it will do.
std::string
lines(const std::string &many, const std::string &one, int n)
{
    if ((n > 1 || one.empty()) && !many.empty())
        return terminfoformat(many, n);
    return repeated(one, n);
}

// Rows top..bottom scrolled by n within the scroll region, which becomes theirs.
void
regionscroll(const move &m, int n, bool up, std::string &out)
{
    if (o.regiontop != m.top + o.top || o.regionbottom != m.bottom + o.top) {
        out += terminfoformat(o.cap.csr, m.top + o.top, m.bottom + o.top);
        o.regiontop = m.top + o.top;
        o.regionbottom = m.bottom + o.top;
        o.crow = o.ccol = -1; // setting a region homes the cursor on many terminals
    }
    moveto(up ? m.bottom : m.top, 0, nullptr, out);
    out += up ? lines(o.cap.indn, o.cap.ind, n) : lines(o.cap.rin, o.cap.ri, n);
}

// Rows top..bottom scrolled by n without a scroll region: n lines deleted at the end they
// leave and as many inserted at the other end, so that the rows below come back to their
// place; where the rows reach the terminal's bottom, one of the two does.
void
linescroll(const move &m, int n, bool up, std::string &out)
{
    bool tobottom = m.bottom + o.top == o.rows - 1;
    if (up || !tobottom) {
        moveto(up ? m.top : m.bottom - n + 1, 0, nullptr, out);
        out += lines(o.cap.dl, o.cap.dl1, n);
        o.crow = o.ccol = -1; // some terminals move the cursor to the row's start, some not
    }
    if (!up || !tobottom) {
        moveto(up ? m.bottom - n + 1 : m.top, 0, nullptr, out);
        out += lines(o.cap.il, o.cap.il1, n);
        o.crow = o.ccol = -1;
    }
}

// A row's look, or nohash when a cell of it is not known.
std::uint64_t
rowhash(const shown *row)
{
    std::uint64_t h = 1469598103934665603ull;
    for (int c = 0; c < screencols; c++) {
        if (row[c].attr == unknown)
            return nohash;
        h = (h ^ (row[c].ch | row[c].attr << 8)) * 1099511628211ull;
    }
    return h == nohash ? 1 : h;
}

} // namespace

// The background most cells of rows top..bottom want.
int
commonbackground(int top, int bottom)
{
    int count[8] = {};
    for (int r = top; r <= bottom; r++)
        for (int c = 0; c < screencols; c++)
            count[(o.want[r][c].attr >> 4) & 7]++;
    return static_cast<int>(std::max_element(count, count + 8) - count);
}

void
scroll(const move &m, std::string &out)
{
    bool up = m.by < 0;
    int n = up ? -m.by : m.by;
    if (n > m.bottom - m.top || !canscroll(up))
        return;
    // With background colour erase the new rows take the pen's background, across the
    // terminal's whole width: only in a terminal of the screen's own size is that wanted.
    bool fillknown = o.cap.bce && exactsize() && o.cap.colours >= 8;
    int fillbg = commonbackground(up ? m.bottom - n + 1 : m.top, up ? m.bottom : m.top + n - 1);
    unsigned char fill = fillknown ? static_cast<unsigned char>(fillbg << 4) : unknown;
    shown after[screenrows][screencols];
    std::memcpy(after, o.cells, sizeof after);
    shiftcells(after, m.top, m.bottom, m.by, fill);
    if (matchcount(after, m.top, m.bottom) - matchcount(o.cells, m.top, m.bottom) <
        scrollgain)
        return;
    // Otherwise the new rows are painted whole; in a larger terminal they are to come in the
    // terminal's own colours, also outside the screen, and many a terminal fills them with
    // the pen's colours whatever its description says about background colour erase.
    if (fillknown)
        setpen(fillbg << 4, true, out);
    else if (!exactsize() && !pendefault())
        resetpen(out);
    if (o.cap.csr.empty())
        linescroll(m, n, up, out);
    else
        regionscroll(m, n, up, out);
    std::memcpy(o.cells, after, sizeof after);
}

// When rows of the screen show what other rows of the terminal show (a page turned with an
// overlap), the best such shift is tried as a scroll; scroll() decides whether it pays.
void
findmoves(std::string &out)
{
    std::uint64_t now[screenrows], wanted[screenrows];
    int differ = 0;
    for (int r = 0; r < screenrows; r++) {
        now[r] = rowhash(o.cells[r]);
        wanted[r] = rowhash(o.want[r]);
        differ += now[r] != wanted[r];
    }
    if (differ < 4)
        return;
    move best = {0, 0, 0};
    int bestrows = 0;
    for (int by = -(screenrows - 1); by < screenrows; by++) {
        if (by == 0)
            continue;
        int rows = 0, top = screenrows, bottom = -1;
        for (int r = std::max(0, by); r < screenrows && r - by < screenrows; r++)
            if (wanted[r] != nohash && wanted[r] == now[r - by] && wanted[r] != now[r]) {
                rows++;
                top = std::min(top, std::min(r, r - by));
                bottom = std::max(bottom, std::max(r, r - by));
            }
        if (rows > bestrows) {
            bestrows = rows;
            best = {top, bottom, by};
        }
    }
    if (bestrows > 0)
        scroll(best, out);
}

} // namespace picture
