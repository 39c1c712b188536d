// The Bible reader: start-up and key loop, book loading, the text pane, pop-up boxes and
// menus, the guide and the info pages, finding words and going to verses, keeping one's place.
#pragma once

#include "keep.h"
#include "popup.h"
#include "saving.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "excerpt.h"
#include "match.h"

constexpr std::size_t textsize = 155000; // the text buffer
constexpr int maxchapters = 30;          // chapters a book file may have
constexpr int chapterroom = 200;         // entries of the chapter table, for a module's books
constexpr int panerows = 24;             // screen rows 2..25
constexpr int savecells = 500;           // cells the save-under buffer holds

struct startplace; // where the command line opens the reader (cli.h)

// Start-up and shared services.
// The reader's whole life; returns 0. It opens at start when given, else in the book that the
// first argument's first letter picks.
int biblemain(int argc, char **argv, const startplace *start = nullptr);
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
void loadbook();                  // reads the current book's file (or a module's) into textbuf
bool readingmodule();             // whether the edition in use is a module's
extern std::int32_t textend;      // position of the text's closing NUL
extern std::int32_t chapterpos[chapterroom]; // line feed before each chapter heading
extern std::int16_t nchapters;    // chapter table entries the last load filled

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

// Finding words or going to a verse across the five books (the matching rules: match.h).
constexpr int maxhits = 5000;     // hits one search keeps, in book order

// Where a verse stands: its book, its chapter by order in the book file and by the number of
// the chapter's heading, its own number, and where its first line starts in the book's text.
struct verseplace {
    std::int16_t book;
    std::int16_t chapter;
    std::int16_t number;
    std::int16_t verse;
    std::int32_t pos;
};

// A book as the loader leaves it: text with chapter markers, its end and its chapter table.
struct bookview {
    const char *text;
    std::int32_t end;
    const std::int32_t *chapters;
    std::int16_t nchapters;
};

// One verse of a walk through a book: its place, and its words [text, end) with the rows joined
// by their line feeds, as the book's text holds them from position textpos on. A chapter's
// heading is visited too, with verse -1 and no words.
struct verseview {
    verseplace place;
    std::int32_t textpos;
    const char *text;
    const char *end;
};
using versevisitor = bool (*)(const verseview &v, void *ctx); // false ends the walk

// What a reference typed in the search box names.
struct reference {
    std::int16_t book;     // 0..4; -1 the current book; -2 a book this edition lacks
    std::int32_t chapter;  // the chapter's number
    std::int32_t verse;    // the verse's number, -1 when only a chapter is named
    std::int16_t namefrom; // the book's name as typed: offset and length in the text
    std::int16_t namelen;
};

// What findplace finds.
enum placefinding { placefound, placenochapter, placenoverse, placenofile };

std::FILE *openbook(const char *name); // a book file to read, or null when it is no regular file
// Reads a book file into buf (textsize bytes): carriage returns dropped, Ctrl-Z ends the file,
// a marker before each of at most maxchapters headings (their places in chapters, the number in
// *count), the text stopped where the buffer is full, a closing NUL. The text's length.
std::int32_t readtext(std::FILE *f, char letter, char *buf, std::int32_t *chapters,
                      std::int16_t *count);
