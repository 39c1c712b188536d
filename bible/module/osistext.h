// A module's verse as this edition's text: code page 437 on one line, the translators' added
// words in [brackets], notes and headings left out. No libsword here: plain bytes in, plain
// bytes out, so that the rules can be tested and fuzzed on their own.
#pragma once

#include <cstddef>
#include <string>

// Sets out to the verse that the UTF-8 entry [raw, raw + len) holds. With markup the entry is
// OSIS: tags go, <transChange type="added"> becomes [ and ], the contents of <note> and
// <title> go, entities become their characters. Without, the entry is plain text. Blanks and
// line breaks become one blank, a leading pilcrow goes, and a bracket of the text itself
// becomes a parenthesis, so that only added words stand in brackets.
void osistext(const char *raw, std::size_t len, bool markup, std::string &out);
// Sets out to the title of a psalm that an OSIS entry [raw, raw + len) holds before its
// verse (a <title> of type "psalm", or a canonical one), as osistext sets a verse; empty when it
// holds none.
void osistitle(const char *raw, std::size_t len, std::string &out);
// The code page 437 byte for a character: its own where the code page has it, else the nearest
// (quotes, dashes, spaces, a letter's base letter), else '?'. Appends it (or several) to out.
void cp437append(char32_t u, std::string &out);
