// Cursor motion: the shortest of the terminal's ways to put the cursor where the next cell goes.
#include "outputstate.h"

namespace picture {

namespace {

// Whether line feeds from the cursor's row down to row `to` stay clear of the scroll region's
// bottom, where a line feed would scroll.
bool
feedsafe(int to)
{
    if (o.regiontop < 0)
        return false;
    return !(o.crow + o.top <= o.regionbottom && to + o.top > o.regionbottom);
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

} // namespace

std::string
repeated(const std::string &s, int n)
{
    std::string r;
    for (int i = 0; i < n; i++)
        r += s;
    return r;
}

void
moveto(int r, int c, const cell *want, std::string &out)
{
    if (r == o.crow && c == o.ccol)
        return;
    std::string best = cupstring(r, c);
    auto consider = [&best](std::string_view s) {
        if (!s.empty() && s.size() < best.size())
            best = s;
    };
    if (o.crow >= 0) {
        int dr = r - o.crow, dc = c - o.ccol;
        if (dr == 0) {
            consider(made(o.made.hpa[c], o.cap.hpa, c + o.left));
            if (dc > 0)
                consider(made(o.made.cuf[dc], o.cap.cuf, dc));
            if (dc < 0)
                consider(made(o.made.cub[-dc], o.cap.cub, -dc));
            if (dc < 0 && -dc <= longestmotion)
                consider(repeated(o.cap.cub1, -dc));
            if (c == 0 && o.left == 0)
                consider(o.cap.cr);
            if (dc > 0 && want)
                consider(overwrite(want, c, best.size()));
        } else {
            if (dc == 0)
                consider(made(o.made.vpa[r], o.cap.vpa, r + o.top));
            if (dr > 0 && dr <= longestmotion && feedsafe(r) && !o.cap.cud1.empty()) {
                std::string down = repeated(o.cap.cud1, dr);
                if (dc == 0)
                    consider(down);
                if (c == 0 && o.left == 0 && !o.cap.cr.empty())
                    consider(o.cap.cr + down);
                if (!o.cap.hpa.empty())
                    consider(down.append(made(o.made.hpa[c], o.cap.hpa, c + o.left)));
            }
        }
    }
    out += best;
    o.crow = r;
    o.ccol = c;
}

} // namespace picture
