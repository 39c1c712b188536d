// The three information pages.
#include "console.h"
#include "content/keys.h"
#include "content/texts.h"
#include "popup.h"
#include "screens/screens.h"

namespace {

void
showpage(int p)
{
    // Row 1 holds the status line, so a page starts on row 2.
    gotoxy(1, 2);
    cprintf("%s", infopage[p]);
}

} // namespace

void
showinfo()
{
    redraw();
    statusline(infostatus);
    int p = 0;
    showpage(p);
    for (int action; (action = keyaction(infokeys, nextkey())) != infoleave;) {
        if (action == infohelp)
            keyhelp(infokeys);
        if (action != infonext && action != infoprevious)
            continue;
        // At either end p stays put and the same page is drawn again.
        if (action == infonext && p < ninfopages - 1)
            p++;
        else if (action == infoprevious && p > 0)
            p--;
        // This wipes row 1 too, so the status line must be drawn before the page.
        clrscr();
        statusline(infostatus);
        showpage(p);
    }
    redraw();
    // The pane returns at the top line it had.
    fillpane(linepos[0]);
}
