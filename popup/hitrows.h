// The rows of a list of hits, as both programs draw them inside the list's window: the top row
// with what was searched and the chosen hit's number, and a row a hit with its reference and
// its excerpt, the found words lit.
#pragma once

#include "excerpt.h"

constexpr int hitrefcells = 18; // a hit's reference: "Handelingen 28:31" and a blank

// The colours of a hit's row and of its found words, on a plain row and on the chosen one.
struct hitcolours {
    int plain, chosen, found, foundchosen;
};

// The top row of a list width columns wide (its frame included): text and the note after it
// (null for none) from the left, cut to leave room for where (such as "3/24") at the right; in
// the plain colours.
void hitheader(const char *text, const char *note, const char *where, int width,
               const hitcolours &c);
// A hit's row: the reference in hitrefcells cells, then the excerpt over excerptwidth cells;
// the plain colours are current after it.
void hitrow(int row, const char *ref, const hitexcerpt &x, bool chosen, const hitcolours &c);
