// The glyphs of code page 437 in the terminal's character set: in UTF-8 as they are; in a set
// of one byte a character the line and block glyphs in the terminal's line-drawing set, the
// rest converted, letters the set lacks folded to their base letters, and the nearest ASCII
// for whatever is left.
#pragma once

#include <string>

// The bytes that show each code page 437 byte, and whether they are sent in the
// line-drawing set.
struct glyphtable {
    std::string glyph[256];
    bool linedrawn[256];
};

// Fills t for the character set codeset (null or "UTF-8": UTF-8), on a terminal whose
// line-drawing characters acsc describes (empty: it has no line-drawing set to use).
void makeglyphs(const char *codeset, const std::string &acsc, glyphtable &t);
