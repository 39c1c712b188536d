// Code page 437: the glyph of every byte, and the way back from a character to its byte.
#pragma once

#include "utf8.h" // the glyphs go to the terminal, the pictures and the tests as UTF-8

#include <cstdint>

// The Unicode character that shows byte b as the PC shows it (0x00 and 0xFF as blanks).
char32_t cp437glyph(unsigned char b);
// The byte whose glyph is u, or -1 when code page 437 has no such glyph.
int cp437byte(char32_t u);
