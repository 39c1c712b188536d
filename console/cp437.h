// Code page 437: the glyph of every byte, and the way back from a character to its byte.
#pragma once

#include <cstdint>
#include <string>

// The Unicode character that shows byte b as the PC shows it (0x00 and 0xFF as blanks).
char32_t cp437glyph(unsigned char b);
// Appends the UTF-8 form of a character to s.
void appendutf8(std::string &s, char32_t u);
// The byte whose glyph is u, or -1 when code page 437 has no such glyph.
int cp437byte(char32_t u);
