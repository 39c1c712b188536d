// The terminal's output: the picture of what the terminal shows and the bytes that change it.
#include "output.h"

#include "charset.h"
#include "terminfo.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace {

constexpr unsigned char unknown = 0xFF; // the look of a terminal cell that is not known
constexpr int nopen = -2;               // a pen colour that is not known
constexpr int defaultcolour = -1;       // the terminal's own default colour
constexpr int maxmoves = 16;
constexpr int scrollgain = 24;          // cells a scroll must bring into place to be worth it
constexpr int longestmotion = 4;        // repeated one-step motions tried at most

// The ANSI colour number of a PC colour's low three bits.
constexpr int ansicolour[8] = {0, 4, 2, 6, 1, 5, 3, 7};
// The usual RGB values of the sixteen PC colours, for terminals that take direct colours.
constexpr int pcrgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                           0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                           0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
constexpr int directcolours = 0x1000000; // the colour count of a terminal that takes RGB

// The character set the terminal is in: its normal one, its line-drawing one, or not known.
constexpr int normalset = 0;
constexpr int lineset = 1;
constexpr int unknownset = -1;

struct capabilities {
    std::string cup, hpa, vpa, cuf, cub, cub1, cud1, cr, csr, ind, indn, ri, rin;
    std::string il, il1, dl, dl1, ich, ich1;
    std::string el, ech, clear, setaf, setab, op, sgr0, bold, rev, civis, cnorm, bel;
    std::string boldoff, revoff; // empty where only sgr0 ends the attribute
    std::string smacs, rmacs, enacs, acsc;
    bool bce, am, xenl;
    bool rgb; // setaf and setab take RGB values
    int colours;
};

// What the terminal shows in one cell: the byte whose glyph was sent and the colour byte it
// was sent with (for a blank only its background counts), or unknown.
struct shown {
    unsigned char ch;
    unsigned char attr;
};

// Rows top..bottom (0-based) moved by `by`. A scroll moves the rows across the terminal's
// whole width; cells beside the moved columns that differ afterwards are sent as cells.
struct move {
    int top, bottom, by;
};

// Capability strings with their parameters filled in, made once each: motions and colours
// are asked for again and again. An empty slot is not made yet.
struct formatted {
    std::string cup[screenrows][screencols];
    std::string hpa[screencols], vpa[screenrows], cuf[screencols], cub[screencols];
    std::string ech[screencols + 1];
    std::string setaf[16], setab[8]; // by PC colour
};

struct outputstate {
    capabilities cap;
    formatted made;
    int rows, cols;                     // the terminal's size
    shown cells[screenrows][screencols];
    shown want[screenrows][screencols]; // the look of the screen the update sends
    bool repaint;                       // clear the terminal before the next update
    int crow, ccol;                     // the terminal's cursor, 0-based; crow < 0 unknown
    int fg, bg;                         // the pen's colours, nopen when not known
    bool bold, rev;                     // the pen's attributes
    int regiontop, regionbottom;        // the scroll region; regiontop < 0 unknown
    int visible;                        // cursor visibility last sent, -1 unknown
    move moves[maxmoves];               // row moves since the last update
    int nmoves;
    unsigned char visualof[256];        // visual() of every colour byte, made at setup
    glyphtable glyphs;                  // the bytes that show each code page 437 byte
    bool usesacs;                       // some glyph is sent in the line-drawing set
    int acs;                            // the character set the terminal is in
};

outputstate o;

const std::string &
made(std::string &slot, const std::string &cap, int a)
{
    if (slot.empty() && !cap.empty())
        slot = terminfoformat(cap, a);
    return slot;
}

const std::string &
cupstring(int r, int c)
{
    std::string &slot = o.made.cup[r][c];
    if (slot.empty())
        slot = terminfoformat(o.cap.cup, r, c);
    return slot;
}

bool
isblank(unsigned char ch)
{
    return ch == ' ' || ch == 0x00 || ch == 0xFF;
}

