// Finding words in the booklet: a box to type them in, the list of the pages that hold them with
// an excerpt each, N and P through those pages, and the found words lit on the page shown.
// The words are matched by the same rules as the Bible reader's search.
#include "console.h"
#include "content/booklet.h"
#include "content/keys.h"
#include "content/palette.h"
#include "content/texts.h"
#include "excerpt.h"
#include "hitrows.h"
#include "match.h"
#include "popup.h"
#include "tract.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The box hangs from the top of the screen as the Bible reader's does: the field on its first
// row, what there is to tell on the two rows below it.
constexpr int boxx = 11, boxy = 2, boxwidth = 60, boxheight = 5;
constexpr int fieldcells = 48;
constexpr int maxtyped = fieldcells - 1;
constexpr int ijletter = 0x98;

// The list across the whole screen: a header row, then a row per page with a hit.
constexpr int listx = 1, listy = 2, listwidth = 80;
constexpr int listrows = 20;
constexpr hitcolours listcolours = {foundrowcolours, foundchosencolours, foundwordcolours,
                                    foundwordchosen};

constexpr int maxpagecount = 128; // room for every page of the booklet

// The page area, where the found words are lit.
constexpr int arealeft = 9, areatop = 4, areacols = 64, arearows = 18;

char typed[maxtyped + 1];
int ntyped = 0, at = 0;

query found = {};             // what the last search looked for
int hitpages[maxpagecount];   // the pages (indexes) that hold it, in order
hitexcerpt excerpts[maxpagecount];
int nhitpages = 0;
bool lit = false;             // the found words are lit on the pages shown
bool anycase = false;         // a word of capitals was found in any case

// A page as matching sees it: its text without the markup, a run code as a blank, the start
// of the second column as a row break.
std::string
plaintext(int index)
{
    std::string s;
    for (const char *p = pagetab[index]; *p; p++) {
        if (*p != '$') {
            s += *p;
            continue;
        }
        if (!p[1])
            break;
        char code = *++p;
        if (code >= '0' && code <= '9')
            s += ' ';
        else if (code == 'K')
            s += '\n';
    }
    return s;
}

// Every page's text in turn, for the matcher's rule of capitals.
void
walkpages(void *, textlook look, void *lookctx)
{
    for (int i = 0; i < npages; i++) {
        std::string t = plaintext(i);
        if (!look(t.data(), t.data() + t.size(), lookctx))
            return;
    }
}

int
searchpages(const char *text)
{
    nhitpages = 0;
    if (!parsequery(text, &found))
        return 0;
    anycase = settlecapitals(&found, walkpages, nullptr);
    for (int i = 0; i < npages && nhitpages < maxpagecount; i++) {
        std::string t = plaintext(i);
        const char *b = t.data(), *e = b + t.size();
        wordspan spans[maxspans];
        int n = foundwords(found, b, e, spans, maxspans);
        if (n == 0)
            continue;
        makeexcerpt(b, e, spans, n, &excerpts[nhitpages]);
        hitpages[nhitpages++] = i;
    }
    return nhitpages;
}

void
say(int row, const char *text, int attr)
{
    popuprow(row, text, attr);
}

void
drawfield()
{
    gotoxy(1, 1);
    setcolours(findboxcolours);
    cprintf("%s", findprompt);
    setcolours(findfieldcolours);
    for (int i = 0; i < fieldcells; i++)
        putch(i < ntyped ? static_cast<unsigned char>(typed[i]) : ' ');
}

// A key that edits the field; true when the text changed.
bool
editfield(int key)
{
    if (key == ijletter) // the ij-letter as the two letters it is
        return ntyped + 2 <= maxtyped && editfield('i') && editfield('j');
    if (key == keybackspace || key == extkey(scandel)) {
        int from = key == keybackspace ? at - 1 : at;
        if (from < 0 || from >= ntyped)
            return false;
        std::memmove(typed + from, typed + from + 1, static_cast<size_t>(ntyped - from - 1));
        ntyped--;
        at = from;
        return true;
    }
    if (key == extkey(scanleft) || key == extkey(scanright) || key == extkey(scanhome) ||
        key == extkey(scanend)) {
        at = key == extkey(scanhome) ? 0 : key == extkey(scanend) ? ntyped
             : key == extkey(scanleft) ? (at > 0 ? at - 1 : 0)
                                       : (at < ntyped ? at + 1 : ntyped);
        return false;
    }
    if (key < 0x20 || key > 0xFE || key == 0x7F || ntyped == maxtyped)
        return false;
    std::memmove(typed + at + 1, typed + at, static_cast<size_t>(ntyped - at));
    typed[at++] = static_cast<char>(key);
    ntyped++;
    return true;
}

