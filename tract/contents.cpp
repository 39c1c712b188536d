// The contents screen: two framed columns of chapters with a highlight bar.
#include "console.h"
#include "content/booklet.h"
#include "content/keys.h"
#include "content/palette.h"
#include "content/texts.h"
#include "popup.h"
#include "tract.h"

#include <initializer_list>

// Draws the contents screen and runs its key loop, handing back the chosen chapter's page or -1.
// The bar's position lives in tocrow and toccol, which marking, moving and choosing all use;
// tocscreen does not reset them, so the bar opens wherever they were last set. Each key goes
// through the same round: unmark the cell, move, mark again.
std::int16_t tocrow = 0;
std::int16_t toccol = 0;

namespace {

constexpr int lastrow = tocrows - 1;

// Where an entry's cell starts on screen, and the width of its title field.
int
entrycol(int col)
{
    return col == 0 ? 5 : 42;
}

int
titlewidth(int col)
{
    return col == 0 ? 26 : 27;
}

const tocentry &
selected()
{
    return toc[tocrow][toccol];
}

void
doubleframe(int row, const char *left, const char *tee, const char *right)
{
    gotoxy(3, row);
    cprintf("%s", left);
    for (int i = 0; i < 74; i++)
        putch(0xCD);
    cprintf("%s", right);
    gotoxy(40, row);
    cprintf("%s", tee);
}

void
paintframe()
{
    window(1, 1, 80, 25);
    setcolours(contentsframecolours);
    clrscr();
    doubleframe(2, "\xC9", "\xCB", "\xBB");
    for (int row = 3; row <= 21; row++)
        for (int col : {3, 40, 78}) {
            gotoxy(col, row);
            putch(0xBA);
        }
    doubleframe(22, "\xC8", "\xCA", "\xBC");
    gotoxy(13, 2);
    cprintf("%s", contentsheading);
}

void
paintentries()
{
    textbackground(entrybackground);
    window(5, 3, 38, 21);
    clrscr();
    window(42, 3, 76, 21);
    clrscr();
    window(1, 1, 80, 25);
    for (int r = 0; r < tocrows; r++)
        for (int c = 0; c < 2; c++) {
            gotoxy(entrycol(c), r + 3);
            textcolor(entrypagecolour);
            cprintf("%3d", toc[r][c].page);
            gotoxy(c == 0 ? 12 : 49, r + 3);
            textcolor(entrytitlecolour);
            cprintf("%s", toc[r][c].title);
        }
}

void
paintlegend()
{
    setcolours(legendcolours);
    for (int i = 0; i < 3; i++) {
        gotoxy(24, 23 + i);
        cprintf("%s", contentslegend[i]);
    }
}

// Up and down walk all entries as one ring in reading order.
void
step(int delta)
{
    int row = tocrow + delta;
    // Leaving a column at either end lands in the other one: down from left row 18 gives 19, so
    // row 0 on the right; up from left row 0 gives row 18 on the right. This works for steps of
    // one only.
    if (row < 0 || row > lastrow) {
        row = row < 0 ? lastrow : 0;
        toccol = static_cast<std::int16_t>(1 - toccol);
    }
    tocrow = static_cast<std::int16_t>(row);
}

// A click on an entry selects it: a row of the panes, in the left pane's columns or the
// right's (the bar's column and the black one after it). False for a click elsewhere.
bool
selectclicked(int col, int row)
{
    if (row < 3 || row > 21)
        return false;
    if (col >= 5 && col <= 38)
        toccol = 0;
    else if (col >= 42 && col <= 76)
        toccol = 1;
    else
        return false;
    tocrow = static_cast<std::int16_t>(row - 3);
    return true;
}

} // namespace

void
tocreset()
{
    tocrow = toccol = 0;
}

void
tocmark()
{
    setcolours(entrybarcolours);
    gotoxy(entrycol(toccol), tocrow + 3);
    cprintf("%3d    %-*s", selected().page, titlewidth(toccol), selected().title);
}

void
tocunmark()
{
    textbackground(entrybackground);
    textcolor(entrypagecolour);
    gotoxy(entrycol(toccol), tocrow + 3);
    cprintf("%3d    ", selected().page);
    textcolor(entrytitlecolour);
    gotoxy(entrycol(toccol) + 7, tocrow + 3);
    cprintf("%-*s", titlewidth(toccol), selected().title);
}

int
tocscreen()
{
    paintframe();
    paintentries();
    paintlegend();
    tocmark();
    for (;;) {
        int action = keyaction(contentskeys, nextkey());
        tocunmark();
        switch (action) {
        case contentshelp: keyhelp(contentskeys); break;
        case entryup: step(-1); break;
        case entrydown: step(1); break;
        case rightcolumn: toccol = 1; break;
        case leftcolumn: toccol = 0; break;
        case openclicked:
            if (selectclicked(mousecol(), mouserow()))
                action = openentry; // opens it as Enter on it does; elsewhere nothing
            break;
        default: break;
        }
        tocmark();
        if (action == openentry)
            return selected().page;
        if (action == leavecontents)
            return -1;
    }
}
