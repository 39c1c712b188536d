// Pop-ups drawn over the whole screen: each keeps every cell under it, and the window, colours
// and cursor of the screen it opened from, and puts them back when it closes. One pop-up may
// open over another (the key help over the bookmarks).
#include "popup.h"

#include "colours.h"
#include "console.h"
#include "popuptexts.h"
#include "keycodes.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int depth = 2;
constexpr int noticerow = 12;      // the notice's first row
constexpr int noticerows = 3;      // rows of text at most
constexpr int noticewidth = screencols - 8; // its text's width
constexpr int noticeattr = colours(white, red), noticeframe = colours(yellow, red);
constexpr int helpframe = colours(lightgrey, black), helpkeys = colours(yellow, black),
              helptext = colours(white, black), helpfoot = colours(lightgrey, black);
constexpr int keyswidth = 14;

// The whole screen is kept, so closing needs no arithmetic on the box's size. The box's own place
// is kept for popuprow and keyhelp, which work out rows and clicks from it.
struct saved {
    cell cells[screenrows * screencols];
    int left, top, right, bottom; // the window
    int col, row;                 // the cursor, screen positions
    int attr;
    int x, y, width, height;      // the pop-up itself
};

saved stack[depth];
int open = 0;
bool noticeup = false; // the notice is on the screen

// A row of cells: left corner, fill, right corner, with text over the fill from column 2.
void
boxrow(cell *row, int width, unsigned char left, unsigned char fill, unsigned char right,
       int attr)
{
    auto a = static_cast<unsigned char>(attr);
    row[0] = {left, a};
    for (int i = 1; i < width - 1; i++)
        row[i] = {fill, a};
    row[width - 1] = {right, a};
}

} // namespace

// The checks come before the first change, so after false the screen, window and stack are as they
// were and no popupclose is due. A width of 4 is the least that leaves popuprow one character and
// its closing blank.
bool
popupopen(int x, int y, int width, int height, int frameattr, int textattr, const char *title)
{
    if (open == depth || width < 4 || height < 3 || x < 1 || y < 1 ||
        x + width - 1 > screencols || y + height - 1 > screenrows)
        return false;
    saved &s = stack[open++];
    gettext(1, 1, screencols, screenrows, s.cells);
    s.left = windowleft();
    s.top = windowtop();
    s.right = windowright();
    s.bottom = windowbottom();
    s.col = cursorcol();
    s.row = cursorrow();
    s.attr = currentattr();
    s.x = x;
    s.y = y;
    s.width = width;
    s.height = height;
    cell rows[screenrows][screencols];
    boxrow(rows[0], width, 0xDA, 0xC4, 0xBF, frameattr);
    for (int r = 1; r < height - 1; r++) {
        boxrow(rows[r], width, 0xB3, ' ', 0xB3, frameattr);
        for (int i = 1; i < width - 1; i++)
            rows[r][i].attr = static_cast<unsigned char>(textattr);
    }
    boxrow(rows[height - 1], width, 0xC0, 0xC4, 0xD9, frameattr);
    int len = static_cast<int>(std::strlen(title));
    // Both corners and a blank on each side make 4 cells more than the title; a longer title is
    // left out. With width 20 and a title of 5, at is 6: blanks in cells 6 and 12, the title in 7
    // to 11.
    if (len > 0 && len + 4 <= width) {
        int at = (width - len - 2) / 2;
        rows[0][at].ch = ' ';
        for (int i = 0; i < len; i++)
            rows[0][at + 1 + i].ch = static_cast<unsigned char>(title[i]);
        rows[0][at + 1 + len].ch = ' ';
    }
    for (int r = 0; r < height; r++)
        puttext(x, y + r, x + width - 1, y + r, rows[r]);
    // From here gotoxy and cprintf count from the first cell inside the frame; puttext goes on
    // taking screen positions.
    window(x + 1, y + 1, x + width - 2, y + height - 2);
    setcolours(textattr);
    return true;
}

void
popupclose()
{
    if (open == 0)
        return;
    const saved &s = stack[--open];
    puttext(1, 1, screencols, screenrows, s.cells);
    window(s.left, s.top, s.right, s.bottom);
    // gotoxy counts from the window's corner, so the old window must be back first. Screen column
    // 10 in a window from column 3 becomes 10 - 3 + 1 = 8.
    gotoxy(s.col - s.left + 1, s.row - s.top + 1);
    setcolours(s.attr);
}

int
popupsopen()
{
    return open;
}

