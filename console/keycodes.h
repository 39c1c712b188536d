// The keys as the programs see them: the plain key bytes they act on, the PC scan codes of the
// extended keys, and the one value that carries either kind of key through a backend, the key
// decoder and a test's key list.
#pragma once

// Plain key bytes.
constexpr int keybackspace = 8;
constexpr int keyenter = 13;
constexpr int keyesc = 27;

// PC scan codes of the extended keys the terminal can send. getch gives 0, then the scan code.
enum scancode : int {
    scanf1 = 59, // F2..F10 follow as 60..68
    scanf10 = 68,
    scanhome = 71,
    scanup = 72,
    scanpgup = 73,
    scanleft = 75,
    scanright = 77,
    scanend = 79,
    scandown = 80,
    scanpgdn = 81,
    scanins = 82,
    scandel = 83,
    // Beyond the PC's own: what a mouse or a paste gives, as keys of their own that a screen
    // which does not know them passes over as any other scan code.
    scanwheelup = 0xF1,   // the wheel turned away from the reader
    scanwheeldown = 0xF2, // ... towards the reader
    scanclick = 0xF3,     // the left button pressed: mousecol() and mouserow() tell where
    scanpaste = 0xF4,     // a text pasted: pastedtext() holds it
};

// A key as one value: 0..255 a plain byte, extendedkey + scan code an extended key.
constexpr int extendedkey = 0x100;

// The value of an extended key.
constexpr int
extkey(int scan)
{
    return extendedkey + scan;
}

// A mouse report as the decoder gives it: mousekey, the action (0 click, 1 wheel up, 2 wheel
// down) times mouseaction, the row times mouserowunit and the column, both counted from 1 in
// the terminal's window and kept at most mousemaxcell. getch turns it into the action's scan
// code, the cell into a screen position.
constexpr int mousekey = 0x10000000;
constexpr int mouseaction = 0x1000000;
constexpr int mouserowunit = 0x1000;
constexpr int mousemaxcell = 0xFFF;
enum mousekind : int { mouseclick = 0, mousewheelup = 1, mousewheeldown = 2 };

constexpr int
mousereport(mousekind kind, int col, int row)
{
    col = col < 1 ? 1 : col > mousemaxcell ? mousemaxcell : col;
    row = row < 1 ? 1 : row > mousemaxcell ? mousemaxcell : row;
    return mousekey + kind * mouseaction + row * mouserowunit + col;
}

// The start and the end of a bracketed paste, as the decoder gives them; what comes between
// them is text, not keys (paste.h).
constexpr int pastestartkey = 0x2000;
constexpr int pasteendkey = 0x2001;
