// The list of hits: a row for each hit with its reference and an excerpt of the verse, in which
// the found words are lit.
#include "console.h"
#include "content/keys.h"
#include "content/palette.h"
#include "content/searchtexts.h"
#include "edition.h"
#include "hitrows.h"
#include "popup.h"
#include "screens/screens.h"
#include "search/search.h"

#include <cstdio>
#include <string>

namespace {

// The list hangs from the status line across the whole screen: a row that names the query and
// the number of hits, then a row per hit, the bottom frame on row 24 at most (a cell in the
// screen's last one could scroll it).
constexpr int listx = 1, listy = 2, listwidth = 80;
constexpr int listrows = 21;           // hits shown at a time
constexpr int plain = rowcolours;
constexpr hitcolours listcolours = {plain, chosencolours, hitfoundcolours, hitfoundchosen};

unsigned char saved[listwidth * (listrows + 2) * 2]; // the cells under the list

// The hits the list shows: all of them, or those of one book (hits are in book order, so a
// book's hits stand together).
struct hitrange {
    int from, to;
    bool narrowed;
};

hitrange
bookrange(std::int16_t b)
{
    hitrange r = {0, 0, true};
    while (r.from < nhits && hits[r.from].book != b)
        r.from++;
    r.to = r.from;
    while (r.to < nhits && hits[r.to].book == b)
        r.to++;
    return r;
}

// The header: how many hits, in which book when the list is narrowed, for which query, and
// whether the search found words of capitals in any case or stopped at its room.
void
drawheader(const char *typed, const hitrange &r, int selected)
{
    char text[2 * listwidth];
    char where[24];
    int count = r.to - r.from;
    std::snprintf(where, sizeof where, hitposition, selected - r.from + 1, count);
    const char *name = editionname(hits[r.from].book);
    if (r.narrowed && count == 1)
        std::snprintf(text, sizeof text, oneinbookheader, name, typed);
    else if (r.narrowed)
        std::snprintf(text, sizeof text, inbookheader, count, name, typed);
    else if (morehits)
        std::snprintf(text, sizeof text, toomanyheader, maxhits, typed);
    else if (count == 1)
        std::snprintf(text, sizeof text, onehitheader, typed);
    else
        std::snprintf(text, sizeof text, hitsheader, count, typed);
    hitheader(text, anycase ? anycasenote : nullptr, where, listwidth, listcolours);
}

void
drawhit(int row, int i, bool isselected)
{
    std::string ref;
    placeof(hits[i], ref);
    hitrow(row, ref.c_str(), hitexcerptof(i), isselected, listcolours);
}

void
drawrows(const char *typed, const hitrange &r, int first, int shown, int selected)
{
    drawheader(typed, r, selected);
    for (int row = 0; row < shown; row++) {
        if (first + row < r.to) {
            drawhit(row + 2, first + row, first + row == selected);
            continue;
        }
        gotoxy(1, row + 2); // a narrowed list has rows to spare
        setcolours(plain);
        clreol();
    }
}

// A book's letter (P L J H R, the same books in a module): the list narrowed to its hits while
// it is narrowed, else the book's first hit chosen. False when the book has none.
bool
gotobook(int key, hitrange &r, int &selected)
{
    std::int16_t b = letterbook(static_cast<unsigned char>(key));
    hitrange in = b >= 0 ? bookrange(b) : hitrange{0, 0, false};
    if (in.from == in.to)
        return false;
    selected = in.from;
    if (r.narrowed)
        r = in;
    return true;
}

} // namespace

int
pickhit(const char *typed)
{
    int shown = nhits < listrows ? nhits : listrows;
    int height = shown + 2;
    if (!openlargebox(listx, listy, listwidth, height, 1, saved, listwidth * (listrows + 2)))
        return -1;
    hitrange r = {0, nhits, false};
    int selected = hitat >= 0 && hitat < nhits ? hitat : 0, first = 0, action;
    for (;;) {
        int rows = r.to - r.from < shown ? r.to - r.from : shown;
        first = first < r.from ? r.from : first > r.to - rows ? r.to - rows : first;
        if (selected < first)
            first = selected;
        else if (selected >= first + rows)
            first = selected - rows + 1;
        drawrows(typed, r, first, shown, selected);
        gotoxy(1, 1);
        int key = nextkey();
        action = keyaction(hitkeys, key);
        if (action == hitclick) { // a hit's row opens it; beside the box, back as with Esc
            int row = mouserow() - (listy + 1);
            if (mouserow() < listy || mouserow() >= listy + height)
                action = hitleave;
            else if (row >= 0 && row < rows && first + row < r.to)
                action = hitopen, selected = first + row;
        }
        if (action == hitleave || action == hitopen)
            break;
        int last = r.to - 1;
        switch (action) {
        case hithelp: keyhelp(hitkeys); break;
        case hitbook: gotobook(key, r, selected); break;
        case hitnarrow:
            r = r.narrowed ? hitrange{0, nhits, false} : bookrange(hits[selected].book);
            break;
        case hitdown: selected += selected < last ? 1 : 0; break;
        case hitup: selected -= selected > r.from ? 1 : 0; break;
        case hitpgdn: selected = selected + rows < last ? selected + rows : last; break;
        case hitpgup: selected = selected - rows > r.from ? selected - rows : r.from; break;
        case hitfirst: selected = r.from; break;
        case hitlast: selected = last; break;
        default: break;
        }
    }
    closebox(listx, listy, listwidth, height);
    return action == hitopen ? selected : -1;
}
