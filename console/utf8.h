// UTF-8, the form in which the glyphs go to the terminal and the texts come from their sources.
#pragma once

#include <string>

// Appends the UTF-8 form of a character to s.
void appendutf8(std::string &s, char32_t u);
// Reads the character at the start of in[0..len-1], len at least 1. Returns its length, 1..4,
// with *u set; 0 when the bytes are a sound start of a character that needs more than len
// bytes; -n when the first n bytes start no character (a byte that leads none, an overlong
// form, a surrogate, a value past U+10FFFF, or byte n+1 not the continuation it must be):
// those n bytes are to be skipped.
int decodeutf8(const unsigned char *in, int len, char32_t *u);

// A UTF-8 decoder fed one byte at a time, for a stream such as a terminal's output.
struct utf8stream {
    unsigned char bytes[4];
    int count = 0; // bytes of a character begun
};
// Feeds byte c: 1 when it completes a character (*u set); 0 when it is taken (a character begun,
// or a broken sequence dropped); -1 when it is a byte below 0x80 that starts no character, left
// to the caller (also right after a broken sequence).
int utf8feed(utf8stream &s, unsigned char c, char32_t *u);
