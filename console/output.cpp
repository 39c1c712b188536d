// The terminal's output: its operations, over the picture of what the terminal shows and the
// bytes that change it (the pen, cursor motion, cells and scrolling, each in a file of its own).
#include "output.h"

#include "charset.h"
#include "outputstate.h"
#include "terminfo.h"

#include <algorithm>
#include <iterator>

using namespace picture;

namespace {

void
clearall(bool paint, std::string &out)
{
    resetpen(out);
    out += o.cap.enacs;
    charsetafter(o.cap.enacs);
    fullregion(out);
    if (o.cap.csr.empty())
        o.regiontop = -1;
    forgetcells();
    // In a terminal of the screen's size, a clear in the commonest background already paints
    // most cells; in a larger one the clear keeps the terminal's own colours.
    if (o.cap.bce && exactsize() && o.cap.colours >= 8 && paint) {
        int bg = commonbackground(0, screenrows - 1);
        setpen(bg << 4, true, out);
        for (auto &row : o.cells)
            for (auto &c : row)
                c = {' ', static_cast<unsigned char>(bg << 4)};
    }
    out += o.cap.clear;
    o.crow = o.ccol = o.top == 0 && o.left == 0 ? 0 : -1; // home is the terminal's corner
    o.repaint = false;
}

void
showcursor(bool visible, std::string &out)
{
    int v = visible ? 1 : 0;
    if (v != o.visible) {
        out += visible ? o.cap.cnorm : o.cap.civis;
        o.visible = v;
    }
}

} // namespace

void
outputcharset(const char *codeset)
{
    bool acs = !o.cap.smacs.empty() && !o.cap.rmacs.empty();
    makeglyphs(codeset, acs ? o.cap.acsc : "", o.glyphs);
    o.usesacs = false;
    for (bool line : o.glyphs.linedrawn)
        o.usesacs = o.usesacs || line;
    forgetcharset();
}

void
textglyphs(const char *codeset, std::string glyph[256])
{
    glyphtable t;
    makeglyphs(codeset, "", t); // text has no line-drawing set
    std::copy(std::begin(t.glyph), std::end(t.glyph), glyph);
}

void
outputsetup(int rows, int cols)
{
    loadcapabilities();
    for (int a = 0; a < 256; a++)
        o.visualof[a] = static_cast<unsigned char>(visual(a));
    outputcharset("UTF-8");
    forgetmade(true);
    outputresize(rows, cols);
}

void
outputresize(int rows, int cols)
{
    o.rows = rows;
    o.cols = cols;
    bool room = rows >= screenrows && cols >= screencols;
    int top = o.centred && room ? (rows - screenrows) / 2 : 0;
    int left = o.centred && room ? (cols - screencols) / 2 : 0;
    if (top != o.top || left != o.left) {
        o.top = top;
        o.left = left;
        forgetmade(false); // the motions made for the old place
    }
    forgetall();
}

void
outputplace(bool centred)
{
    o.centred = centred;
}

int
outputtop()
{
    return o.top;
}

int
outputleft()
{
    return o.left;
}

void
outputforget()
{
    forgetall();
    forgetcharset();
}

void
outputmoved(int, int top, int, int bottom, int by)
{
    if (o.nmoves == maxmoves) {
        // More moves than are kept between two updates: all are dropped, and the update looks
        // for rows that moved by itself, from the moves that come after this one or else by
        // comparing rows.
        o.nmoves = 0;
        return;
    }
    o.moves[o.nmoves++] = {top - 1, bottom - 1, by};
}

void
outputupdate(const cell (*cells)[screencols], int col, int row, bool visible, std::string &out)
{
    for (int r = 0; r < screenrows; r++)
        for (int c = 0; c < screencols; c++)
            o.want[r][c] = look(cells[r][c]);
    bool cleared = o.repaint;
    if (cleared)
        clearall(true, out);
    // After a clear nothing on the terminal is worth moving; the moves told are tried first,
    // and rows are compared only when none was told.
    for (int i = 0; i < o.nmoves && !cleared; i++)
        scroll(o.moves[i], out);
    if (o.nmoves == 0 && !cleared)
        findmoves(out);
    o.nmoves = 0;
    for (int r = 0; r < screenrows; r++)
        paintrow(cells[r], r, out);
    if (visible)
        moveto(row - 1, col - 1, cells[row - 1], out);
    showcursor(visible, out);
}

void
outputnotice(const char *const *lines, int count, std::string &out)
{
    clearall(false, out);
    normalcharset(out);
    for (int i = 0; i < count && i < o.rows; i++) {
        out += cupstring(i, 0);
        out += lines[i];
    }
    showcursor(false, out);
    forgetall();
    o.visible = 0;
}

void
outputfinish(int col, int row, bool visible, bool lineend, std::string &out)
{
    resetpen(out);
    normalcharset(out);
    if (o.regiontop != 0 || o.regionbottom != o.rows - 1)
        out += terminfoformat(o.cap.csr, 0, o.rows - 1);
    out += cupstring(std::min(row, o.rows) - 1, std::min(col, o.cols) - 1);
    // One line end, as after a program on the PC: the shell's prompt comes on a row of its
    // own, and the rest of the last screen stays.
    if (lineend)
        out += o.cap.ind.empty() ? "\n" : o.cap.ind;
    if (lineend && o.left > 0)
        out += o.cap.cr; // the prompt at the terminal's left edge, not the screen's
    out += visible ? o.cap.cnorm : o.cap.civis;
    forgetall();
}

std::string
outputrestore()
{
    // The set is not known when a signal comes: where sgr0 does not end the line-drawing set,
    // rmacs does.
    std::string charset;
    if (o.usesacs && o.cap.sgr0.find(o.cap.rmacs) == std::string::npos)
        charset = o.cap.rmacs;
    return o.cap.sgr0 + charset + terminfoformat(o.cap.csr, 0, o.rows - 1) + o.cap.cnorm +
           terminfoformat(o.cap.cup, screenrows - 1 + o.top, o.left) + o.cap.cr;
}

std::string
outputbell()
{
    return o.cap.bel;
}
