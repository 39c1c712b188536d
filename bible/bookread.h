// The one set of rules by which a book file becomes the reader's text, for the loader (into the
// text buffer) and for the search (a verse at a time, so that no second buffer of a whole book
// is needed). The sink receives the text byte by byte, as the text buffer would hold it:
//   void put(char c);                 the next byte of the text
//   void chapter(std::int32_t pos);   a chapter heading starts; pos is the line feed before it
#pragma once

#include "bible.h"

#include <cstdio>

namespace bookread {

constexpr int ctrlz = 0x1A;
constexpr char marker = '~';
constexpr std::int32_t lastbyte = textsize - 1; // the closing NUL needs the last byte

// Carriage returns are dropped, Ctrl-Z ends the file, a marker goes before each of at most
// maxchapters headings (a heading letter right after the end of a line, two empty lines and a
// blank), and the text stops where the text buffer would be full. Returns the text's length.
template <class sink>
std::int32_t
readtext(std::FILE *f, char letter, sink &out)
{
    // The counts in locals, and the last four bytes written kept in a word: the sink's stores
    // then cannot make the compiler read them again for every byte.
    std::int32_t w = 0;
    std::int16_t n = 0;
    std::uint32_t last = 0; // the last four bytes written, the newest in the low byte
    constexpr std::uint32_t heading = '\n' << 24 | '\n' << 16 | '\n' << 8 | ' ';
    unsigned char chunk[4096];
    bool end = false;
    for (std::size_t got; !end && (got = std::fread(chunk, 1, sizeof chunk, f)) > 0;) {
        for (std::size_t i = 0; i < got; i++) {
            char c = static_cast<char>(chunk[i]);
            if (c == ctrlz) {
                end = true;
                break;
            }
            if (c == '\r')
                continue;
            if (c == letter && n < maxchapters && w >= 4 && last == heading) {
                if (w + 2 > lastbyte) {
                    end = true;
                    break;
                }
                out.chapter(w - 2);
                n++;
                out.put(marker);
                w++;
                last = last << 8 | static_cast<unsigned char>(marker);
            }
            if (w + 1 > lastbyte) {
                end = true; // the buffer is full: the text stops here
                break;
            }
            out.put(c);
            w++;
            last = last << 8 | static_cast<unsigned char>(c);
        }
    }
    return w;
}

} // namespace bookread
