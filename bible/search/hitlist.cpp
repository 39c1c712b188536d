// The list of hits: a row for each hit with its reference and an excerpt of the verse, in which
// the found words are lit.
#include "bible.h"
#include "console.h"
#include "content/searchtexts.h"
#include "content/keys.h"
#include "content/palette.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int lead = 16;   // cells of text kept before the first found word, at most
constexpr const char cut[] = "...";
constexpr int cutlen = 3;

} // namespace

// The excerpt shows the verse as the pane reads it, without the brackets and with one blank for
// each row break or run of blanks. It starts at the verse's start, or at a word a little before
// the first found word, after "...", when that word stands further on.
void
makeexcerpt(const char *text, const char *end, const wordspan *spans, int n, hitexcerpt *out)
{
    // The verse as shown, with each shown cell's offset in the text.
    constexpr int room = 4096;
    static char shown[room];
    static std::int32_t from[room];
    int len = 0;
    for (const char *p = text; p < end && len < room; p++) {
        char c = static_cast<unsigned char>(*p) < ' ' ? ' ' : *p; // a row break, or a control
        if (c == '[' || c == ']')
            continue;
        if (c == ' ' && (len == 0 || shown[len - 1] == ' '))
            continue;
        from[len] = static_cast<std::int32_t>(p - text);
        shown[len++] = c;
    }
    while (len > 0 && shown[len - 1] == ' ')
        len--;
    int first = 0; // the cell of the first found word
    while (n > 0 && first < len && from[first] < spans[0].from)
        first++;
    // The found word stands lead cells in, unless an earlier start still shows the verse's end.
    int start = 0;
    if (len > excerptwidth && first > lead) {
        int latest = first - lead + cutlen, earliest = len - (excerptwidth - cutlen);
        start = earliest > cutlen && earliest < latest ? earliest : latest;
        while (start < first && shown[start - 1] != ' ')
            start++;
    }
    int w = 0;
    out->lit = 0;
    if (start > 0)
        for (; w < cutlen; w++)
            out->text[w] = cut[w];
    int s = 0; // the span the cell may lie in
    for (int i = start; i < len && w < excerptwidth; i++, w++) {
        out->text[w] = shown[i];
        while (s < n && spans[s].from + spans[s].len <= from[i])
            s++;
        if (s < n && from[i] >= spans[s].from && shown[i] != ' ')
            out->lit |= std::uint64_t{1} << w;
    }
    out->text[w] = '\0';
}

namespace {

// The list hangs from the status line across the whole screen: a row that names the query and
// the number of hits, then a row per hit, the bottom frame on row 24 at most (a cell in the
// screen's last one could scroll it).
constexpr int listx = 1, listy = 2, listwidth = 80;
constexpr int listrows = 21;           // hits shown at a time
constexpr int refcells = 18;           // "Handelingen 28:31" and a blank
static_assert(refcells + excerptwidth == listwidth - 4, "a row fills the contents window");
constexpr int plain = rowcolours, chosen = chosencolours;
constexpr int litplain = hitfoundcolours, litchosen = hitfoundchosen;

unsigned char saved[listwidth * (listrows + 2) * 2]; // the cells under the list

void
drawheader(const char *typed, int selected)
{
    char text[listwidth];
    char where[24];
    std::snprintf(where, sizeof where, hitposition, selected + 1, nhits);
    int room = listwidth - 6 - static_cast<int>(std::strlen(where)); // a blank before it
    if (nhits == 1)
        std::snprintf(text, sizeof text, onehitheader, typed);
    else
        std::snprintf(text, sizeof text, hitsheader, nhits, typed);
    gotoxy(1, 1);
    setcolours(plain);
    clreol();
    cprintf("%.*s", room, text);
    gotoxy(listwidth - 4 - static_cast<int>(std::strlen(where)) + 1, 1);
    cprintf("%s", where);
}

void
drawhit(int row, int i, bool isselected)
{
    const verseplace &h = hits[i];
    const hitexcerpt &x = excerpts[i];
    char ref[refcells + 1];
    std::snprintf(ref, sizeof ref, "%s %d:%d", placename[h.book], h.number, h.verse);
    int base = isselected ? chosen : plain, litattr = isselected ? litchosen : litplain;
    gotoxy(1, row);
    setcolours(base);
    cprintf("%-18.18s", ref);
    for (int c = 0; c < excerptwidth; c++) {
        bool on = x.text[c] != '\0' && (x.lit >> c & 1);
        setcolours(on ? litattr : base);
        putch(c < static_cast<int>(std::strlen(x.text)) ? static_cast<unsigned char>(x.text[c])
                                                         : ' ');
    }
    setcolours(plain);
}

void
drawrows(const char *typed, int first, int shown, int selected)
{
    drawheader(typed, selected);
    for (int r = 0; r < shown; r++)
        drawhit(r + 2, first + r, first + r == selected);
}

// The first hit in the book a letter names, or -1.
int
firstinbook(int key)
{
    std::int16_t b = bookbyletter(static_cast<unsigned char>(key));
    for (int i = 0; b >= 0 && i < nhits; i++)
        if (hits[i].book == b)
            return i;
    return -1;
}

} // namespace

int
pickhit(const char *typed)
{
    int shown = nhits < listrows ? nhits : listrows;
    int height = shown + 2;
    if (!openlargebox(listx, listy, listwidth, height, 1, saved, listwidth * (listrows + 2)))
        return -1;
    int selected = hitat >= 0 && hitat < nhits ? hitat : 0, first = 0, action;
    for (;;) {
        if (selected < first)
            first = selected;
        else if (selected >= first + shown)
            first = selected - shown + 1;
        drawrows(typed, first, shown, selected);
        gotoxy(1, 1);
        int key = nextkey();
        action = keyaction(hitkeys, key);
        if (action == hitleave || action == hitopen)
            break;
        switch (action) {
        case hithelp: keyhelp(hitkeys); break;
        case hitbook: { // a book's first letter: its first hit
            int b = firstinbook(key);
            selected = b >= 0 ? b : selected;
            break;
        }
        case hitdown: selected += selected < nhits - 1 ? 1 : 0; break;
        case hitup: selected -= selected > 0 ? 1 : 0; break;
        case hitpgdn: selected = selected + shown < nhits ? selected + shown : nhits - 1; break;
        case hitpgup: selected = selected > shown ? selected - shown : 0; break;
        case hitfirst: selected = 0; break;
        case hitlast: selected = nhits - 1; break;
        default: break;
        }
    }
    closebox(listx, listy, listwidth, height);
    return action == hitopen ? selected : -1;
}