// Writes to the top pop-up only, with rows counted from 1 just below the frame's top; a row
// outside is ignored. The full inner width is written, so a shorter text wipes what stood there.
void
popuprow(int row, const char *text, int attr)
{
    if (open == 0)
        return;
    const saved &s = stack[open - 1];
    int inside = s.width - 2;
    if (row < 1 || row > s.height - 2)
        return;
    cell cells[screencols];
    // A blank before the right side of the frame, however long the text.
    std::size_t len = std::min(std::strlen(text), static_cast<std::size_t>(inside - 1));
    for (int i = 0; i < inside; i++)
        cells[i] = {static_cast<std::size_t>(i) < len ? static_cast<unsigned char>(text[i])
                                                      : static_cast<unsigned char>(' '),
                    static_cast<unsigned char>(attr)};
    puttext(s.x + 1, s.y + row, s.x + inside, s.y + row, cells);
}

// Forgets the pop-ups without drawing back the cells, window or cursor kept for them.
void
popupsreset()
{
    open = 0;
    noticeup = false;
}

// The rows of a notice: the text broken at blanks, a word longer than a row cut, the rows
// after the last one dropped.
std::vector<std::string>
noticelines(const char *text)
{
    std::vector<std::string> rows;
    std::string_view rest(text);
    while (!rest.empty() && rows.size() < noticerows) {
        std::size_t len = std::min(rest.size(), static_cast<std::size_t>(noticewidth));
        if (len < rest.size()) {
            // The search starts at position len, one past the row, so that a word ending exactly
            // at the row's edge stays on it. A blank at position 0 would give an empty row.
            std::size_t blank = rest.rfind(' ', len);
            if (blank != std::string_view::npos && blank > 0)
                len = blank;
        }
        rows.emplace_back(rest.substr(0, len));
        rest.remove_prefix(len);
        while (!rest.empty() && rest.front() == ' ')
            rest.remove_prefix(1);
    }
    return rows;
}

// An earlier notice is closed first, so that notices take one place in the stack at most. The
// width adds 4 to the longest row: two sides of the frame, the blank put before each row and the
// one popuprow leaves at its end.
void
shownotice(const char *text)
{
    dropnotice();
    std::vector<std::string> rows = noticelines(text);
    std::size_t widest = 0;
    for (const std::string &r : rows)
        widest = std::max(widest, r.size());
    int width = static_cast<int>(widest) + 4;
    int height = static_cast<int>(rows.size()) + 2;
    if (rows.empty() || !popupopen((screencols - width) / 2 + 1, noticerow - 1, width, height,
                                   noticeframe, noticeattr, ""))
        return;
    for (std::size_t i = 0; i < rows.size(); i++)
        popuprow(static_cast<int>(i) + 1, (" " + rows[i]).c_str(), noticeattr);
    noticeup = true;
}

// popupclose takes the top pop-up, so the notice must be on top when this is called.
void
dropnotice()
{
    if (!noticeup)
        return;
    noticeup = false;
    popupclose();
}

void
keyhelp(const keytable &keys)
{
    const keyline *shown[screenrows];
    int count = 0;
    for (int i = 0; i < keys.count && count < screenrows; i++)
        if (keys.lines[i].label)
            shown[count++] = &keys.lines[i];
    int textwidth = static_cast<int>(std::strlen(helpclose));
    for (int i = 0; i < count; i++)
        textwidth = std::max(textwidth, keyswidth + static_cast<int>(std::strlen(shown[i]->help)));
    int width = std::min(textwidth + 4, screencols - 2);
    // Two rows of frame, the closing line and a blank row above it: 10 keys give a height of 14.
    // Keys past the room of the screen are left out.
    int height = std::min(count + 4, screenrows - 1);
    if (!popupopen((screencols - width) / 2 + 1, (screenrows - height) / 2 + 1, width, height,
                   helpframe, helptext, helptitle))
        return;
    for (int i = 0; i < count && i < height - 4; i++) {
        std::string label = std::string(" ") + shown[i]->label;
        label.resize(keyswidth + 1, ' ');
        // This fills the whole row, so it must come before the help text, which starts right after
        // the keyswidth + 1 columns of the label.
        popuprow(i + 1, label.c_str(), helpkeys);
        const saved &s = stack[open - 1];
        gotoxy(keyswidth + 2, i + 1);
        setcolours(helptext);
        cprintf("%.*s", s.width - keyswidth - 4, shown[i]->help);
    }
    popuprow(height - 2, (std::string(" ") + helpclose).c_str(), helpfoot);
    const saved &box = stack[open - 1];
    for (;;) {
        int k = getch();
        if (k == keyesc || k == '?')
            break;
        // A 0 announces a second byte, the scan code. It is read even for keys that do nothing
        // here, or the next round would take it for a plain key.
        int scan = k == 0 ? getch() : -1;
        bool beside = mousecol() < box.x || mousecol() >= box.x + box.width ||
                      mouserow() < box.y || mouserow() >= box.y + box.height;
        if (scan == scanf1 || (scan == scanclick && beside)) // a click beside it: as Esc
            break;
    }
    popupclose();
}