// The colour byte as this terminal can show it: without colours only "on a background" or not.
int
visual(int attr)
{
    if (o.cap.colours < 8)
        return (attr & 0x70) ? 0x70 : 0x07;
    return attr & 0x7F;
}

// A cell as this terminal shows it: a blank as a space with its background alone.
shown
look(cell c)
{
    unsigned char v = o.visualof[c.attr];
    if (isblank(c.ch))
        return {' ', static_cast<unsigned char>(v & 0x70)};
    return {c.ch, v};
}

// Whether a terminal cell shows the look wanted; both are looks, so one compare does.
bool
matches(shown have, shown want)
{
    return have.ch == want.ch && have.attr == want.attr;
}

void
forgetcells()
{
    for (auto &row : o.cells)
        for (auto &c : row)
            c = {' ', unknown};
}

// The set after a string that may change it (sgr0, enacs): one that holds rmacs ends the
// line-drawing set; no such string starts it, but many a terminal's sgr0 leaves it on.
void
charsetafter(const std::string &s)
{
    if (o.acs == normalset)
        return;
    bool ends = !o.cap.rmacs.empty() && s.find(o.cap.rmacs) != std::string::npos;
    o.acs = ends ? normalset : unknownset;
}

void
normalcharset(std::string &out)
{
    if (o.acs != normalset && o.usesacs) {
        out += o.cap.rmacs;
        o.acs = normalset;
    }
}

// The terminal may have been written by others: where the line-drawing set is used at all,
// its character set is not known.
void
forgetcharset()
{
    o.acs = o.usesacs ? unknownset : normalset;
}

void
forgetall()
{
    forgetcells();
    o.repaint = true;
    o.crow = o.ccol = -1;
    o.fg = o.bg = nopen;
    o.bold = o.rev = false;
    o.regiontop = o.regionbottom = -1;
    o.visible = -1;
    o.nmoves = 0;
}

bool
exactsize()
{
    return o.rows == screenrows && o.cols == screencols;
}

// ---- the pen ----

void
resetpen(std::string &out)
{
    out += o.cap.sgr0;
    charsetafter(o.cap.sgr0);
    o.fg = o.bg = defaultcolour;
    o.bold = o.rev = false;
}

// The parameter of setaf or setab for a PC colour (0..15; 0..7 where bright is bold).
int
colourparameter(int pc)
{
    if (o.cap.rgb)
        return pcrgb[pc];
    return ansicolour[pc & 7] + (pc & 8);
}

bool
pendefault()
{
    return o.fg == defaultcolour && o.bg == defaultcolour && !o.bold && !o.rev;
}

// The pen for a cell of colour attr; a blank needs only its background.
void
setpen(int attr, bool blank, std::string &out)
{
    int v = visual(attr), fg = v & 0x0F, bg = v >> 4;
    if (o.cap.colours < 8) {
        bool rev = bg != 0;
        if (o.rev && !rev && !o.cap.revoff.empty()) {
            out += o.cap.revoff;
            o.rev = false;
        }
        if (o.fg == nopen || (o.rev && !rev))
            resetpen(out);
        if (rev && !o.rev) {
            out += o.cap.rev;
            o.rev = true;
        }
        return;
    }
    bool sixteen = o.cap.colours >= 16;
    // Eight colours show the bright ones as bold, and only sgr0 takes bold away again.
    bool bold = !sixteen && (fg & 8);
    if (!blank && o.bold && !bold && !o.cap.boldoff.empty()) {
        out += o.cap.boldoff;
        o.bold = false;
    }
    if (o.fg == nopen || o.bg == nopen || (!blank && o.bold && !bold))
        resetpen(out);
    if (!blank && bold && !o.bold) {
        out += o.cap.bold;
        o.bold = true;
    }
    if (bg != o.bg) {
        out += made(o.made.setab[bg], o.cap.setab, colourparameter(bg));
        o.bg = bg;
    }
    int pc = sixteen ? fg : fg & 7;
    if (!blank && fg != o.fg) {
        out += made(o.made.setaf[pc], o.cap.setaf, colourparameter(pc));
        o.fg = fg;
    }
}