bool parsereference(const char *text, reference *ref); // false: no reference, a text to find
std::int16_t booknamed(const char *name); // the book a name stands for ("rom", "Lukas"); -1 none
// Reads a number of at most five digits, as references have them; where it ends, or null
// when there is none or it is longer.
const char *readnumber(const char *text, std::int32_t *n);
bookview loadedview();                         // the loaded book
// Walks book b verse by verse: the loaded book in memory, another from its file by the
// loader's rules. False when the book's file is missing.
bool walkbook(std::int16_t b, versevisitor visit, void *ctx);
// Finds the chapter with that number in book b, and the verse in it (verse -1: the chapter's
// heading); *at is set to what was found.
int findplace(std::int16_t b, std::int32_t number, std::int32_t verse, verseplace *at);
// The chapter whose heading has that number, or -1.
int chapterindex(const bookview &view, std::int32_t number);
// Where the first line of a chapter's verse starts, or -1.
std::int32_t versepos(const bookview &view, int chapter, std::int32_t verse);
int headingnumber(const bookview &view, int chapter); // the number in a chapter's heading
// The verse of the loaded book that the line at pos is a row of: the start of its first line,
// or -1 when the line is no verse's (a heading, an empty line, the title). *textpos and *end are
// set to where its words start and end.
std::int32_t verseat(std::int32_t pos, std::int32_t *textpos, std::int32_t *end);
// The book a search names before its words, "rom/genade" or "Romeinen: genade", in *b (-1
// none: all five books), and where the words start.
const char *searchscope(const char *text, std::int16_t *b);
// The matcher's rule of capitals over book only (-1 all count books, walked by walk): a word of
// capitals that none of their verses holds in capitals is let match in any case; true when one
// was.
using bookwalk = bool (*)(std::int16_t b, versevisitor visit, void *ctx);
bool settlebookcapitals(query *q, std::int16_t only, std::int16_t count, bookwalk walk);
// Finds the words in all five books, or in the one named before them; the number of hits.
int searchbooks(const char *words);
// A hit's row in the list, made the first time it is asked for (with the rows after it).
const hitexcerpt &hitexcerptof(int i);
extern verseplace hits[maxhits];   // the last search's hits
extern int nhits;
extern bool morehits;              // it stopped at maxhits with more to find
extern bool anycase;               // a word of capitals was found in any case
extern std::int16_t searchedbook;  // the one book it looked in, -1 all five
extern int hitat;                  // the hit shown last, -1 before the first
extern std::uint8_t skippedbooks;  // bit b: book b's file was missing at the last search
extern query lastquery;             // what the last search looked for

void searchbox();    // Z, z and /: the search box, and the list of hits
int pickhit(const char *typed); // the list of the last search's hits: the one chosen, or -1
void gotohit(int i); // shows hit i: its verse marked, the found words lit, its place told
// A verse of the loaded book marked, on the pane's top row (under its chapter's heading when
// it follows right under it), or in the last full pane when it stands near the book's end.
void showverse(int chapter, std::int32_t verse);
// A chapter of the loaded book (by its index) from its start, or with a verse shown as
// showverse shows it; verse -1 the chapter's start.
void gotoplace(int chapter, std::int32_t verse);
void nexthit();      // N and n: the next hit after the pane's top line, round to the first
void prevhit();      // P and p: the hit before it, round to the last
void lightpane();    // lights the found words on the pane's rows, after a jump to a hit
bool stoplight();    // the found words no longer lit (a new search or another jump); were they
bool hittold();      // whether the status line tells the hit jumped to, until the next key
void unmarkverse();  // the marked verse number and the told place back as they were
void forgetqueries(); // the search box's recall empty
void forgetsearch(); // no hits, no mark, no recall: as at start

// Keeping one's place: places in the books, the way back, the bookmarks and the state file.
constexpr int nmarks = 9;
constexpr std::size_t placewordsmax = 60; // the first words of a verse that placewords gives

// A place looked for in a book, whether the book holds it, and the first words of its verse.
struct wantedplace {
    place at;
    bool found;
    std::string words;
};

place placeat(std::int32_t pos);             // the place of a line of the loaded book
std::int32_t placeline(const place &p);      // where p's line starts in the loaded book, or -1
place hereplace();                           // the pane's top line
// Looks for the places of book b in the list in one walk through it; false when its file
// is missing (the places of other books are left as they are).
bool findplaces(std::int16_t b, wantedplace *list, int count);
bool showplace(const place &p); // p on the pane's top line, its book loaded; false if not there
std::string placetext(const place &p);              // "Lukas 15:11", "Lukas 15", "Lukas"
std::string keptplacetext(const place &p);          // the same as the state file keeps it
bool parseplace(std::string_view text, place *p);   // such a text; false when it is none

// Where the last run stopped, while Backspace goes there first; false when there is no such
// place (none was kept, or it is where the reader starts).
bool keptstop(place *p);
void recordjump();  // the pane's place becomes the newest to go back to
void goback();      // Backspace: the place before the last jump, if any
void keepstart();   // reads the state file: the way back, the marks, where reading stopped
void keepafterkey(); // writes the state file when something changed and no key waits
void keepend();     // writes it at the normal end
std::string biblestate();                   // the state as its file holds it
// Takes a state file's places, also those the books do not hold now; false if a line made no
// sense. taken, when given, gets the lines taken (keeplines).
bool readbiblestate(std::string_view text, std::string *taken = nullptr);
void clearmarks();                          // no bookmarks
bool markat(int slot, place *p);            // bookmark slot 0..8, if set
void setmark(int slot, const place &p, const std::string &words); // sets a bookmark
void showmarks();   // M: the box of bookmarks