// The box: true when a search found pages, false when it was left with Esc.
bool
findbox()
{
    if (!popupopen(boxx, boxy, boxwidth, boxheight, findboxcolours, findboxcolours, ""))
        return false;
    at = ntyped; // the last query comes back, to change or to search again
    drawfield();
    say(2, findhint, findhintcolours);
    _setcursortype(2);
    bool result = false;
    for (;;) {
        gotoxy(static_cast<int>(std::strlen(findprompt)) + 1 + at, 1);
        int key = nextkey();
        int action = keyaction(findkeys, key);
        if (action == findleave)
            break;
        if (action == findhelp) {
            keyhelp(findkeys);
            continue;
        }
        if (action == findsubmit) {
            typed[ntyped] = '\0';
            if (searchpages(typed) > 0) {
                result = true;
                break;
            }
            char folded[4];
            if (foldtext(typed, folded, sizeof folded) > 0)
                say(2, findnone, findnoticecolours);
            continue;
        }
        if (editfield(key)) {
            drawfield();
            say(2, findhint, findhintcolours);
        }
    }
    _setcursortype(0);
    popupclose();
    return result;
}

void
drawhit(int row, int i, bool chosen)
{
    char ref[hitrefcells + 1];
    std::snprintf(ref, sizeof ref, findpage, hitpages[i] + 1);
    hitrow(row, ref, excerpts[i], chosen, listcolours);
}

void
drawlist(int first, int shown, int chosen)
{
    char header[2 * listwidth], where[24];
    if (nhitpages == 1)
        std::snprintf(header, sizeof header, findoneheader, typed);
    else
        std::snprintf(header, sizeof header, findheader, nhitpages, typed);
    std::snprintf(where, sizeof where, "%d/%d", chosen + 1, nhitpages);
    hitheader(header, anycase ? findanycase : nullptr, where, listwidth, listcolours);
    for (int r = 0; r < shown; r++)
        drawhit(r + 2, first + r, first + r == chosen);
}

// The list: the index of the hit chosen with Enter, -1 on Esc.
int
foundlist(int chosen)
{
    int shown = nhitpages < listrows ? nhitpages : listrows;
    if (!popupopen(listx, listy, listwidth, shown + 3, findboxcolours, foundrowcolours, ""))
        return -1;
    int first = 0, action;
    for (;;) {
        first = chosen < first ? chosen : chosen >= first + shown ? chosen - shown + 1 : first;
        drawlist(first, shown, chosen);
        gotoxy(1, 1);
        action = keyaction(foundkeys, nextkey());
        if (action == foundopen || action == foundleave)
            break;
        int last = nhitpages - 1;
        switch (action) {
        case foundhelp: keyhelp(foundkeys); break;
        case founddown: chosen += chosen < last ? 1 : 0; break;
        case foundup: chosen -= chosen > 0 ? 1 : 0; break;
        case foundpgdn: chosen = chosen + shown < last ? chosen + shown : last; break;
        case foundpgup: chosen = chosen > shown ? chosen - shown : 0; break;
        case foundfirst: chosen = 0; break;
        case foundlast: chosen = last; break;
        default: break;
        }
    }
    popupclose();
    return action == foundopen ? chosen : -1;
}

// The hit on the page shown, or the first after it, as an index into the hits.
int
hitfrom(int page)
{
    int i = 0;
    while (i < nhitpages && hitpages[i] + 1 < page)
        i++;
    return i < nhitpages ? i : 0;
}

} // namespace

int
tractfind(int page)
{
    if (!findbox())
        return -1;
    int i = foundlist(hitfrom(page));
    if (i < 0)
        return -1;
    lit = true;
    return hitpages[i] + 1;
}

int
tractnextfound(int page, int step)
{
    if (nhitpages == 0)
        return -1;
    int i = 0;
    if (step > 0) {
        while (i < nhitpages && hitpages[i] + 1 <= page)
            i++;
        i = i < nhitpages ? i : 0; // round to the first
    } else {
        i = nhitpages - 1;
        while (i >= 0 && hitpages[i] + 1 >= page)
            i--;
        i = i >= 0 ? i : nhitpages - 1; // round to the last
    }
    lit = true;
    return hitpages[i] + 1;
}

void
lightfound()
{
    if (!lit)
        return;
    // The page as the screen shows it, row by row; where each byte of it stands.
    char text[arearows * (areacols + 1)];
    int len = 0;
    for (int r = 0; r < arearows; r++) {
        for (int c = 0; c < areacols; c++)
            text[len++] = static_cast<char>(cellat(arealeft + c, areatop + r).ch);
        text[len++] = '\n';
    }
    wordspan spans[maxspans];
    int n = foundwords(found, text, text + len, spans, maxspans);
    window(1, 1, screencols, screenrows);
    for (int s = 0; s < n; s++)
        for (int k = spans[s].from; k < spans[s].from + spans[s].len; k++) {
            int col = arealeft + k % (areacols + 1), row = areatop + k / (areacols + 1);
            unsigned char cellbytes[2] = {cellat(col, row).ch,
                                          static_cast<unsigned char>(pagefoundcolours)};
            puttext(col, row, col, row, cellbytes);
        }
}

void
forgetfound()
{
    lit = false;
}

void
tractfindreset()
{
    nhitpages = ntyped = at = 0;
    lit = false;
}