// Whether a cell of colour attr comes out right with the pen as it is.
bool
penfits(int attr, bool blank, unsigned char ch)
{
    if (o.fg == nopen || o.bg == nopen || (!blank && o.acs != o.glyphs.linedrawn[ch]))
        return false;
    int v = visual(attr), fg = v & 0x0F, bg = v >> 4;
    if (o.cap.colours < 8)
        return o.rev == (bg != 0);
    if (bg != o.bg)
        return false;
    if (blank)
        return true;
    bool bold = o.cap.colours < 16 && (fg & 8);
    return fg == o.fg && bold == o.bold;
}

// ---- cursor motion ----

std::string
repeated(const std::string &s, int n)
{
    std::string r;
    for (int i = 0; i < n; i++)
        r += s;
    return r;
}

// Whether line feeds from the cursor's row down to row `to` stay clear of the scroll region's
// bottom, where a line feed would scroll.
bool
feedsafe(int to)
{
    if (o.regiontop < 0)
        return false;
    return !(o.crow <= o.regionbottom && to > o.regionbottom);
}

// The cells between the cursor and column c of its row written again, when they already show
// what they should and the pen fits them all; empty when that is not possible.
std::string
overwrite(const cell *want, int c, size_t limit)
{
    std::string s;
    for (int k = o.ccol; k < c; k++) {
        const shown &h = o.cells[o.crow][k];
        if (!matches(h, o.want[o.crow][k]) ||
            !penfits(want[k].attr, isblank(want[k].ch), want[k].ch))
            return "";
        s += o.glyphs.glyph[isblank(want[k].ch) ? ' ' : want[k].ch];
        if (s.size() >= limit)
            return "";
    }
    return s;
}

void
moveto(int r, int c, const cell *want, std::string &out)
{
    if (r == o.crow && c == o.ccol)
        return;
    std::string best = cupstring(r, c);
    auto consider = [&best](const std::string &s) {
        if (!s.empty() && s.size() < best.size())
            best = s;
    };
    if (o.crow >= 0) {
        int dr = r - o.crow, dc = c - o.ccol;
        if (dr == 0) {
            consider(made(o.made.hpa[c], o.cap.hpa, c));
            if (dc > 0)
                consider(made(o.made.cuf[dc], o.cap.cuf, dc));
            if (dc < 0)
                consider(made(o.made.cub[-dc], o.cap.cub, -dc));
            if (dc < 0 && -dc <= longestmotion)
                consider(repeated(o.cap.cub1, -dc));
            if (c == 0)
                consider(o.cap.cr);
            if (dc > 0 && want)
                consider(overwrite(want, c, best.size()));
        } else {
            if (dc == 0)
                consider(made(o.made.vpa[r], o.cap.vpa, r));
            if (dr > 0 && dr <= longestmotion && feedsafe(r) && !o.cap.cud1.empty()) {
                std::string down = repeated(o.cap.cud1, dr);
                if (dc == 0)
                    consider(down);
                if (c == 0 && !o.cap.cr.empty())
                    consider(o.cap.cr + down);
                if (!o.cap.hpa.empty())
                    consider(down + made(o.made.hpa[c], o.cap.hpa, c));
            }
        }
    }
    out += best;
    o.crow = r;
    o.ccol = c;
}

// ---- cells ----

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
    if (++o.ccol >= o.cols)
        o.crow = o.ccol = -1; // at the right margin the cursor's place depends on the terminal
}

// Whether writing row r, column c scrolls the terminal at once: the last column of the
// scroll region's bottom row, on a terminal with auto margins but without the delayed wrap.
bool
scrollsonwrite(int r, int c)
{
    return c == o.cols - 1 && o.cap.am && !o.cap.xenl &&
           (r == o.rows - 1 || r == o.regionbottom);
}

