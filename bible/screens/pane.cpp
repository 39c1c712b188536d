// The text pane: 24 rows of the loaded book under the status line, scrolled by line and page.
#include "console.h"
#include "content/palette.h"
#include "content/texts.h"
#include "edition/book.h"
#include "screens/screens.h"

std::int32_t linepos[panerows] = {};
std::int32_t nextpos = 0;

namespace {

constexpr int rowbytes = 79; // bytes a pane row takes, the line feed included
constexpr int toprow = 2;

} // namespace

std::int32_t
drawline(std::int32_t pos)
{
    textcolor(versecolour);
    bool plain = true;
    for (int n = 0; n < rowbytes && pos < textend;) {
        char c = textbuf[pos++];
        n++;
        if (c == '\n')
            break;
        if (c == '[') {
            textcolor(addedcolour);
        } else if (c == ']') {
            textcolor(wordcolour);
        } else if (c == '~') {
            setcolours(headingcolours);
            putch(' ');
            plain = false;
        } else {
            putch(static_cast<unsigned char>(c));
        }
        if (n == 2 && plain)
            textcolor(wordcolour);
    }
    if (!plain) {
        // A heading that filled its row keeps its closing blank out of column 80: on the
        // bottom row that cell would scroll the screen.
        if (cursorcol() < screencols)
            putch(' ');
        setcolours(panecolours);
    }
    return pos;
}

void
fillpane(std::int32_t pos)
{
    for (int i = 0; i < panerows; i++) {
        linepos[i] = pos;
        gotoxy(1, i + toprow);
        clreol();
        if (pos < textend)
            pos = drawline(pos);
    }
    nextpos = pos;
}

std::int32_t
prevline(std::int32_t pos)
{
    if (pos <= 1)
        return 0;
    std::int32_t q = pos - 2;
    while (textbuf[q] != '\n' && q > 0)
        q--;
    if (textbuf[q] == '\n')
        q++;
    return q;
}

void
linedown()
{
    if (nextpos >= textend)
        return;
    gotoxy(1, toprow);
    delline();
    for (int i = 0; i < panerows - 1; i++)
        linepos[i] = linepos[i + 1];
    linepos[panerows - 1] = nextpos;
    gotoxy(1, screenrows);
    nextpos = drawline(nextpos);
}

void
lineup()
{
    if (linepos[0] == 0)
        return;
    if (!movetext(1, toprow, screencols - 1, screenrows - 1, 1, toprow + 1))
        fatal(panefault);
    nextpos = linepos[panerows - 1];
    for (int i = panerows - 1; i > 0; i--)
        linepos[i] = linepos[i - 1];
    gotoxy(1, toprow);
    clreol();
    linepos[0] = prevline(linepos[1]);
    drawline(linepos[0]);
}

// Where the last full pane starts: the one whose bottom row is the text's last line.
std::int32_t
lastpane()
{
    if (textend == 0)
        return 0;
    std::int32_t last = textend - 1;
    if (textbuf[last] == '\n')
        last--;
    while (last > 0 && textbuf[last - 1] != '\n')
        last--;
    for (int k = 0; last > 0 && k < panerows - 1; k++)
        last = prevline(last);
    return last;
}

void
pagedown()
{
    if (linepos[panerows - 1] < textend)
        fillpane(linepos[panerows - 1]);
}

void
pageup()
{
    std::int32_t p = linepos[0];
    if (p == 0)
        return;
    for (int k = 0; p > 0 && k < panerows - 1; k++)
        p = prevline(p);
    fillpane(p);
}
