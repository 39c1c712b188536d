// The tract reader: the reader screen, the page renderer and the contents screen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The reader's whole life: hides the cursor, shows page 1 (with resume the page where reading
// stopped, when one is kept), pages until E; returns 0. The contents selection starts on the
// first chapter.
int tractmain(bool resume = false);
// Paints the red screen, the double-line frame and the key legend; leaves black on light grey.
void drawframe();
// Draws page index 0..npages-1 into the page area and its number into the frame.
void showpage(int index);
// Draws any page text with the given page number, as showpage does.
void showtext(const char *text, int number);
// The modal contents screen: the chosen chapter's page on Enter, -1 on Esc.
int tocscreen();
// Draws the highlighted contents entry as a bar in black on light grey.
void tocmark();
// Draws the highlighted contents entry in its normal colours.
void tocunmark();

// The contents selection, kept for the whole run: row 0..18, column 0 left or 1 right. The
// contents screen writes it; tocreset puts it on the first chapter, as at start.
extern std::int16_t tocrow;
extern std::int16_t toccol;
void tocreset();

// Keeping one's place: the pages to go back to and the state file.
std::string tractstate(int page);           // the state as its file holds it, at that page
// Takes a state file's pages; false if any was skipped. taken: as keeplines has it.
bool readtractstate(std::string_view text, std::string *taken = nullptr);
void tractkeepstart(int page);              // reads the state file at the start
void tractjump(int from);                   // a jump from the contents leaves page from
int tractstopped();                         // the page where the last run stopped, 0 none
int tractback(int page);                    // Backspace: the page to show (page: none)

// Finding words in the booklet, by the rules of the Bible reader's search.
// The search box and the list of pages with a hit: the page chosen, -1 when none was (Esc).
// page is the page shown, where the list starts.
int tractfind(int page);
// N (step 1) and P (-1): the next or previous page with a hit of the last search after or
// before page, round at the ends; -1 before the first search.
int tractnextfound(int page, int step);
void lightfound();     // lights the found words on the page shown, after a search's jump
void forgetfound();    // the found words no longer lit (a jump from the contents)
void tractfindreset(); // no query, no hits: as at start
