// The page markup renderer.
#include "console.h"
#include "content/booklet.h"
#include "content/palette.h"
#include "tract.h"

namespace {

constexpr unsigned char doubleline = 0xCD; // "═"

// The number of blanks of a digit code: "$6".."$9" give 6..9, "$0".."$5" give 10..15.
int
runlength(unsigned char digit)
{
    int d = digit - '0';
    return d < 6 ? 10 + d : d;
}

void
applycode(unsigned char code, int &row)
{
    switch (code) {
    case 'H': textcolor(pagebright); break;
    case 'h': textcolor(pageplain); break;
    case 'I': setcolours(pagereverse); break;
    case 'i': setcolours(pagecolours); break;
    case 'K':
        window(41, 4, 72, 21);
        gotoxy(1, 1);
        row = 1;
        break;
    default:
        if (code >= '0' && code <= '9')
            for (int n = runlength(code); n > 0; n--)
                putch(' ');
    }
}

// The page number over the frame's bottom line. After a three-digit number the fifth cell
// holds a blank; shorter numbers put the frame's "═" back there.
void
pagenumber(int p)
{
    window(60, 22, 66, 22);
    setcolours(readerframecolours);
    gotoxy(1, 1);
    if (p < 10)
        cprintf("\xCD %d ", p);
    else
        cprintf(" %d ", p);
    if (p < 100)
        putch(doubleline);
}

} // namespace

void
showtext(const char *text, int number)
{
    window(9, 4, 72, 21);
    setcolours(pagecolours);
    gotoxy(1, 1);
    clrscr();
    int row = 1;
    const auto *p = reinterpret_cast<const unsigned char *>(text);
    while (*p) {
        unsigned char c = *p++;
        if (c == '$') {
            if (!*p)
                break; // a "$" at the very end has no code: nothing to show
            applycode(*p++, row);
        } else if (c == '\n') {
            gotoxy(1, ++row);
        } else {
            putch(c);
        }
    }
    pagenumber(number);
}

void
showpage(int index)
{
    showtext(pagetab[index], index + 1);
}
