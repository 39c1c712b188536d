// The small list of editions to read in: this edition and the installed modules.
#include "console.h"
#include "content/keys.h"
#include "content/palette.h"
#include "grids.h"
#include "popup.h"
#include "screens/screens.h"

#include <algorithm>

namespace {

constexpr int listx = 20;
constexpr int listy = 2;
constexpr int listwidth = 44;          // names of up to 40 cells, a blank after them
constexpr int namecells = listwidth - 4;
constexpr int maxshown = screenrows - listy; // rows 2..24, the bottom line on row 25

void
paintrow(const char *const *names, int first, int i, bool lit)
{
    gotoxy(1, 1 + i - first);
    setcolours(lit ? chosencolours : rowcolours);
    cprintf("%-*.*s", namecells, namecells, names[i]);
}

void
paintrows(const char *const *names, int first, int shown, int sel)
{
    for (int i = first; i < first + shown; i++)
        paintrow(names, first, i, i == sel);
}

int
movekey(int count, int sel, int action)
{
    switch (action) {
    case menudown: return std::min(sel + 1, count - 1);
    case menuup: return std::max(sel - 1, 0);
    case menufirst: return 0;
    case menulast: return count - 1;
    default: return sel;
    }
}

} // namespace

// A list longer than the screen shows the rows round the highlight.
int
editionlist(int count, const char *const *names, int current)
{
    if (count <= 0)
        return -1;
    static unsigned char under[listwidth * screenrows * 2];
    int shown = std::min(count, maxshown);
    if (!openlargebox(listx, listy, listwidth, shown + 1, 1, under, listwidth * screenrows))
        return -1;
    int sel = std::clamp(current, 0, count - 1);
    int first = std::clamp(sel - shown + 1, 0, count - shown);
    paintrows(names, first, shown, sel);
    int action;
    do {
        action = keyaction(editionkeys, nextkey());
        if (action == menuhelp)
            keyhelp(editionkeys);
        int row = mouserow() - listy, col = mousecol();
        bool clicked = action == menuclick && row >= 0 && row < shown && col > listx &&
                       col < listx + listwidth - 1;
        if (clicked) // a click on an edition chooses it; elsewhere it does nothing
            action = menuchoose;
        int next = clicked ? first + row : movekey(count, sel, action);
        if (next == sel)
            continue;
        if (next < first || next >= first + shown) {
            first = std::clamp(next < first ? next : next - shown + 1, 0, count - shown);
            paintrows(names, first, shown, next);
        } else {
            paintrow(names, first, sel, false);
            paintrow(names, first, next, true);
        }
        sel = next;
    } while (action != menuleave && action != menuchoose);
    closebox(listx, listy, listwidth, shown + 1);
    return action == menuleave ? -1 : sel;
}
