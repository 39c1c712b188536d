// The picture of the terminal: what each of its cells shows and what is known of it.
#include "outputstate.h"

#include "terminfo.h"

#include <algorithm>
#include <cstring>

namespace picture {

outputstate o;

const std::string &
made(std::string &slot, const std::string &cap, int a)
{
    if (slot.empty() && !cap.empty())
        slot = terminfoformat(cap, a);
    return slot;
}

namespace {

// A motion into its slot; one too long for the slot is kept in longmotion instead, until
// the next one.
std::string_view
keepmotion(motion &slot, const std::string &s)
{
    static std::string longmotion;
    if (s.size() > sizeof slot.bytes) {
        longmotion = s;
        return longmotion;
    }
    std::copy(s.begin(), s.end(), slot.bytes);
    slot.size = static_cast<unsigned char>(s.size());
    o.made.any = true;
    return {slot.bytes, slot.size};
}

} // namespace

std::string_view
made(motion &slot, const std::string &cap, int a)
{
    if (slot.size == 0 && !cap.empty())
        return keepmotion(slot, terminfoformat(cap, a));
    return {slot.bytes, slot.size};
}

std::string
cupstring(int r, int c)
{
    if (c != 0 || r < 0 || r >= screenrows)
        return terminfoformat(o.cap.cup, r + o.top, c + o.left);
    motion &slot = o.made.rowstart[r];
    if (slot.size == 0)
        return std::string(keepmotion(slot, terminfoformat(o.cap.cup, r + o.top, o.left)));
    return {slot.bytes, slot.size};
}

void
forgetmade(bool colours)
{
    // Clearing slots that were never used would touch every page of them.
    if (o.made.any)
        std::memset(&o.made, 0, sizeof o.made);
    if (!colours)
        return;
    for (std::string &s : o.setaf)
        s.clear();
    for (std::string &s : o.setab)
        s.clear();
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

} // namespace picture