// The whole terminal as the scroll region again.
void
fullregion(std::string &out)
{
    out += terminfoformat(o.cap.csr, 0, o.rows - 1);
    o.regiontop = 0;
    o.regionbottom = o.rows - 1;
    o.crow = o.ccol = -1; // setting a region homes the cursor on many terminals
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
        if (scrollsonwrite(r, c) && r != o.rows - 1)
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

// ---- scrolling ----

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
    if (o.regiontop != m.top || o.regionbottom != m.bottom) {
        out += terminfoformat(o.cap.csr, m.top, m.bottom);
        o.regiontop = m.top;
        o.regionbottom = m.bottom;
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
    bool tobottom = m.bottom == o.rows - 1;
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

// ---- rows that moved without a word ----

constexpr std::uint64_t nohash = 0; // a row with a cell whose look is not known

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

// ---- the whole terminal ----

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
    o.crow = o.ccol = 0;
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
    capabilities &k = o.cap;
    struct named {
        std::string *cap;
        const char *name;
    };
    const named strings[] = {
        {&k.cup, "cup"},     {&k.hpa, "hpa"},     {&k.vpa, "vpa"},   {&k.cuf, "cuf"},
        {&k.cub, "cub"},     {&k.cub1, "cub1"},   {&k.cud1, "cud1"}, {&k.cr, "cr"},
        {&k.csr, "csr"},     {&k.ind, "ind"},     {&k.indn, "indn"}, {&k.ri, "ri"},
        {&k.rin, "rin"},     {&k.el, "el"},       {&k.ech, "ech"},   {&k.clear, "clear"},
        {&k.il, "il"},       {&k.il1, "il1"},     {&k.dl, "dl"},     {&k.dl1, "dl1"},
        {&k.ich, "ich"},     {&k.ich1, "ich1"},
        {&k.setaf, "setaf"}, {&k.setab, "setab"}, {&k.op, "op"},     {&k.sgr0, "sgr0"},
        {&k.bold, "bold"},   {&k.rev, "rev"},     {&k.civis, "civis"}, {&k.cnorm, "cnorm"},
        {&k.bel, "bel"},     {&k.smacs, "smacs"}, {&k.rmacs, "rmacs"}, {&k.enacs, "enacs"},
        {&k.acsc, "acsc"},
    };
    for (const named &s : strings)
        *s.cap = terminfostring(s.name);
    k.bce = terminfoflag("bce");
    k.am = terminfoflag("am");
    k.xenl = terminfoflag("xenl");
    k.colours = k.setaf.empty() || k.setab.empty() ? 0 : terminfonumber("colors");
    k.rgb = k.colours >= directcolours;
    // The xterm types are also claimed by emulators (xterm.js, VS Code's terminal) that fill
    // the rows a multi-row scroll down brings in with the default colour, not the pen's: they
    // scroll down by repeated ri, which all keep the background.
    if (terminfoname().rfind("xterm", 0) == 0 && !k.ri.empty())
        k.rin.clear();
    for (int a = 0; a < 256; a++)
        o.visualof[a] = static_cast<unsigned char>(visual(a));
    // terminfo has no string that ends bold or inverse alone, only sgr0, which takes the
    // colours with it. Where bold and inverse are the ECMA-48 ones, so are their ends: SGR 22
    // and 27 then save sending both colours again after every bright foreground.
    k.boldoff = k.bold == "\033[1m" ? "\033[22m" : "";
    k.revoff = k.rev == "\033[7m" ? "\033[27m" : "";
    outputcharset("UTF-8");
    o.made = {};
    outputresize(rows, cols);
}

void
outputresize(int rows, int cols)
{
    o.rows = rows;
    o.cols = cols;
    forgetall();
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
           terminfoformat(o.cap.cup, screenrows - 1, 0) + o.cap.cr;
}

std::string
outputbell()
{
    return o.cap.bel;
}
