// The reader's screens: start-up and the key loop, the status line, the text pane, the pop-up
// boxes and menus, the guide and the info pages. This room writes these globals; the others
// read them here.
#pragma once

#include <cstdint>

constexpr int panerows = 24;   // screen rows 2..25
constexpr int savecells = 500; // cells the save-under buffer holds

struct startplace; // where the command line opens the reader (cli.h)

// Start-up and shared services.
// The reader's whole life; returns 0. It opens at start when given, else in the book that the
// first argument's first letter picks.
int biblemain(int argc, char **argv, const startplace *start = nullptr);
// The reader as at program start: Psalmen, no text buffer, no box open, no places kept. biblemain
// begins with it, so that a run starts afresh also after one that stopped half-way in the same
// process (a test whose key script ran out inside a box).
void biblereset();
void redraw();                             // blank blue screen with the main status line
void statusline(const char *text);         // a status text on the window's top row, [keys] lit
[[noreturn]] void fatal(const char *message); // ends the program with a message at row 25
std::uint16_t getcursorshape();            // the cursor shape now
void setcursorshape(std::uint16_t shape);  // sets the cursor shape; 0x2000 hides it
extern std::uint16_t savedcursor;          // the cursor shape found at start

// The text pane.
void fillpane(std::int32_t pos);     // draws the 24 pane rows from pos
std::int32_t drawline(std::int32_t pos); // draws one line at the cursor; the next line's start
std::int32_t prevline(std::int32_t pos); // the start of the line before the one at pos
void linedown();                     // one line forward
void lineup();                       // one line back
void pagedown();                     // a page forward, the bottom line on top
void pageup();                       // a page back, the top line at the bottom
std::int32_t lastpane();             // where the last full pane of the book starts
extern std::int32_t linepos[panerows]; // where each pane row's line starts
extern std::int32_t nextpos;           // where the line below the pane starts

// Pop-up boxes and the list menu.
bool openbox(int x, int y, int width, int height, int style); // saves, frames, clears; false if refused
// The same for a box larger than the save-under buffer: its cells go to save, room cells.
bool openlargebox(int x, int y, int width, int height, int style, unsigned char *save, int room);
void closebox(int x, int y, int width, int height); // puts the saved cells back
void drawitems(int count, const char *const *items, int selected, int width); // the menu rows
int menu(int count, const char *const *items, int x, int width); // chosen index, or -1 on Esc
bool boxisopen();                      // whether a box holds the save-under buffer
void dropbox();                        // forgets the open box, leaving the screen as it is

// Book and chapter menus, guide and info pages.
void choosebook();   // the book menu; loads another book
void choosechapter(); // the chapter menu; shows a chapter from its start
void showguide();     // the guide through fourteen key texts
void showinfo();      // the three information pages
