// The terminal's character set, both ways. Out: the glyphs of code page 437 in it, in UTF-8 as
// they are; in a set of one byte a character the line and block glyphs in the terminal's
// line-drawing set, the rest converted, letters the set lacks folded to their base letters,
// and the nearest ASCII for whatever is left. In: the letters typed in it as the code page 437
// bytes of the same letters, or of the nearest ones.
#pragma once

#include <string>
#include <string_view>

// The bytes that show each code page 437 byte, and whether they are sent in the
// line-drawing set.
struct glyphtable {
    std::string glyph[256];
    bool linedrawn[256];
};

// Fills t for the character set codeset (null or "UTF-8": UTF-8), on a terminal whose
// line-drawing characters acsc describes (empty: it has no line-drawing set to use).
void makeglyphs(const char *codeset, const std::string &acsc, glyphtable &t);
// A text of the programs' own in code page 437 (help, messages), in the character set codeset:
// ASCII as it is, each byte from 0x80 on as its glyph in the set, or its nearest letters.
std::string owntext(const char *text, const char *codeset);
// A message made in UTF-8, in the character set codeset: in UTF-8 as it is; in another, each
// character that code page 437 has as its glyph there (or its nearest letters), "?" for others.
std::string messagetext(const std::string &utf8, const char *codeset);

// The character set in which the terminal sends typed letters (the locale's): UTF-8 (or null),
// as at start, or a set of one byte a character, whose bytes from 0x80 on then become the code
// page 437 byte of the same letter, where it has one.
void keycharset(const char *codeset);
// Whether typed letters come as UTF-8.
bool typesutf8();
// In a set of one byte a character, the key of a typed byte from 0x80 on; -1 when none.
int typedbyte(unsigned char b);
// The key of a character typed beyond ASCII: its own byte in the code page, or the nearest
// letter's; -1 when none is near.
int typedletter(char32_t u);
// Text in the character set codeset (the locale's, as above), such as a word given on the
// command line, as code page 437: each character as the key it would be when typed, and left
// out where it would be none (no letter near, or bytes that are no character of the set).
std::string fromlocale(const char *codeset, std::string_view text);
