// A bracketed paste: the text between the terminal's start and end markers, taken as text and
// never as keys, whatever it holds.
#pragma once

#include <cstddef>

// The most text of one paste that is kept; the rest is read and dropped.
constexpr int pastemax = 1024;

// A paste being read: the text so far in code page 437, with each line break (CR, LF or CR LF)
// as one 10 and a tab as a blank; other control bytes are dropped.
struct pastereader {
    unsigned char text[pastemax];
    int len;
    unsigned char pending[4]; // a character begun in the typed character set
    int npending;
    int endmatched;           // bytes of the end marker seen so far
    bool aftercr;             // the last byte was CR: a LF after it ends the same line
};

// A reader with nothing read yet.
void pastebegin(pastereader &p);
// Takes the bytes in[0..len-1] of a paste. Returns how many it used; *done is set when the
// end marker was the last of them (the bytes after it are keys again).
int pastetake(pastereader &p, const unsigned char *in, int len, bool *done);
