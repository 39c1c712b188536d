// The terminal's output: a picture of what the terminal shows, kept in step with every byte
// sent, so that an update sends only the cells that differ from the in-memory screen, with the
// cheapest cursor motions, colour changes and erasures the terminal's description offers, and
// row moves of the screen as scrolls of a region. Nothing is drawn outside the 80x25 screen.
#pragma once

#include "cells.h"

#include <string>

// Takes the capabilities of the terminal loaded with terminfoload; the terminal is rows x cols.
// The next update clears the terminal and paints every cell.
void outputsetup(int rows, int cols);
// Glyphs in the given character set (the locale's): UTF-8 as they are; in any other (taken as
// a set of one byte a character), the line and block glyphs in the terminal's line-drawing
// set and the rest converted, letters the set lacks as their base letters, and the nearest
// ASCII for what is left.
void outputcharset(const char *codeset);
// Each code page 437 byte as text in the character set, for text that goes out beside the
// screen: UTF-8 as it is, in any other set converted, letters it lacks as their base letters,
// with the nearest ASCII where it has none (line and block glyphs too, as text has no
// line-drawing set).
void textglyphs(const char *codeset, std::string glyph[256]);
// The terminal's size is now rows x cols; the next update paints everything again.
void outputresize(int rows, int cols);
// Whether the screen stands in the middle of a terminal larger than it (true) or in its
// top-left corner (false, as at start); from the next outputresize on. Where the terminal is
// smaller, the screen's cells are counted from its top-left corner.
void outputplace(bool centred);
// The terminal cell of the screen's top-left one, 0-based: its row and its column.
int outputtop();
int outputleft();
// Forgets what the terminal shows (it may have been written by others): the next update
// clears it and paints every cell again.
void outputforget();
// Rows top..bottom (screen positions) of columns left..right moved by `by` rows, negative up;
// the next update sends it as a scroll where that saves bytes.
void outputmoved(int left, int top, int right, int bottom, int by);
// Appends to out what makes the terminal show the cells, with the cursor at col,row (screen
// positions) when visible, hidden otherwise.
void outputupdate(const cell (*cells)[screencols], int col, int row, bool visible,
                  std::string &out);
// Appends a notice of a few rows on a cleared terminal, cursor hidden; the next update
// paints everything again.
void outputnotice(const char *const *lines, int count, std::string &out);
// Appends what hands the terminal back after the last update: attributes off, the normal
// character set, the whole terminal as scroll region, the cursor at col,row, shown or hidden,
// and with lineend one line end after it, so that what comes next starts on a row of its own.
void outputfinish(int col, int row, bool visible, bool lineend, std::string &out);
// The bytes that put the terminal back from any state: attributes off, the normal character
// set, the whole terminal as scroll region, the cursor shown at column 1 of row 25. A signal
// handler writes them.
std::string outputrestore();
// The bytes of the terminal's bell.
std::string outputbell();
