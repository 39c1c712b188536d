// The pop-ups both programs share: a framed box over the screen that puts every cell back
// when it closes, a notice of a few rows that the next key takes away, and the key help.
#pragma once

#include "keytable.h"

// Pop-ups over the whole screen, whose every cell comes back when they close.
// Saves the screen, window, colours and cursor, draws a single frame with the title in its
// top line, and makes the inside the window; false when two are open already.
bool popupopen(int x, int y, int width, int height, int frameattr, int textattr,
               const char *title);
void popupclose();                   // the screen, window, colours and cursor put back
int popupsopen();                    // pop-ups open now
void popuprow(int row, const char *text, int attr); // a row of the inside, blank-filled
// Forgets every open pop-up and the notice, as at the start of a run (the programs call it
// at their start).
void popupsreset();

// Shows a notice in a box over the middle of the screen, its text broken at blanks into at
// most three rows; the next key takes it away. A notice that is up already goes first.
void shownotice(const char *text);
// Takes the notice away (the programs call it after each key of their main loop).
void dropnotice();

// The key help of a screen in a box, a row for each line of its key table that has a label;
// Esc, ? or F1 closes it.
void keyhelp(const keytable &keys);
