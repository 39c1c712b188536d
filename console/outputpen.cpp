// The pen: the colours and attributes the next glyph is sent in, set with the fewest bytes.
#include "outputstate.h"

#include "charset.h"

namespace picture {

namespace {

// The parameter of setaf or setab for a PC colour (0..15; 0..7 where bright is bold).
int
colourparameter(int pc)
{
    if (o.cap.rgb)
        return pcrgb[pc];
    return ansicolour[pc & 7] + (pc & 8);
}

} // namespace

void
resetpen(std::string &out)
{
    out += o.cap.sgr0;
    charsetafter(o.cap.sgr0);
    o.fg = o.bg = defaultcolour;
    o.bold = o.rev = false;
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
        out += made(o.setab[bg], o.cap.setab, colourparameter(bg));
        o.bg = bg;
    }
    int pc = sixteen ? fg : fg & 7;
    if (!blank && fg != o.fg) {
        out += made(o.setaf[pc], o.cap.setaf, colourparameter(pc));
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

} // namespace picture
