// The search box: a field to type a word or a reference in, the list of hits in the list menu,
// the jump to a verse with its number marked until the next key, and N for the next hit.
#include "bible.h"
#include "console.h"
#include "content/searchtexts.h"

#include <cstdio>
#include <cstring>

namespace {

// The box hangs from the status line like the menus: the field on its first row, what there
// is to tell on the two rows below it.
constexpr int boxx = 11, boxy = 2, boxwidth = 60, boxheight = 4;
constexpr int noticewidth = boxwidth - 4; // the contents window less its last column
static_assert(noticewidth == 56, "say() cuts its text to the notice width");
constexpr int fieldcol = 7;               // the field's first column in the contents window
constexpr int fieldcells = 48;
constexpr int maxtyped = fieldcells - 1;  // so the cursor after the last letter stays in the field

constexpr int contents = 0x0F, field = 0x70, hint = 0x07, notice = 0x0E;

constexpr int listx = 11, listwidth = 21; // the list of hits: "Handelingen 28:31" fits
constexpr int listrows = 21;              // items on one page of the list, as Johannes' menu
constexpr int labelsize = 24;

constexpr std::uint16_t underline = 0x0607; // the PC's cursor, when none was shown at start
constexpr std::uint16_t hiddencursor = 0x2000;

constexpr int markattr = 0x31; // a marked verse number: the cyan number in reverse
constexpr int maxmark = 8;

constexpr int esc = 27, enter = 13, backspace = 8;
constexpr int leftkey = 75, rightkey = 77, homekey = 71, endkey = 79, deletekey = 83;

char typed[maxtyped + 1];
int ntyped = 0, at = 0;
bool told = false;      // the rows under the field tell something, not the hint
bool listready = false; // the hits were counted in the box: Enter shows them

unsigned char markcells[maxmark * 2]; // the marked number's cells as they were drawn
int markrow = 0, markcols = 0;

char labels[listrows][labelsize];
const char *items[listrows];

void
setcolours(int attr)
{
    textcolor(attr & 15);
    textbackground(attr >> 4);
}

void
drawfield()
{
    gotoxy(1, 1);
    setcolours(contents);
    cprintf("%s", searchprompt);
    setcolours(field);
    for (int i = 0; i < fieldcells; i++)
        putch(i < ntyped ? static_cast<unsigned char>(typed[i]) : ' ');
    setcolours(contents);
}

// One row under the field, cut to the width that never reaches the window's last cell.
void
say(int row, const char *text, int attr)
{
    gotoxy(1, row);
    setcolours(contents);
    clreol();
    setcolours(attr);
    cprintf("%.56s", text);
    setcolours(contents);
}

void
tell(const char *first, const char *second = "")
{
    say(2, first, notice);
    say(3, second, notice);
    told = true;
}

void
untell()
{
    if (told) {
        say(2, searchhint, hint);
        say(3, "", contents);
    }
    told = false;
}

void
closesearch()
{
    closebox(boxx, boxy, boxwidth, boxheight);
    setcursorshape(hiddencursor);
}

void
markverse(std::int32_t pos)
{
    int row = 0;
    for (int i = 0; i < panerows && row == 0; i++)
        if (linepos[i] == pos)
            row = i + 2;
    int cols = 0;
    while (cols < maxmark && pos + cols < textend && textbuf[pos + cols] == ' ')
        cols++;
    while (cols < maxmark && pos + cols < textend && textbuf[pos + cols] >= '0' &&
           textbuf[pos + cols] <= '9')
        cols++;
    if (row == 0 || cols == 0)
        return;
    gettext(1, row, cols, row, markcells);
    unsigned char marked[maxmark * 2];
    std::memcpy(marked, markcells, sizeof marked);
    for (int c = 0; c < cols; c++)
        marked[c * 2 + 1] = markattr;
    puttext(1, row, cols, row, marked);
    markrow = row;
    markcols = cols;
}

// The verse's first line on the pane's top row, or its chapter's heading there when the verse
// follows right under it.
void
showverse(int chapter, std::int32_t verse)
{
    std::int32_t pos = versepos(loadedview(), chapter, verse);
    if (pos < 0) {
        fillpane(chapter < nchapters ? chapterpos[chapter] : 0);
        return;
    }
    std::int32_t top = prevline(pos);
    if (top == pos || textbuf[top] != ' ' || textbuf[top + 1] != '~')
        top = pos;
    fillpane(top);
    markverse(pos);
}

void
gotohit(int i)
{
    recordjump();
    hitat = i;
    const verseplace &h = hits[i];
    if (h.book != book) {
        book = h.book;
        loadbook();
    }
    showverse(h.chapter, h.verse);
}

// Where page p of the list starts: the first page holds one hit more, having no "...".
int
pagestart(int p)
{
    return p == 0 ? 0 : listrows - 1 + (p - 1) * (listrows - 2);
}

// The hits in the list menu, a page at a time as the chapter menus page: "meer" at the foot
// of a page leads to the next one, "..." at its head back to the one before.
void
pickhit()
{
    for (int page = 0;;) {
        int first = pagestart(page), count = 0;
        if (page > 0)
            items[count++] = "...";
        int left = nhits - first;
        int shown = left <= listrows - count ? left : listrows - count - 1;
        for (int i = 0; i < shown; i++, count++) {
            const verseplace &h = hits[first + i];
            std::snprintf(labels[count], labelsize, "%s %d:%d", placename[h.book], h.number,
                          h.verse);
            items[count] = labels[count];
        }
        bool more = first + shown < nhits;
        if (more)
            items[count++] = "meer";
        int k = menu(count, items, listx, listwidth);
        if (k < 0)
            return;
        if (page > 0 && k == 0)
            page--;
        else if (more && k == count - 1)
            page++;
        else
            return gotohit(first + k - (page > 0 ? 1 : 0));
    }
}

// A reference that names a place of the book: true when the box has closed to show it.
bool
goreference(const reference &r)
{
    char text[noticewidth + 1];
    if (r.book == -2) {
        std::snprintf(text, sizeof text, notinedition, r.namelen, typed + r.namefrom);
        tell(text);
        return false;
    }
    std::int16_t b = r.book == -1 ? book : r.book;
    bookview v = loadedview();
    if (b != book && !readbook(b, &v)) {
        closesearch(); // the reader must load the missing book, and so it stops
        book = b;
        loadbook();
        fillpane(0);
        return true;
    }
    int k = chapterindex(v, r.chapter);
    if (k < 0) {
        if (b == 0)
            std::snprintf(text, sizeof text, psalmmissing, r.chapter);
        else
            std::snprintf(text, sizeof text, chaptermissing, bookname[b], r.chapter);
        tell(text);
        return false;
    }
    if (r.verse >= 0 && versepos(v, k, r.verse) < 0) {
        std::snprintf(text, sizeof text, versemissing, placename[b], r.chapter, r.verse);
        tell(text);
        return false;
    }
    closesearch();
    recordjump();
    if (b != book) {
        book = b;
        loadbook();
    }
    if (r.verse >= 0)
        showverse(k, r.verse);
    else
        fillpane(k < nchapters ? chapterpos[k] : 0);
    return true;
}

// A search through the five books. The list comes at once, unless there is more to tell:
// books whose files are missing are named in the box, and the next Enter shows the list.
bool
gosearch()
{
    int n = searchbooks(typed);
    if (n > 0 && skippedbooks == 0) {
        closesearch();
        pickhit();
        return true;
    }
    char count[noticewidth + 1];
    std::snprintf(count, sizeof count, hitcount, n);
    char skipped[noticewidth + 1] = "";
    if (skippedbooks) {
        std::snprintf(skipped, sizeof skipped, "%s", notsearched);
        const char *comma = "";
        for (int b = 0; b < nbooks; b++)
            if (skippedbooks & (1 << b)) {
                std::size_t used = std::strlen(skipped);
                std::snprintf(skipped + used, sizeof skipped - used, "%s%s", comma, bookname[b]);
                comma = ", ";
            }
    }
    tell(n == 0 ? notfound : n == 1 ? onehit : count, skipped);
    listready = n > 0;
    return false;
}

// Enter: true when the box has closed.
bool
submit()
{
    typed[ntyped] = '\0';
    if (listready) {
        closesearch();
        pickhit();
        return true;
    }
    char folded[4];
    if (foldtext(typed, folded, sizeof folded) == 0)
        return false; // nothing to look for
    reference r;
    if (parsereference(typed, &r))
        return goreference(r);
    return gosearch();
}

// An extended key in the field; true when the text changed.
bool
editkey(int scan)
{
    switch (scan) {
    case leftkey: at -= at > 0 ? 1 : 0; break;
    case rightkey: at += at < ntyped ? 1 : 0; break;
    case homekey: at = 0; break;
    case endkey: at = ntyped; break;
    case deletekey:
        if (at == ntyped)
            return false;
        std::memmove(typed + at, typed + at + 1, static_cast<size_t>(ntyped - at - 1));
        ntyped--;
        return true;
    default: break;
    }
    return false;
}

// A plain key in the field: Backspace, or a letter (code page 437) to insert; true when the
// text changed.
bool
typekey(int k)
{
    if (k == backspace) {
        if (at == 0)
            return false;
        std::memmove(typed + at - 1, typed + at, static_cast<size_t>(ntyped - at));
        ntyped--;
        at--;
        return true;
    }
    if (k < 0x20 || k == 0x7F || k == 0xFF || ntyped == maxtyped)
        return false;
    std::memmove(typed + at + 1, typed + at, static_cast<size_t>(ntyped - at));
    typed[at++] = static_cast<char>(k);
    ntyped++;
    return true;
}

} // namespace

void
searchbox()
{
    if (!openbox(boxx, boxy, boxwidth, boxheight, 1))
        return;
    ntyped = at = 0;
    listready = false;
    drawfield();
    told = true;
    untell();
    // The field shows the cursor in the shape the reader found at start.
    setcursorshape(savedcursor & hiddencursor ? underline : savedcursor);
    for (;;) {
        gotoxy(fieldcol + at, 1);
        int k = getch();
        bool changed = false;
        if (k == 0)
            changed = editkey(getch());
        else if (k == esc)
            return closesearch();
        else if (k == enter) {
            if (submit())
                return;
        } else
            changed = typekey(k);
        if (changed) {
            listready = false;
            drawfield();
            untell();
        }
    }
}

void
nexthit()
{
    if (nhits > 0)
        gotohit((hitat + 1) % nhits);
}

void
unmarkverse()
{
    if (markcols > 0)
        puttext(1, markrow, markcols, markrow, markcells);
    markcols = 0;
}

void
forgetsearch()
{
    nhits = 0;
    hitat = -1;
    skippedbooks = 0;
    markcols = 0;
}
