// Keeping one's place: places in the books, the way back, the bookmarks and the state file.
// This room writes the bookmarks and the way back; the others reach them through these
// operations.
#pragma once

#include "keep.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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
// The bookmarks as the state file holds them now, other windows' changes taken in, this run's
// own changes since it last read the file kept; nothing is written. A file that cannot be read
// leaves them as they are (told once unless quiet).
void takeinmarks(bool quiet);
std::string biblestate();                   // the state as its file holds it
// Takes a state file's places, also those the books do not hold now; false if a line made no
// sense. taken, when given, gets the lines taken (keeplines).
bool readbiblestate(std::string_view text, std::string *taken = nullptr);
void clearmarks();                          // no bookmarks
void clearmark(int slot);                   // bookmark slot 0..8 empty
bool markat(int slot, place *p);            // bookmark slot 0..8, if set
void setmark(int slot, const place &p, const std::string &words); // sets a bookmark
void showmarks();   // M: the box of bookmarks
void placesreset(); // no way back and no bookmarks: as at program start
