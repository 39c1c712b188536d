// The three information pages.
#include "bible.h"
#include "console.h"
#include "content/texts.h"
#include "keycodes.h"

namespace {

void
showpage(int p)
{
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
    for (int k; (k = getch()) != keyesc && k != 'V' && k != 'v';) {
        if (k == '?')
            infokeyhelp();
        if (k != 0)
            continue;
        int scan = getch();
        if (scan == scanf1)
            infokeyhelp();
        if (scan != scanpgdn && scan != scanpgup)
            continue;
        if (scan == scanpgdn && p < ninfopages - 1)
            p++;
        else if (scan == scanpgup && p > 0)
            p--;
        clrscr();
        statusline(infostatus);
        showpage(p);
    }
    redraw();
    fillpane(linepos[0]);
}
