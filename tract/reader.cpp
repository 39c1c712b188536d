// The reader screen and the reader's key loop.
#include "console.h"
#include "content/booklet.h"
#include "content/keys.h"
#include "content/palette.h"
#include "content/texts.h"
#include "keep.h"
#include "popup.h"
#include "saving.h"
#include "tract.h"

#include <cstdio>

namespace {

// The corners land in columns 7 and 74 with 66 cells between them, 8 to 73, so they meet the sides
// drawn by drawframe.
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
    setcolours(readerframecolours);
    clrscr();
    frameline(3, "\xC9", "\xBB");
    for (int row = 4; row <= 21; row++) {
        gotoxy(7, row);
        putch(0xBA);
        gotoxy(74, row);
        putch(0xBA);
    }
    frameline(22, "\xC8", "\xBC");
    setcolours(legendcolours);
    for (int i = 0; i < 3; i++) {
        gotoxy(32, 23 + i);
        cprintf("%s", readerlegend[i]);
    }
}

namespace {

// A page shown, with the found words of the last search lit when a search led here.
void
turnto(int page)
{
    showpage(page - 1);
    lightfound();
}

// A jump to a page from the search (the list, N or P): Backspace comes back.
int
jumpto(int page, int curpage)
{
    if (page < 1)
        return curpage;
    if (page != curpage)
        tractjump(curpage);
    turnto(page);
    return page;
}

// What a key does in the reader: the page to show next, or -1 to end. The contents and the
// key help paint over the screen, which is painted again when they close.
int
readerkey(int key, int curpage)
{
    switch (keyaction(readerkeys, key)) {
    case opencontents: {
        int r = tocscreen();
        if (r != -1 && r != curpage) {
            tractjump(curpage);
            curpage = r;
            forgetfound();
        }
        drawframe();
        turnto(curpage);
        break;
    }
    case readerfind: return jumpto(tractfind(curpage), curpage);
    case readernextfound: return jumpto(tractnextfound(curpage, 1), curpage);
    case readerprevfound: return jumpto(tractnextfound(curpage, -1), curpage);
    case prevpage:
        if (curpage > 1)
            turnto(--curpage);
        break;
    case nextpage:
        if (curpage < npages)
            turnto(++curpage);
        break;
    case firstpage:
    case lastpage: {
        int to = keyaction(readerkeys, key) == firstpage ? 1 : npages;
        if (to != curpage)
            turnto(curpage = to);
        break;
    }
    case readerback: {
        int back = tractback(curpage);
        if (back != curpage)
            turnto(curpage = back);
        break;
    }
    case readerhelp: keyhelp(readerkeys); break;
    case readerend: return -1;
    default: break;
    }
    return curpage;
}

// The page in the window's title, where the terminal has one.
void
titlepage(int page)
{
    char title[40];
    std::snprintf(title, sizeof title, "Velmaris - bladzijde %d", page);
    consoletitle(title);
}

// Row 2, above the frame, tells where reading stopped the last time until the first key.
constexpr int keptrow = 2;

void
tellkept(int page)
{
    char text[60];
    std::snprintf(text, sizeof text, "Backspace: verder bij bladzijde %d", page);
    window(1, 1, 80, 25); // the page renderer leaves the page area as the window
    setcolours(readerframecolours);
    gotoxy(7, keptrow);
    cprintf("%s", text);
}

void
untellkept()
{
    window(1, 1, 80, 25);
    setcolours(readerframecolours);
    gotoxy(1, keptrow);
    clreol();
}

} // namespace

int
tractmain(bool resume)
{
    consoleexitkeys("EeQq");
    popupsreset();
    historyclear();
    tractfindreset();
    tocreset();
    _setcursortype(0);
    drawframe();
    int curpage = 1;
    showpage(0);
    tractkeepstart(curpage);
    int kept = tractstopped();
    bool told = kept > 1;
    if (resume && kept > 1) {
        curpage = tractback(curpage); // the kept page, off the way back
        showpage(curpage - 1);
        told = false;
    }
    if (told)
        tellkept(kept);
    for (;;) {
        titlepage(curpage);
        int key = nextkey();
        dropnotice();
        if (told)
            untellkept();
        told = false;
        int next = readerkey(key, curpage);
        if (next == -1)
            break;
        curpage = next;
        if (!keywaiting())
            keepidle(tractstate(curpage));
    }
    keepfinal(tractstate(curpage));
    window(1, 1, 80, 25);
    gotoxy(1, 25);
    _setcursortype(2);
    return 0;
}
