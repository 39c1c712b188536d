// The console's one state record, shared by the screen operations and the backends.
#pragma once

#include "cells.h"
#include "keycodes.h" // the key values that readkey delivers
#include "paste.h"

#include <cstdint>

// What shows the screen and supplies the keys.
struct backend {
    int (*readkey)();                                  // blocks for the next key
    void (*present)();                                 // shows the cells
    // rows top..bottom of columns left..right moved by `by` rows (negative: up)
    void (*moved)(int left, int top, int right, int bottom, int by);
    void (*beep)();                                    // sounds the bell
    void (*stop)();                                    // puts the terminal back
    void (*leave)(int status, const char *text); // ends the program; never returns
    bool (*waiting)() = nullptr;                       // whether a key waits to be read
    bool (*copy)(const char *text, int len) = nullptr; // text to the clipboard; false if not
};

constexpr int titlemax = 80; // bytes of the window title kept

struct consolestate {
    cell cells[screenrows][screencols]; // the screen, row by row: the truth
    int left, top, right, bottom;       // active window, inclusive screen positions
    int x, y;                           // cursor inside the window, 1-based
    int attr;                           // colour byte of later output
    std::uint16_t shape;                // cursor shape; bit 0x2000 hides it
    int pendingscan;                    // scan code that getch returns next, or -1
    const char *exitkeys;               // keys that end the program when it cannot be shown
    int origincol, originrow;           // the terminal cell left of and above the screen's 1,1
    int mousecol, mouserow;             // the last mouse report's cell, screen positions
    unsigned char pasted[pastemax];     // the last paste's text (code page 437)
    int pastedlen;
    char title[titlemax + 1];           // the window title asked for (code page 437)
    const backend *io;                  // where keys come from and the screen goes to
};

extern consolestate con;

// The key wait's task (consoleidle); null when there is none.
extern int (*idletask)(bool now);

// The console operations the backends need (the full list is in console.h).
int cursorcol();
int cursorrow();
bool cursorvisible();
void _setcursortype(int type);
void consolereset();
void consolestop();
[[noreturn]] void consoleexit(int status, const char *text);

// A paste has been read: getch gives scanpaste for it next, pastedtext() the text.
void consolepasted(const unsigned char *text, int len);

// Selects the backend; the scripted one in tests, the terminal one in the programs.
void setbackend(const backend *b);
