// Start-up, the key loop and the services the reader's screens share.
#include "cli.h"
#include "console.h"
#include "content/keys.h"
#include "content/palette.h"
#include "content/texts.h"
#include "edition.h"
#include "grids.h"
#include "places/places.h"
#include "popup.h"
#include "screens/screens.h"
#include "search/search.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

std::uint16_t savedcursor = 0;

namespace {

constexpr std::uint16_t hiddencursor = 0x2000;
constexpr int wheelrows = 3; // rows the pane moves for a turn of the mouse's wheel

bool told = false; // the status line tells something until the next key

// A place as the screen names it: a book's title by the book's name ("Psalmen", where the
// state file's "Psalm" stands before a chapter's number).
std::string
shownplace(const place &p)
{
    const std::vector<editionbook> &books = theedition().books;
    if (p.chapter > 0 || p.book < 0 || static_cast<std::size_t>(p.book) >= books.size())
        return placetext(p);
    return books[static_cast<std::size_t>(p.book)].name;
}

// The place the status line names after a jump: the top line's, or the verse right under a
// heading on the top row.
place
toldplace()
{
    place p = hereplace();
    if (p.verse == 0 && p.chapter > 0 && linepos[1] < textend) {
        place under = placeat(linepos[1]);
        if (under.chapter == p.chapter)
            return under;
    }
    return p;
}

// The status line tells a text until the next key; a notice may be open over the pane, whose
// window is put back after.
void
tellstatus(const char *format, const std::string &what)
{
    char text[2 * screencols];
    std::snprintf(text, sizeof text, format, what.c_str());
    int left = windowleft(), top = windowtop(), right = windowright(), bottom = windowbottom();
    window(1, 1, screencols, screenrows);
    statusline(text);
    window(left, top, right, bottom);
    told = true;
}

void
untell()
{
    if (told)
        statusline(mainstatus);
    told = false;
}

// The book and chapter of the top line in the window's title.
void
titleplace()
{
    place p = hereplace();
    p.verse = 0;
    char title[2 * screencols];
    std::snprintf(title, sizeof title, titletext, shownplace(p).c_str());
    consoletitle(title);
}

// K: the verse of the top line, or the first under a heading there, with its place, as one
// line on the clipboard; the added words without their brackets.
void
copyverse()
{
    std::int32_t textpos = 0, end = 0;
    std::int32_t at = verseat(linepos[0], &textpos, &end);
    if (at < 0 && linepos[1] < textend)
        at = verseat(linepos[1], &textpos, &end);
    if (at < 0)
        return;
    place p = placeat(at);
    std::string words, line = placetext(p) + " ";
    versewords(textbuf + textpos, textbuf + end, words);
    for (char c : words)
        if (c != '[' && c != ']' && !(c == ' ' && line.back() == ' '))
            line += c;
    bool copied = consolecopy(line.data(), static_cast<int>(line.size()));
    tellstatus(copied ? copiedstatus : nocopystatus, placetext(p));
}

// The end of the book: the last full pane, as paging down to it shows it.
void
bookend()
{
    std::int32_t last = lastpane();
    if (last != linepos[0])
        fillpane(last);
}

// The actions after which the status line names the place the pane jumped to.
bool
jumpnamed(int action)
{
    return action == textsearch || action == textnext || action == textprev ||
           action == textback || action == textmarks;
}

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
    case textstart:
        if (linepos[0] != 0)
            fillpane(0);
        break;
    case textfinish: bookend(); break;
    case textwheelup:
        for (int i = 0; i < wheelrows; i++)
            lineup();
        break;
    case textwheeldown:
        for (int i = 0; i < wheelrows; i++)
            linedown();
        break;
    case textcopy: copyverse(); break;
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
    std::int16_t lacking = -1; // the book a start letter names, when the module lacks it
    if (start) {
        swapbook(start->book);
        lacking = start->lacking;
    } else if (argc >= 2) {
        auto letter = static_cast<unsigned char>(argv[1][0]);
        std::int16_t b = letterbook(letter);
        if (b >= 0)
            swapbook(b);
        else if (b == -2)
            lacking = bookbyletter(letter);
    }
    consoleexitkeys("EeQq\x1b");
    forgetsearch();
    savedcursor = getcursorshape();
    setcursorshape(hiddencursor);
    redraw();
    if (!reservebooktext())
        fatal(nomemory);
    // Over a module only the first chapters are set before the first screen; the rest before
    // anything can reach past them: a place to go to, or the first key.
    loadbookstart();
    statusline(mainstatus);
    fillpane(0);
    // The state is read before the pane goes to a place from the shell, so that the place
    // is kept as any other, and Backspace goes first to where reading stopped.
    keepstart();
    told = false;
    place kept;
    bool haskept = keptstop(&kept);
    if (start && start->chapter >= 0) {
        finishbook();
        gotoplace(start->chapter, start->verse);
    } else if (start && start->resume && haskept) {
        finishbook();
        goback();
    } else if (lacking >= 0)
        tellstatus(lackingstatus, bookname[lacking]);
    else if (haskept)
        tellstatus(keptstatus, shownplace(kept));
    for (;;) {
        titleplace();
        std::int16_t b = book;
        std::int32_t top = linepos[0];
        int action = keyaction(textkeys, nextkey());
        dropnotice();
        unmarkverse();
        untell();
        if (action == textleave)
            break;
        finishbook();
        act(action);
        if (jumpnamed(action) && !hittold() && (book != b || linepos[0] != top))
            tellstatus(placestatus, shownplace(toldplace()));
        keepafterkey();
    }
    keepend();
    freebooktext();
    gotoxy(1, 25);
    setcursorshape(savedcursor);
    return 0;
}
