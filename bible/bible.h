// The Bible reader: start-up and key loop, book loading, the text pane, pop-up boxes and
// menus, the guide and the info pages, finding words and going to verses, keeping one's place.
#pragma once

#include "keep.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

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

// Finding a word or going to a verse across the five books.
constexpr int maxhits = 5000; // hits one search keeps, in book order

// Where a verse stands: its book, its chapter by order in the book file and by the number of
// the chapter's heading, and its own number.
struct verseplace {
    std::int16_t book;
    std::int16_t chapter;
    std::int16_t number;
    std::int16_t verse;
};

// A book as the loader leaves it: text with chapter markers, its end and its chapter table.
struct bookview {
    const char *text;
    std::int32_t end;
    const std::int32_t *chapters;
    std::int16_t nchapters;
};

// What a reference typed in the search box names.
struct reference {
    std::int16_t book;     // 0..4; -1 the current book; -2 a book this edition lacks
    std::int32_t chapter;  // the chapter's number
    std::int32_t verse;    // the verse's number, -1 when only a chapter is named
    std::int16_t namefrom; // the book's name as typed: offset and length in the text
    std::int16_t namelen;
};

std::FILE *openbook(const char *name); // a book file to read, or null when it is no regular file
// Reads a book file into buf (textsize bytes): carriage returns dropped, Ctrl-Z ends the file,
// a marker before each of at most maxchapters headings (their places in chapters, the number in
// *count), the text stopped where the buffer is full, a closing NUL. The text's length.
std::int32_t readtext(std::FILE *f, char letter, char *buf, std::int32_t *chapters,
                      std::int16_t *count);
bool parsereference(const char *text, reference *ref); // false: no reference, a text to find
int foldtext(const char *text, char *out, int size); // the text as matching sees it; its length
bookview loadedview();                         // the loaded book
bool readbook(std::int16_t b, bookview *view); // book b's file read as the loader reads it
// The chapter whose heading has that number, or -1.
int chapterindex(const bookview &view, std::int32_t number);
// Where the first line of a chapter's verse starts, or -1.
std::int32_t versepos(const bookview &view, int chapter, std::int32_t verse);
int headingnumber(const bookview &view, int chapter); // the number in a chapter's heading
int searchbooks(const char *words); // finds the words in all five books; the number of hits
extern verseplace hits[maxhits];   // the last search's hits
extern int nhits;
extern int hitat;                  // the hit shown last, -1 before the first
extern std::uint8_t skippedbooks;  // bit b: book b's file was missing at the last search

void searchbox();    // Z, z and /: the search box, and the list of hits
void nexthit();      // N and n: the last search's next hit, round to the first
void unmarkverse();  // the marked verse number back to its colours
void forgetsearch(); // no hits, no mark: as at start

// Keeping one's place: places in the books, the way back, the bookmarks, the state file and
// the key help.
constexpr int nmarks = 9;
constexpr std::size_t placewordsmax = 60; // the first words of a verse that placewords gives

place placeat(const bookview &v, std::int16_t b, std::int32_t pos); // the place of a line
std::int32_t placeline(const bookview &v, const place &p); // where p's line starts, or -1
place hereplace();                           // the pane's top line
bool placeview(std::int16_t b, bookview *v); // book b as the loader leaves it (read if not loaded)
bool showplace(const place &p); // p on the pane's top line, its book loaded; false if not there
std::string placetext(const place &p);              // "Lukas 15:11", "Lukas 15", "Lukas"
bool parseplace(std::string_view text, place *p);   // such a text; false when it is none
std::string placewords(const bookview &v, const place &p); // the first words at p

void recordjump();  // the pane's place becomes the newest to go back to
void goback();      // Backspace: the place before the last jump, if any
void keepstart();   // reads the state file: the way back, the marks, where reading stopped
void keepafterkey(); // writes the state file when something changed and no key waits
void keepend();     // writes it at the normal end
std::string biblestate();                   // the state as its file holds it
bool readbiblestate(std::string_view text); // takes a state file's places that exist; false if
                                            // anything was skipped
void clearmarks();                          // no bookmarks
bool markat(int slot, place *p);            // bookmark slot 0..8, if set
void setmark(int slot, const place &p);     // sets a bookmark
void showmarks();   // M: the box of bookmarks

void textkeyhelp(); // ? and F1 on the text pane
void menukeyhelp(); // the same in the list menus
void guidekeyhelp(); // in the guide
void infokeyhelp(); // on the info pages
void markskeyhelp(); // in the box of bookmarks
