// Start-up, the key loop and the services the reader's screens share.
#include "bible.h"
#include "cli.h"
#include "console.h"
#include "content/keys.h"
#include "content/palette.h"
#include "content/texts.h"
#include "grids.h"

std::uint16_t savedcursor = 0;

namespace {

constexpr std::uint16_t hiddencursor = 0x2000;

// A menu that moved the pane ends the lighting of the found words: the jump drew it anew.
template <class choose>
void
jump(choose c)
{
    std::int16_t b = book;
    std::int32_t top = linepos[0];
    c();
    if (book != b || linepos[0] != top)
        stoplight();
}

void
act(int action)
{
    switch (action) {
    case textdown: linedown(); break;
    case textup: lineup(); break;
    case textpgdn: pagedown(); break;
    case textpgup: pageup(); break;
    case textbook: jump(choosebook); break;
    case textchapter: jump(choosechapter); break;
    case textguide: showguide(); break;
    case textinfo: showinfo(); break;
    case textsearch: searchbox(); break;
    case textnext: nexthit(); break;
    case textprev: prevhit(); break;
    case textback: jump(goback); break;
    case textmarks: jump(showmarks); break;
    case textedition: chooseedition(); break;
    case texthelp: keyhelp(textkeys); break;
    default: break;
    }
    // A row scrolled in shows the found words too, and the info pages draw the pane anew
    // when they close.
    lightpane();
}

} // namespace

std::uint16_t
getcursorshape()
{
    return cursorshape();
}

void
setcursorshape(std::uint16_t shape)
{
    changecursorshape(shape);
}

void
statusline(const char *text)
{
    gotoxy(1, 1);
    setcolours(statuscolours);
    clreol();
    for (const char *p = text; *p; p++) {
        if (*p == '[')
            textcolor(statuskeycolour);
        else if (*p == ']')
            setcolours(statuscolours);
        else
            putch(static_cast<unsigned char>(*p));
    }
    setcolours(panecolours);
}

void
redraw()
{
    gotoxy(1, 1);
    setcolours(panecolours);
    clrscr();
    statusline(mainstatus);
}

// The message goes to standard output below the screen's last row. The cursor is shown again
// and the status is 1: the reader could not go on.
void
fatal(const char *message)
{
    window(1, 1, 80, 25);
    gotoxy(1, 25);
    setcursorshape(savedcursor);
    consoleexit(1, message);
}

void
biblereset()
{
    dropbox();
    popupsreset();
    placesreset();
    editionsreset();
    bookreset();
}

int
biblemain(int argc, char **argv, const startplace *start)
{
    biblereset();
    if (start) {
        swapbook(start->book);
    } else if (argc >= 2 && !readingmodule()) { // the letters name this edition's books
        std::int16_t b = bookbyletter(static_cast<unsigned char>(argv[1][0]));
        if (b != -1)
            swapbook(b);
    }
    consoleexitkeys("Ee\x1b");
    forgetsearch();
    savedcursor = getcursorshape();
    setcursorshape(hiddencursor);
    redraw();
    if (!reservebooktext())
        fatal(nomemory);
    loadbook();
    statusline(mainstatus);
    fillpane(0);
    if (start && start->chapter >= 0)
        gotoplace(start->chapter, start->verse);
    keepstart();
    for (;;) {
        int action = keyaction(textkeys, nextkey());
        dropnotice();
        unmarkverse();
        if (action == textleave)
            break;
        act(action);
        keepafterkey();
    }
    keepend();
    freebooktext();
    gotoxy(1, 25);
    setcursorshape(savedcursor);
    return 0;
}
