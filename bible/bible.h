// The Bible reader: start-up and key loop, book loading, the text pane, pop-up boxes and
// menus, the guide and the info pages.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr std::size_t textsize = 155000; // the text buffer
constexpr int maxchapters = 30;          // entries of the chapter table
constexpr int panerows = 24;             // screen rows 2..25
constexpr int savecells = 500;           // cells the save-under buffer holds

// Start-up and shared services.
int biblemain(int argc, char **argv);      // the reader's whole life; returns 0
// The reader as at program start: Psalmen, no text buffer, no box open. biblemain begins with
// it, so that a run starts afresh also after one that stopped half-way in the same process (a
// test whose key script ran out inside a box).
void biblereset();
void redraw();                             // blank blue screen with the main status line
void statusline(const char *text);         // a status text on the window's top row, [keys] lit
[[noreturn]] void fatal(const char *message); // ends the program with a message at row 25
std::int16_t bookbyletter(unsigned char letter); // book index of a file's first letter, or -1
std::uint16_t getcursorshape();            // the cursor shape now
void setcursorshape(std::uint16_t shape);  // sets the cursor shape; 0x2000 hides it

extern std::int16_t book;         // the current book, 0..4
extern std::uint16_t savedcursor; // the cursor shape found at start
extern char *textbuf;             // the loaded book, textsize bytes
extern void *(*reservetext)(std::size_t); // how textbuf is reserved (tests may refuse it)

// Book loading.
void loadbook();                  // reads the current book's file into textbuf
extern std::int32_t textend;      // position of the text's closing NUL
extern std::int32_t chapterpos[maxchapters]; // line feed before each chapter heading
extern std::int16_t nchapters;    // chapter table entries the last load filled

// The text pane.
void fillpane(std::int32_t pos);     // draws the 24 pane rows from pos
std::int32_t drawline(std::int32_t pos); // draws one line at the cursor; the next line's start
std::int32_t prevline(std::int32_t pos); // the start of the line before the one at pos
void linedown();                     // one line forward
void lineup();                       // one line back
void pagedown();                     // a page forward, the bottom line on top
void pageup();                       // a page back, the top line at the bottom
extern std::int32_t linepos[panerows]; // where each pane row's line starts
extern std::int32_t nextpos;           // where the line below the pane starts

// Pop-up boxes and the list menu.
bool openbox(int x, int y, int width, int height, int style); // saves, frames, clears; false if refused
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
