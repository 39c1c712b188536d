// The search box: a field to type words or a reference in, opened with the last query and
// walking back through the earlier ones; Enter goes to the place or searches, and tells in the
// box what it could not find.
#include "console.h"
#include "content/keys.h"
#include "content/palette.h"
#include "content/searchtexts.h"
#include "edition.h"
#include "keycodes.h"
#include "places/places.h"
#include "popup.h"
#include "screens/screens.h"
#include "search/search.h"

#include <cstdio>
#include <cstring>
#include <utility>

namespace {

// The box hangs from the status line like the menus: the field on its first row, what there
// is to tell on the two rows below it.
constexpr int boxx = 11, boxy = 2, boxwidth = 60, boxheight = 4;
constexpr int noticewidth = boxwidth - 4; // the contents window less its last column
static_assert(noticewidth == 56, "say() cuts its text to the notice width");
constexpr int fieldcol = 7;               // the field's first column in the contents window
constexpr int fieldcells = 48;
constexpr int maxtyped = fieldcells - 1;  // so the cursor after the last letter stays in the field

constexpr int contents = rowcolours, field = chosencolours, hint = framecolours,
              notice = noticecolours, selection = selectedcolours;

constexpr std::uint16_t underline = 0x0607; // the PC's cursor, when none was shown at start
constexpr std::uint16_t hiddencursor = 0x2000;

constexpr int ijletter = 0x98;

char typed[maxtyped + 1];
int ntyped = 0, at = 0;
bool told = false;      // the rows under the field tell something, not the hint
bool listready = false; // the hits were counted in the box: Enter shows them

bool chosen = false;    // the field's text is selected: a letter replaces it
bool repaint = false;   // the pane's lit words must go when the box closes

// The queries of this run, the latest last, each once; recalled walks them with up and down.
constexpr int maxqueries = 50;
char queries[maxqueries][maxtyped + 1];
// The last query searched that found nothing in any book: the same again is not searched
// again (lines of a paste that the terminal does not mark as one come as typed lines).
char foundnothing[maxtyped + 1];
int nqueries = 0, recalled = 0;

void
drawfield()
{
    gotoxy(1, 1);
    setcolours(contents);
    cprintf("%s", searchprompt);
    for (int i = 0; i < fieldcells; i++) {
        setcolours(chosen && i < ntyped ? selection : field);
        putch(i < ntyped ? static_cast<unsigned char>(typed[i]) : ' ');
    }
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
    if (repaint)
        fillpane(linepos[0]); // the words of the search before are lit no more
    repaint = false;
}

void
showtyped(const char *text)
{
    std::snprintf(typed, sizeof typed, "%s", text);
    ntyped = at = static_cast<int>(std::strlen(typed));
    chosen = ntyped > 0;
}

// Keeps a query for recall: once, as the latest, the oldest going when there are too many.
void
remember(const char *text)
{
    int i = 0;
    while (i < nqueries && std::strcmp(queries[i], text) != 0)
        i++;
    if (i == nqueries && nqueries == maxqueries)
        i = 0;
    else if (i == nqueries)
        nqueries++;
    for (; i < nqueries - 1; i++)
        std::memcpy(queries[i], queries[i + 1], sizeof queries[i]);
    std::snprintf(queries[nqueries - 1], sizeof queries[0], "%s", text);
}

// Up and down: the query before or after the recalled one; after the latest, an empty field.
void
recall(int step)
{
    int to = recalled + step;
    if (to < 0 || to > nqueries)
        return;
    recalled = to;
    showtyped(to < nqueries ? queries[to] : "");
}

// The books of this edition, after "Wel: ".
void
fivebooks(char *out, int size)
{
    int n = std::snprintf(out, static_cast<size_t>(size), "%s", alsohere);
    for (int b = 0; b < nbooks && n < size; b++)
        n += std::snprintf(out + n, static_cast<size_t>(size - n), "%s%s", b ? ", " : "",
                           bookname[b]);
}

// The numbers of the Psalms the book holds, after "De twintig: ", a run of them as "1-8".
bool
addpsalm(const verseview &v, void *ctx)
{
    auto &list = *static_cast<std::pair<int *, int> *>(ctx);
    if (v.place.verse < 0 && list.second < maxchapters)
        list.first[list.second++] = v.place.number;
    return true;
}

void
twentypsalms(char *out, int size)
{
    int numbers[maxchapters];
    std::pair<int *, int> list = {numbers, 0};
    walkbook(0, addpsalm, &list);
    int n = std::snprintf(out, static_cast<size_t>(size), "%s", thepsalms);
    for (int i = 0; i < list.second && n < size;) {
        int j = i;
        while (j + 1 < list.second && numbers[j + 1] == numbers[j] + 1)
            j++;
        const char *comma = i ? ", " : "";
        if (j >= i + 2)
            n += std::snprintf(out + n, static_cast<size_t>(size - n), "%s%d-%d", comma,
                               numbers[i], numbers[j]);
        else
            n += std::snprintf(out + n, static_cast<size_t>(size - n), "%s%d", comma, numbers[i]);
        i = j >= i + 2 ? j + 1 : i + 1;
    }
}

// The place that a typed text of references names: the reference, or the first of a list of
// them, as the shell reads the same text ("Joh 3:16 en 17", "joh 3:16; rom 5:8": the first
// verse here, every one there); a reference without a book's name lies in the book shown. A
// list takes only the books of this edition, so that words with numbers ("vers 3 van 21") are
// a text to find. False for a text to find.
bool
firstplace(const char *text, reference *r)
{
    if (parsereference(text, r))
        return true;
    passage ps[maxpassages];
    int n = parsepassages(text, ps, maxpassages);
    for (int i = 0; i < n; i++)
        if (ps[i].book == -2)
            return false;
    if (n < 1)
        return false;
    r->book = ps[0].namelen == 0 ? -1 : ps[0].book;
    r->chapter = ps[0].chapter;
    r->verse = ps[0].verse;
    r->namefrom = ps[0].namefrom;
    r->namelen = ps[0].namelen;
    return true;
}

// A reference that names a place of the book: true when the box has closed to show it.
bool
goreference(const reference &r)
{
    char text[noticewidth + 1], more[noticewidth + 1];
    if (r.book == -2) {
        std::snprintf(text, sizeof text, notinedition, r.namelen, typed + r.namefrom);
        if (readingmodule()) { // a module's books are too many to name in a notice
            tell(text);
            return false;
        }
        fivebooks(more, sizeof more);
        tell(text, more);
        return false;
    }
    std::int16_t b = r.book == -1 ? book : r.book;
    verseplace at;
    switch (findplace(b, r.chapter, r.verse, &at)) {
    case placenofile:
        std::snprintf(text, sizeof text, filemissing,
                      theedition().books[static_cast<std::size_t>(b)].file.c_str());
        tell(text);
        return false;
    case placenochapter:
        if (b == 0 && !readingmodule()) {
            std::snprintf(text, sizeof text, psalmmissing, r.chapter);
            twentypsalms(more, sizeof more);
            tell(text, more);
        } else {
            std::snprintf(text, sizeof text, chaptermissing, editionname(b), r.chapter);
            tell(text);
        }
        return false;
    case placenoverse:
        std::snprintf(text, sizeof text, versemissing, editionplace(b), r.chapter, r.verse);
        tell(text);
        return false;
    default: break;
    }
    int k = at.chapter;
    repaint = false; // the jump draws the pane anew
    stoplight();
    closesearch();
    recordjump();
    if (b != book)
        switchbook(b);
    gotoplace(k, r.verse);
    return true;
}

// The list of hits, and the jump to the one chosen.
bool
showhits()
{
    closesearch();
    int i = pickhit(typed);
    if (i >= 0)
        gotohit(i);
    return true;
}

// A search through the five books. The list comes at once, unless there is more to tell:
// books whose files are missing are named in the box, and the next Enter shows the list.
bool
gosearch()
{
    repaint = stoplight() || repaint;
    int n = searchbooks(typed);
    if (n > 0 && skippedbooks == 0)
        return showhits();
    char count[noticewidth + 1];
    if (morehits)
        std::snprintf(count, sizeof count, toomany, maxhits);
    else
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
    bool none = n == 0 && skippedbooks == 0;
    std::snprintf(foundnothing, sizeof foundnothing, "%s", none ? typed : "");
    return false;
}

// Enter: true when the box has closed.
bool
submit()
{
    typed[ntyped] = '\0';
    if (listready)
        return showhits();
    char folded[4];
    if (foldtext(typed, folded, sizeof folded) == 0)
        return false; // nothing to look for
    remember(typed);
    recalled = nqueries - 1;
    reference r;
    if (firstplace(typed, &r))
        return goreference(r);
    if (foundnothing[0] && std::strcmp(typed, foundnothing) == 0) {
        tell(notfound);
        return false;
    }
    return gosearch();
}

// An extended key in the field; true when the text changed.
bool
editkey(int scan)
{
    if (chosen && scan == scandel) {
        showtyped("");
        return true;
    }
    bool was = chosen;
    chosen = false;
    switch (scan) {
    case scanleft: at -= at > 0 ? 1 : 0; break;
    case scanright: at += at < ntyped ? 1 : 0; break;
    case scanhome: at = 0; break;
    case scanend: at = ntyped; break;
    case scandel:
        if (at == ntyped)
            return false;
        std::memmove(typed + at, typed + at + 1, static_cast<size_t>(ntyped - at - 1));
        ntyped--;
        return true;
    default: break;
    }
    return was; // the selection's colours go
}

// A plain key in the field: Backspace, or a letter (code page 437) to insert; true when the
// text changed.
bool
typekey(int k)
{
    if (chosen && (k == keybackspace || (k >= 0x20 && k != 0x7F && k != 0xFF))) {
        showtyped(""); // a letter replaces the selected query, Backspace clears it
        if (k == keybackspace)
            return true;
    }
    if (k == ijletter) // the ij-letter as the two letters it is
        return ntyped + 2 <= maxtyped && typekey('i') && typekey('j');
    if (k == keybackspace) {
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

// A paste: its text typed into the field, each line break as a blank, as far as the field
// takes it; nothing is searched before Enter.
bool
pastekeys()
{
    bool changed = false;
    for (char c : pastedtext())
        changed = typekey(c == '\n' ? ' ' : static_cast<unsigned char>(c)) || changed;
    return changed;
}

} // namespace

void
searchbox()
{
    if (!openbox(boxx, boxy, boxwidth, boxheight, 1))
        return;
    showtyped(nqueries > 0 ? queries[nqueries - 1] : "");
    recalled = nqueries > 0 ? nqueries - 1 : 0;
    listready = false;
    repaint = false;
    drawfield();
    told = true;
    untell();
    // The field shows the cursor in the shape the reader found at start.
    setcursorshape(savedcursor & hiddencursor ? underline : savedcursor);
    for (;;) {
        gotoxy(fieldcol + at, 1);
        int key = nextkey();
        bool changed = false;
        switch (keyaction(searchkeys, key)) {
        case searchleave: return closesearch();
        case searchsubmit:
            if (submit())
                return;
            break;
        case searchhelp: keyhelp(searchkeys); break;
        case searchrecallback: recall(-1); changed = true; break;
        case searchrecallon: recall(1); changed = true; break;
        case searchpaste: changed = pastekeys(); break;
        default:
            changed = key >= extendedkey ? editkey(key - extendedkey) : typekey(key);
            break;
        }
        if (changed) {
            listready = false;
            drawfield();
            untell();
        }
    }
}

void
forgetqueries()
{
    nqueries = recalled = 0;
    foundnothing[0] = '\0';
}
