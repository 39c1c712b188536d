// The bookmarks: nine slots, each a place with the first words of its verse, in a box that M
// opens over the pane. A digit puts the pane's place in its slot (asking before it replaces
// another), Enter goes to the chosen one, Delete clears it, Esc leaves the box as it was.
#include "console.h"
#include "content/keys.h"
#include "content/palette.h"
#include "content/texts.h"
#include "edition/book.h"
#include "places/places.h"
#include "popup.h"

#include <cstdio>

namespace {

constexpr int boxx = 10, boxy = 3, boxwidth = 62, boxheight = nmarks + 4;
constexpr int hintrow = nmarks + 2;
constexpr int frameattr = framecolours, textattr = rowcolours, chosenattr = chosencolours,
              hintattr = framecolours, askattr = noticecolours;
constexpr int refwidth = 18; // "Handelingen 28:31" and a blank

struct mark {
    bool set;
    place at;
    std::string words; // the first words of its verse, as the book file held them
};

mark marks[nmarks];

void
drawmark(int slot, bool chosen)
{
    const mark &m = marks[slot];
    char row[boxwidth];
    std::string ref = m.set ? placetext(m.at) : emptymark;
    std::snprintf(row, sizeof row, " %d  %-*s %s", slot + 1, refwidth, ref.c_str(),
                  m.set ? m.words.c_str() : "");
    popuprow(slot + 1, row, chosen ? chosenattr : textattr);
}

void
drawmarks(int chosen)
{
    for (int i = 0; i < nmarks; i++)
        drawmark(i, i == chosen);
}

void
say(const char *text, int attr)
{
    popuprow(hintrow, (std::string(" ") + text).c_str(), attr);
}

// Whether the slot may take the pane's place: at once when it is free or holds that place
// already, else after J to the question.
bool
mayreplace(int slot, const place &p)
{
    const mark &m = marks[slot];
    if (!m.set || sameplace(m.at, p))
        return true;
    char question[boxwidth];
    std::snprintf(question, sizeof question, replacemark, slot + 1,
                  placetext(m.at).c_str());
    say(question, askattr);
    int k = getch();
    if (k == 0)
        getch();
    say(markshint, hintattr);
    return k == 'J' || k == 'j';
}

void
putmark(int slot)
{
    wantedplace w = {hereplace(), false, {}};
    if (mayreplace(slot, w.at)) {
        findplaces(book, &w, 1);
        setmark(slot, w.at, w.words);
    }
}

} // namespace

void
clearmarks()
{
    for (mark &m : marks)
        m = {};
}

void
clearmark(int slot)
{
    if (slot >= 0 && slot < nmarks)
        marks[slot] = {};
}

bool
markat(int slot, place *p)
{
    if (slot < 0 || slot >= nmarks || !marks[slot].set)
        return false;
    *p = marks[slot].at;
    return true;
}

void
setmark(int slot, const place &p, const std::string &words)
{
    if (slot >= 0 && slot < nmarks)
        marks[slot] = {true, p, words};
}

// The box shows the bookmarks as the state file holds them now, so that a mark set in another
// window is there; they are taken in again before one is used, set or cleared.
void
showmarks()
{
    takeinmarks(false);
    if (!popupopen(boxx, boxy, boxwidth, boxheight, frameattr, textattr, markstitle))
        return;
    int chosen = 0;
    drawmarks(chosen);
    say(markshint, hintattr);
    for (;;) {
        int key = nextkey();
        int action = keyaction(markkeys, key);
        if (action == markclick) { // a mark's row goes there; beside the box, back as with Esc
            int col = mousecol(), row = mouserow() - (boxy + 1);
            bool inbox = col >= boxx && col < boxx + boxwidth && mouserow() >= boxy &&
                         mouserow() < boxy + boxheight;
            if (!inbox)
                action = markleave;
            else if (row >= 0 && row < nmarks)
                action = markgo, chosen = row;
        }
        if (action == markleave)
            break;
        if (action == markgo || action == markkeep || action == markclear)
            takeinmarks(true); // a failure was told when the box opened
        if (action == markgo && marks[chosen].set) {
            place p = marks[chosen].at;
            popupclose();
            wantedplace w = {p, false, {}};
            if (!findplaces(p.book, &w, 1) || !w.found) {
                // Kept from books elsewhere: told, and the mark stays for them.
                char text[160];
                std::snprintf(text, sizeof text, markelsewhere, placetext(p).c_str());
                shownotice(text);
                return;
            }
            recordjump();
            showplace(p);
            return;
        }
        if (action == markkeep)
            putmark(chosen = key - '1');
        else if (action == markhelp)
            keyhelp(markkeys);
        else if (action == markup && chosen > 0)
            chosen--;
        else if (action == markdown && chosen < nmarks - 1)
            chosen++;
        else if (action == markfirst)
            chosen = 0;
        else if (action == marklast)
            chosen = nmarks - 1;
        else if (action == markclear)
            clearmark(chosen);
        drawmarks(chosen);
    }
    popupclose();
}
