// Pop-up boxes that hang from a status line, and the modal list menu.
#include "console.h"
#include "content/keys.h"
#include "content/palette.h"
#include "popup.h"
#include "screens/screens.h"

namespace {

unsigned char savebuf[savecells * 2];
// The cells are restored from this pointer, so a buffer handed to openlargebox must stay alive and
// unchanged until closebox.
unsigned char *under = savebuf; // where the open box keeps the cells it covers
bool isopen = false;

struct boxstyle {
    int frame;       // frame colours
    int contents;    // contents colours
    unsigned char left, line, right; // the bottom line's corners and its horizontal line
};

constexpr boxstyle styles[2] = {
    {guideframecolours, guidecolours, 0xD4, 0xCD, 0xBE}, // 0, guide entries: "╘═╛"
    {framecolours, rowcolours, 0xC0, 0xC4, 0xD9},        // 1, list menus: "└─┘"
};

bool
fits(int x, int y, int width, int height, int room)
{
    // Room counts cells of two bytes each, character and colour, so the save buffer needs twice
    // that many bytes.
    return width >= 3 && height >= 2 && width * height <= room && x >= 1 && y >= 1 &&
           x + width - 1 <= screencols && y + height - 1 <= screenrows;
}

} // namespace

bool
boxisopen()
{
    return isopen;
}

// Forgets the open box without putting back the cells it covered; the window and colours stay as
// the box left them.
void
dropbox()
{
    isopen = false;
}

bool
openbox(int x, int y, int width, int height, int style)
{
    return openlargebox(x, y, width, height, style, savebuf, savecells);
}

bool
openlargebox(int x, int y, int width, int height, int style, unsigned char *save, int room)
{
    // A second box is refused while one is open, since there is only one pointer to saved cells
    // and the first box's would be lost.
    if (isopen || !fits(x, y, width, height, room) || style < 0 || style > 1)
        return false;
    gettext(x, y, x + width - 1, y + height - 1, save);
    under = save;
    isopen = true;
    const boxstyle &s = styles[style];
    setcolours(s.frame);
    // The sides start on the top row itself: a box has no top line, and its last row is kept for
    // the bottom line.
    for (int r = y; r <= y + height - 2; r++) {
        gotoxy(x, r);
        putch(0xB3);
        gotoxy(x + width - 1, r);
        putch(0xB3);
    }
    gotoxy(x, y + height - 1);
    putch(s.left);
    for (int i = 0; i < width - 2; i++)
        putch(s.line);
    putch(s.right);
    setcolours(s.contents);
    for (int r = y; r <= y + height - 2; r++) {
        gotoxy(x + 1, r);
        putch(' ');
    }
    // From here positions count from the box's inside. A box 15 wide has 12 columns inside, so an
    // 11-character item never reaches the last one and cannot wrap.
    window(x + 2, y, x + width - 2, y + height - 2);
    gotoxy(1, 1);
    clrscr();
    return true;
}

// The box's place is not remembered, so the caller must pass the same rectangle it opened.
void
closebox(int x, int y, int width, int height)
{
    // The full window comes back first, because the closing gotoxy counts from the window's
    // corner.
    window(1, 1, 80, 25);
    setcolours(panecolours);
    if (isopen)
        puttext(x, y, x + width - 1, y + height - 1, under);
    isopen = false;
    gotoxy(1, 25);
}

void
drawitems(int count, const char *const *items, int selected, int width)
{
    for (int i = 0; i < count; i++) {
        gotoxy(1, i + 1);
        if (i == selected)
            setcolours(chosencolours);
        // Only widths 15 and 8 print any text.
        if (width == 15)
            cprintf("%-11.11s", items[i]);
        else if (width == 8)
            cprintf("%-4.4s", items[i]);
        if (i == selected)
            setcolours(rowcolours);
    }
}

int
menu(int count, const char *const *items, int x, int width)
{
    // A first item starting with a dot is passed over at the start, but the up key still reaches
    // it.
    int sel = items[0][0] == '.' ? 1 : 0;
    if (!openbox(x, 2, width, count + 1, 1))
        return -1;
    drawitems(count, items, sel, width);
    int action;
    do {
        int key = nextkey();
        action = keyaction(menukeys, key);
        switch (action) {
        case menuhelp: keyhelp(menukeys); break;
        case menudown: sel += sel < count - 1 ? 1 : 0; break;
        case menuup: sel -= sel > 0 ? 1 : 0; break;
        case menulast: sel = count - 1; break;
        case menufirst: sel = 0; break;
        case menuclick: // an item chosen, or beside the box: back as with Esc
            // Item i stands on row i + 2, so a click on row 4 chooses item 2; the bottom line
            // counts as beside the box.
            if (mousecol() >= x && mousecol() < x + width && mouserow() >= 2 &&
                mouserow() < 2 + count) {
                sel = mouserow() - 2;
                action = menuchoose;
            } else {
                action = menuleave;
            }
            break;
        default: break;
        }
        if (key >= extendedkey)
            drawitems(count, items, sel, width);
    } while (action != menuleave && action != menuchoose);
    closebox(x, 2, width, count + 1);
    return action == menuleave ? -1 : sel;
}
