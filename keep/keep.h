// What the programs keep between runs: the state file of each program under
// $XDG_STATE_HOME/velmaris/, the lines of its text, and the places a reader can go back to.
// Files only: when to write, and what to tell the reader about it, is saving/'s.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The state file.
constexpr std::size_t keepmaxbytes = 64 * 1024; // more of a state file is never read
constexpr std::size_t keepmaxline = 200;        // a longer line is no line of ours

enum keepstatus {
    keptnothing, // no file (or nothing is kept): a first run
    keptwhole,   // the file was read whole
    keptdamaged, // the file could not be read, or only in part
};

// From now on the program keeps its state in the file of that name (the programs' main does
// this; tests that keep nothing never call it). Forgets the history.
void keepon(const char *name);
// Keeps nothing, as at start; forgets the history.
void keepoff();
// Counts the calls of keepon and keepoff: what is told once a run is told again after one.
int keepruns();
// The folder of the state files: $XDG_STATE_HOME/velmaris, ~/.local/state/velmaris when that is
// unset or not absolute; "" when nothing is kept (VELMARIS_STATE=off, no absolute HOME, or
// keepon not called).
std::string keepfolder();
// Reads the state file, at most keepmaxbytes of it, into *text (what could be read).
keepstatus keepread(std::string *text);
// Replaces the state file with text as a whole: a temporary file in the same folder, synced,
// renamed over it. False when it could not be written; the old file then stays as it was.
bool keepwrite(const std::string &text);
// The lines of a state text.
// The version line that starts the state text of a program: "velmaris NAME 1\n".
std::string keepheader(std::string_view program);
// Checks the version line and hands every line after it to each, which says whether it took
// the line. False when anything was skipped: a wrong or missing version line (then no line is
// given at all), a line each refused, one too long or holding other bytes than printable
// ASCII, or a last line cut off without its line feed. Empty lines are no damage.
bool keeplines(std::string_view text, std::string_view program,
               const std::function<bool(std::string_view)> &each);
// The next word of a line (words are parted by single blanks); "" when there is none or the
// blanks are doubled. rest keeps what follows the blank.
std::string_view keepword(std::string_view &rest);
// A number of one to four digits without a sign, at most max.
bool keepnumber(std::string_view word, int max, int *n);

// The places to go back to.
// A place: in bible a book, chapter number and verse (0: the chapter's heading, chapter 0:
// the book's title), with the pane's exact top line while the same book file is loaded (-1
// when not known); in tract a page in chapter.
struct place {
    std::int16_t book;
    std::int16_t chapter;
    std::int16_t verse;
    std::int32_t line;
};
constexpr int maxhistory = 50;

bool sameplace(const place &a, const place &b); // book, chapter and verse alike
void historyclear();                 // no places
void historypush(const place &p);    // p becomes the newest, unless it is that already
bool historypop(place *p);           // takes the newest (p may be null); false if there is none
int historycount();                  // places kept
const place &historyat(int i);       // place i, 0 the oldest
