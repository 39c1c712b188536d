// A found text's row in a list of hits: the text from a little before its first found word, cut
// to the row, and which of its cells are found words. Text in code page 437, as the matcher's.
#pragma once

#include "match.h"

#include <cstdint>

constexpr int excerptwidth = 58; // cells of a hit's text in a list of hits

// A hit's row: its text and which of its cells are found words (bit i for cell i).
struct hitexcerpt {
    char text[excerptwidth + 1];
    std::uint64_t lit;
};

// The excerpt of a text [text, end) whose found words are spans[0..n-1] (as foundwords gives
// them): without brackets, with one blank for each row break or run of blanks.
void makeexcerpt(const char *text, const char *end, const wordspan *spans, int n,
                 hitexcerpt *out);
