// The reader screen and the reader's key loop.
#include "console.h"
#include "content/booklet.h"
#include "keycodes.h"
#include "tract.h"

namespace {

void
frameline(int row, const char *left, const char *right)
{
    gotoxy(7, row);
    cprintf("%s", left);
    for (int i = 0; i < 66; i++)
        putch(0xCD);
    cprintf("%s", right);
}

} // namespace

void
drawframe()
{
    textcolor(11);
    textbackground(4);
    clrscr();
    frameline(3, "\xC9", "\xBB");
    for (int row = 4; row <= 21; row++) {
        gotoxy(7, row);
        putch(0xBA);
        gotoxy(74, row);
        putch(0xBA);
    }
    frameline(22, "\xC8", "\xBC");
    textbackground(7);
    textcolor(0);
    gotoxy(32, 23);
    cprintf("\xDA\xC4\xC4\xC4\xC2\xC4\xC4\xC4\xC2\xC4\xC4\xC4\xC2\xC4\xC4\xC4\xBF");
    gotoxy(32, 24);
    cprintf("\xB3 \x19 \xB3 \x18 \xB3 I \xB3 E \xB3");
    gotoxy(32, 25);
    cprintf("\xC0\xC4\xC4\xC4\xC1\xC4\xC4\xC4\xC1\xC4\xC4\xC4\xC1\xC4\xC4\xC4\xD9");
}

int
tractmain()
{
    consoleexitkeys("Ee");
    tocrow = toccol = 0;
    _setcursortype(0);
    drawframe();
    std::int16_t curpage = 1;
    showpage(0);
    for (;;) {
        int k = getch();
        if (k == 'I' || k == 'i') {
            int r = tocscreen();
            if (r != -1)
                curpage = static_cast<std::int16_t>(r);
            drawframe();
            showpage(curpage - 1);
        } else if (k == 0) {
            int scan = getch();
            if (scan == scanup && curpage > 1)
                showpage(--curpage - 1);
            else if (scan == scandown && curpage < npages)
                showpage(++curpage - 1);
        } else if (k == 'E' || k == 'e') {
            break;
        }
    }
    window(1, 1, 80, 25);
    gotoxy(1, 25);
    _setcursortype(2);
    return 0;
}
