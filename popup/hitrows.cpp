// The rows of a list of hits, drawn in the window the list has opened.
#include "hitrows.h"

#include "colours.h"
#include "console.h"

#include <cstring>
#include <string>

static_assert(hitrefcells + excerptwidth == screencols - 4,
              "a hit's row fills a list across the screen inside its frame and margins");

// Text and note are joined first so that one precision cuts them both. With width 80 and where
// "3/24" they get at most 80 - 6 - 4 = 70 columns, and where stands in columns 73 to 76.
void
hitheader(const char *text, const char *note, const char *where, int width,
          const hitcolours &c)
{
    int len = static_cast<int>(std::strlen(where));
    gotoxy(1, 1);
    setcolours(c.plain);
    clreol();
    std::string all = std::string(text) + (note ? note : "");
    cprintf("%.*s", width - 6 - len, all.c_str()); // a blank at least before where
    gotoxy(width - 4 - len + 1, 1);
    cprintf("%s", where);
}

void
hitrow(int row, const char *ref, const hitexcerpt &x, bool chosen, const hitcolours &c)
{
    int base = chosen ? c.chosen : c.plain, lit = chosen ? c.foundchosen : c.found;
    gotoxy(1, row);
    setcolours(base);
    cprintf("%-*.*s", hitrefcells, hitrefcells, ref);
    int len = static_cast<int>(std::strlen(x.text));
    // Runs over all of excerptwidth and not just the text, so that blanks wipe a longer row drawn
    // here before and the chosen row's colour reaches the end.
    for (int i = 0; i < excerptwidth; i++) {
        setcolours(i < len && (x.lit >> i & 1) ? lit : base);
        putch(i < len ? static_cast<unsigned char>(x.text[i]) : ' ');
    }
    setcolours(c.plain);
}
