// The text console: an 80x25 screen of cells in code page 437 with a window, a cursor and
// colours, and a keyboard that delivers PC key bytes. The in-memory screen is the truth; a
// backend (a real terminal, or a key script in tests) shows it and supplies the keys.
#pragma once

#include "cells.h"

#include <cstdint>
#include <string_view>

// Screen positions are 1-based (column, row); window-relative operations count from the
// active window's top-left cell.

// Makes the rectangle the active window, cursor at its 1,1; ignored unless it lies on the screen.
void window(int left, int top, int right, int bottom);
// Moves the cursor inside the active window; ignored outside it.
void gotoxy(int x, int y);
// Foreground colour 0..15 of later output.
void textcolor(int c);
// Background colour 0..7 of later output.
void textbackground(int c);
// Fills the window with blanks in the current colours; cursor to 1,1.
void clrscr();
// Blanks from the cursor to the window's right edge; the cursor stays.
void clreol();
// Writes one byte at the cursor: 13, 10, 8 and 7 act as controls, every other byte is a glyph.
void putch(int c);
// Formatted output through putch: %d %i %u %c %s %% with "-", width and precision.
int cprintf(const char *format, ...) __attribute__((format(printf, 1, 2)));
// Copies the cells of a screen rectangle into buf, two bytes a cell; 0 if off the screen.
int gettext(int left, int top, int right, int bottom, void *buf);
// Writes such a buffer back into the rectangle; 0 if off the screen.
int puttext(int left, int top, int right, int bottom, const void *buf);
// Copies a rectangle to a new top-left corner, overlap allowed; 0 if either lies off the screen.
int movetext(int left, int top, int right, int bottom, int newleft, int newtop);
// Deletes the window row of the cursor; the rows below move up, the bottom row becomes blank.
void delline();
// 0 hides the cursor, 1 and 2 show it.
void _setcursortype(int type);
// Waits for a key without echo: a byte 0..255; an extended key gives 0, then its scan code.
int getch();
// Whether a key is waiting, so that getch would not wait for it; it never waits itself.
bool keywaiting();

// A task for the key wait, such as a write held back while keys came fast: while no key comes,
// the wait calls task(false) and waits at most the milliseconds it returns (-1: no limit)
// before it calls it again. A signal that ends the program during the wait calls task(true)
// once before the end, and so does the scripted backend when its keys run out. Null: none.
void consoleidle(int (*task)(bool now));

// The cell of the last click or turn of the wheel that getch gave (scanclick, scanwheelup,
// scanwheeldown), in screen positions: outside 1..80 and 1..25 when it was beside the screen.
int mousecol();
int mouserow();
// The text of the last paste that getch gave (scanpaste): code page 437 bytes, each line break
// as one 10, at most pastemax (paste.h) bytes.
std::string_view pastedtext();

// The window title the terminal is to show, where it has one (code page 437; longer ones are
// cut); sent with the next update, only when it changed.
void consoletitle(const char *text);
// The window title asked for last.
const char *currenttitle();
// Puts text (code page 437) on the clipboard through the terminal; false where the terminal
// cannot take it.
bool consolecopy(const char *text, int len);

// Choices made before consolestart: mouse false keeps mouse reports off (also
// VELMARIS_MOUSE=off), corner true keeps the screen in the top-left corner of a larger window
// rather than in its centre.
void consolechoices(bool mouse, bool corner);

// The keys that end the program (as its own end would) while the terminal is too small to
// show it; every other key is dropped then. Empty at start.
void consoleexitkeys(const char *keys);

// The cursor shape as the PC keeps it: start line in the high byte, end line in the low byte;
// bit 5 of the start line (0x2000) hides the cursor.
std::uint16_t cursorshape();
// Sets the cursor shape; 0x2000 hides the cursor, any shape without it shows it.
void changecursorshape(std::uint16_t shape);

// Where the cursor is in screen positions, and the active window's corners.
int cursorcol();
int cursorrow();
int windowleft();
int windowtop();
int windowright();
int windowbottom();
// The current colour byte (background * 16 + foreground).
int currentattr();
// Whether the cursor is shown.
bool cursorvisible();
// One cell of the screen, by screen position.
cell cellat(int col, int row);

// Starts the console on the controlling terminal. Returns false, after a message on standard
// error, when standard input or output is not a terminal.
bool consolestart();
// Writes the screen to the terminal (only what changed). getch does it before it waits.
void consolepresent();
// Leaves the terminal as it was found, with the last screen still on it and the cursor where
// the program left it. Safe to call more than once.
void consolestop();
// Ends the program: the terminal is put back first. Writes text to standard output after it
// (each "\n" as CR LF) when given. In tests the scripted backend turns this into an exception.
[[noreturn]] void consoleexit(int status, const char *text = nullptr);

// The console back to its start state: blank screen in light grey on black, whole-screen
// window, cursor visible at 1,1. Used by the scripted backend between tests.
void consolereset();
