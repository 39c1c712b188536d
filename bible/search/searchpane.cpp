// The text pane after a search: the jump to a hit or a verse with its number marked until the
// next key, the found words lit until the next search or jump, N and P through the hits, and
// which hit of how many the reader is at.
#include "console.h"
#include "content/palette.h"
#include "content/searchtexts.h"
#include "content/texts.h"
#include "places/places.h"
#include "screens/screens.h"
#include "search/search.h"
#include "textbytes.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int maxmark = 8;
constexpr int toprow = 2;

unsigned char markcells[maxmark * 2]; // the marked number's cells as they were drawn
int markrow = 0, markcols = 0;
bool told = false;                    // the status line tells where the reader is

bool lit = false;             // the found words of the last search are lit in the pane
std::int16_t jumpbook = -1;   // where the last jump to a hit left the pane
std::int32_t jumptop = -1;

void
markverse(std::int32_t pos)
{
    int row = 0;
    for (int i = 0; i < panerows && row == 0; i++)
        if (linepos[i] == pos)
            row = i + toprow;
    int cols = 0;
    while (cols < maxmark && pos + cols < textend && textbuf[pos + cols] == ' ')
        cols++;
    while (cols < maxmark && pos + cols < textend && digit(textbuf[pos + cols]))
        cols++;
    if (row == 0 || cols == 0)
        return;
    gettext(1, row, cols, row, markcells);
    unsigned char marked[maxmark * 2];
    std::memcpy(marked, markcells, sizeof marked);
    for (int c = 0; c < cols; c++)
        marked[c * 2 + 1] = markedcolours;
    puttext(1, row, cols, row, marked);
    markrow = row;
    markcols = cols;
}

bool
isheading(std::int32_t pos)
{
    return pos + 1 < textend && textbuf[pos] == ' ' && textbuf[pos + 1] == '~';
}

// Lights the cells of one pane row that hold bytes [from, to) of the text.
void
lightrow(int row, std::int32_t line, std::int32_t from, std::int32_t to)
{
    int col = 1;
    for (std::int32_t p = line; p < textend && textbuf[p] != '\n' && col <= screencols; p++) {
        char c = textbuf[p];
        if (c == '[' || c == ']')
            continue;
        if (p >= from && p < to) {
            unsigned char cellbytes[2] = {cellat(col, row).ch, static_cast<unsigned char>(foundcolours)};
            puttext(col, row, col, row, cellbytes);
        }
        col++;
    }
}

// The hit's place, then which hit of how many it is: the blanks before the keys made fewer
// where that is needed to fit the row.
void
tellplace(const char *format, int at)
{
    char hit[2 * screencols];
    std::snprintf(hit, sizeof hit, format, at + 1, nhits);
    const verseplace &h = hits[at];
    std::string text = " " + placetext({h.book, h.number, h.verse, -1}) + " " + hit;
    int shown = 0;
    for (char c : text)
        shown += c != '[' && c != ']';
    std::size_t gap = text.find("    ");
    while (shown > screencols && gap != std::string::npos && text.compare(gap, 4, "    ") == 0) {
        text.erase(gap, 1);
        shown--;
    }
    statusline(text.c_str());
    told = true;
}

} // namespace

namespace {

// Where hit i stands in the loaded book. A module's books other than the loaded one are
// searched in the module's own text, whose positions are not the pane's: there the hit's verse
// is looked up.
std::int32_t
hitpos(int i)
{
    const verseplace &h = hits[i];
    if (!readingmodule() || h.book != book)
        return h.pos;
    return versepos(loadedview(), h.chapter, h.verse);
}

} // namespace

void
showverse(int chapter, std::int32_t verse)
{
    std::int32_t pos = versepos(loadedview(), chapter, verse);
    if (pos < 0) {
        fillpane(chapter < nchapters ? chapterpos[chapter] : 0);
        return;
    }
    std::int32_t top = prevline(pos);
    if (top == pos || !isheading(top))
        top = pos;
    std::int32_t last = lastpane();
    fillpane(top < last ? top : last); // near the end, the pane that scrolling to it shows
    lightpane();
    markverse(pos);
}

void
gotoplace(int chapter, std::int32_t verse)
{
    if (verse >= 0)
        showverse(chapter, verse);
    else
        fillpane(chapter >= 0 && chapter < nchapters ? chapterpos[chapter] : 0);
}

void
gotohit(int i)
{
    recordjump();
    hitat = i;
    const verseplace &h = hits[i];
    if (h.book != book)
        switchbook(h.book);
    lit = true;
    showverse(h.chapter, h.verse);
    jumpbook = book;
    jumptop = linepos[0];
    tellplace(hitplace, i);
}

void
lightpane()
{
    if (!lit)
        return;
    std::int32_t verse = -1, textpos = 0, end = 0;
    wordspan spans[maxspans];
    int n = 0;
    for (int i = 0; i < panerows && linepos[i] < textend; i++) {
        std::int32_t line = linepos[i];
        if (line < verse || line >= end) { // a row of another verse than the last one
            verse = verseat(line, &textpos, &end);
            n = verse < 0 ? 0 : foundwords(lastquery, textbuf + textpos, textbuf + end, spans,
                                           maxspans);
        }
        for (int s = 0; s < n; s++)
            lightrow(i + toprow, line, textpos + spans[s].from,
                     textpos + spans[s].from + spans[s].len);
    }
}

bool
stoplight()
{
    bool was = lit;
    lit = false;
    jumpbook = -1;
    return was;
}

// The next hit: after the one jumped to while the pane is still where that jump left it, else
// the first after the pane's top line (the verse under a heading on the top row counts as it).
void
nexthit()
{
    if (nhits == 0)
        return;
    int next = 0;
    if (hitat >= 0 && jumpbook == book && jumptop == linepos[0]) {
        next = hitat + 1;
    } else {
        std::int32_t top = isheading(linepos[0]) ? linepos[1] : linepos[0];
        while (next < nhits &&
               (hits[next].book < book || (hits[next].book == book && hitpos(next) <= top)))
            next++;
    }
    bool round = next >= nhits;
    gotohit(round ? 0 : next);
    if (round)
        tellplace(wrappedfirst, 0);
}

// The hit before: before the one jumped to, or the last before the pane's top line.
void
prevhit()
{
    if (nhits == 0)
        return;
    int prev = nhits - 1;
    if (hitat >= 0 && jumpbook == book && jumptop == linepos[0]) {
        prev = hitat - 1;
    } else {
        std::int32_t top = linepos[0];
        while (prev >= 0 &&
               (hits[prev].book > book || (hits[prev].book == book && hitpos(prev) >= top)))
            prev--;
    }
    bool round = prev < 0;
    gotohit(round ? nhits - 1 : prev);
    if (round)
        tellplace(wrappedlast, nhits - 1);
}

bool
hittold()
{
    return told;
}

void
unmarkverse()
{
    if (markcols > 0)
        puttext(1, markrow, markcols, markrow, markcells);
    markcols = 0;
    if (told)
        statusline(mainstatus);
    told = false;
}

void
forgetsearch()
{
    nhits = 0;
    hitat = -1;
    skippedbooks = 0;
    markcols = 0;
    told = false;
    stoplight();
    forgetqueries();
}
