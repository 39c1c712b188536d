// The one set of rules by which a book file becomes the reader's text, for the loader (into the
// text buffer) and for the search (a verse at a time, so that no second buffer of a whole book
// is needed). The sink receives the text in runs of bytes, as the text buffer would hold it:
//   void put(const char *p, std::int32_t n);  the next n bytes of the text
//   void chapter(std::int32_t pos);           a chapter heading starts; pos is the line feed
//                                              before it
#pragma once

#include "bytes16.h"
#include "edition/book.h"

#include <cstdio>

namespace bookread {

// Why a book file's text does not fit the reader: it fits, it is longer than the text buffer,
// or it has more chapter headings than the chapter table takes.
enum overflow { fits = 0, toolong = 1, toomanychapters = 2 };

constexpr int ctrlz = 0x1A;
constexpr char marker = '~';
constexpr std::int32_t lastbyte = textsize - 1; // the closing NUL needs the last byte

// The last four bytes written, the newest in the low byte, after n more bytes from p.
inline std::uint32_t
shiftin(std::uint32_t last, const char *p, std::int32_t n)
{
    for (std::int32_t i = n > 4 ? n - 4 : 0; i < n; i++)
        last = last << 8 | static_cast<unsigned char>(p[i]);
    return last;
}

// Whether a byte asks for a look: a carriage return, Ctrl-Z, the heading letter.
inline bool
stopbyte(char c, char letter)
{
    return c == '\r' || c == ctrlz || c == letter;
}

// The same for the bytes of a block, as a mask.
inline bytes16::block
stopsin(bytes16::block b, char letter)
{
    return bytes16::equal(b, '\r') | bytes16::equal(b, ctrlz) |
           bytes16::equal(b, static_cast<unsigned char>(letter));
}

// Carriage returns are dropped, Ctrl-Z ends the file, a marker goes before each of at most
// maxchapters headings (a heading letter right after the end of a line, two empty lines and a
// blank), and the text stops where the text buffer would be full. Returns the text's length;
// *why (when given) tells whether the file was cut there or had more headings than were
// marked, so that such a file is refused rather than shown in part.
// The bytes between those that ask for a look (a carriage return, Ctrl-Z, the heading letter)
// go to the sink as one run.
template <class sink>
std::int32_t
readtext(std::FILE *f, char letter, sink &out, overflow *why = nullptr)
{
    overflow ignored;
    overflow &over = why ? *why : ignored;
    over = fits;
    std::int32_t w = 0;
    std::int16_t n = 0;
    std::uint32_t last = 0;
    constexpr std::uint32_t heading = '\n' << 24 | '\n' << 16 | '\n' << 8 | ' ';
    char chunk[16384];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, f)) > 0;) {
        for (const char *p = chunk, *e = chunk + got; p < e;) {
            const char *r = p;
            for (int at = 16; at == 16 && e - r >= 16; r += at)
                at = bytes16::first(stopsin(bytes16::load(r), letter));
            while (r < e && !stopbyte(*r, letter))
                r++;
            std::int32_t run = static_cast<std::int32_t>(r - p);
            bool full = run > lastbyte - w; // the buffer is full: the text stops here
            run = full ? lastbyte - w : run;
            if (full)
                over = toolong;
            out.put(p, run);
            w += run;
            last = shiftin(last, p, run);
            if (full || r == e)
                break;
            if (*r == ctrlz)
                return w;
            p = r + 1;
            if (*r == '\r')
                continue;
            if (n == maxchapters && w >= 4 && last == heading)
                over = toomanychapters;
            if (n < maxchapters && w >= 4 && last == heading) {
                if (w + 2 > lastbyte) {
                    over = toolong;
                    return w;
                }
                out.chapter(w - 2);
                n++;
                out.put(&marker, 1);
                w++;
                last = last << 8 | static_cast<unsigned char>(marker);
            }
            if (w + 1 > lastbyte) {
                over = toolong;
                return w;
            }
            out.put(r, 1);
            w++;
            last = last << 8 | static_cast<unsigned char>(*r);
        }
        if (w == lastbyte) {
            for (int c; (c = std::fgetc(f)) != EOF && c != ctrlz;)
                if (c != '\r') { // a byte of text past the buffer's end
                    over = toolong;
                    break;
                }
            break;
        }
    }
    return w;
}

} // namespace bookread
