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
constexpr int keepversion = 1;                  // the version line's number this build writes
constexpr int maxhistory = 50;                  // places to go back to, the oldest forgotten

enum keepstatus {
    keptnothing, // no file (or nothing is kept): a first run
    keptwhole,   // the file was read whole
    keptdamaged, // the file was read, but not all of it made sense
    keptrefused, // the folder or the file cannot be used or read: nothing is kept this run
    keptlater,   // the file is of a later version: it is left as it is, nothing is kept
};

// What went wrong in the last read or write, for the notice that tells it.
enum keepfault {
    keepfine,
    keepnofolder,  // the folder cannot be made or opened (error says why)
    keepnotown,    // the folder or the file is another user's, or others may write in it
    keepnotfile,   // the file is no plain file of its own: a folder, a link, a pipe
    keepunread,    // the file cannot be opened or read (error says why)
    keeplater,     // the file is of a later version
    keeplocked,    // another run held the file's lock too long
    keepunwritten, // the new file cannot be written (error says why); the old one stays
};
struct keepproblem {
    keepfault fault;
    int error;        // errno, or 0
    std::string path; // the folder or the file it concerns
};

// From now on the program keeps its state in the file of that name (the programs' main does
// this; tests that keep nothing never call it). Forgets the history.
void keepon(const char *name);
// Keeps nothing, as at start; forgets the history.
void keepoff();
// Counts the calls of keepon and keepoff: what is told once a run is told again after one.
int keepruns();
// The folder of the state files: $XDG_STATE_HOME/velmaris, ~/.local/state/velmaris when that is
// unset or not absolute; "" when nothing is kept (VELMARIS_STATE off, 0, no or false in any
// case, no absolute HOME, or keepon not called).
std::string keepfolder();
// The state file's full name; "" when nothing is kept.
std::string keeppath();
// What went wrong in the last keepread, keepwrite or keepsave; keepfine when nothing did.
const keepproblem &keeplastproblem();
// Reads the state file, at most keepmaxbytes of it, into *text (what could be read). The
// folder and the file are used only when they are the user's own and not writable by group
// or others; they are opened without following a link.
keepstatus keepread(std::string *text);
// Replaces the state file with text as a whole, under the folder's lock: a temporary file in
// the same folder, synced, renamed over it. False when it could not be written; the old file
// then stays as it was. The catchable signals wait until it is done.
bool keepwrite(const std::string &text);

// What a line of a state file is about: a key that one line holds at most (the place where
// reading stopped, a bookmark's slot), or a list that holds many (the places to go back to).
struct keepkey {
    std::string_view key;
    bool list;
};
// Says what a line is about; false for a line that is not one of the program's.
using keepkeyof = bool (*)(std::string_view line, keepkey *key);
// This run's changes applied to the file as it is now: under the folder's lock, the file is
// read again, merged (keepmerge) with base, what the run knew of it, and mine, the run's
// state now, and replaced as keepwrite does. A file of a later version is left as it is.
bool keepsave(std::string_view program, std::string_view base, std::string_view mine,
              keepkeyof keyof);

// The lines of a state text.
// The version line that starts the state text of a program: "velmaris NAME 1\n".
std::string keepheader(std::string_view program);
// The number of a state text's version line for that program; 0 when it has none.
int keepversionof(std::string_view text, std::string_view program);
// Checks the version line and hands every line after it to each, which says whether it took
// the line; taken, when given, gets the version line and the lines taken. False when anything
// was skipped: a wrong or missing version line (then no line is given at all), a line each
// refused, one too long or holding other bytes than printable ASCII, or a last line cut off
// without its line feed. Empty lines are no damage; a line may end in CR LF.
bool keeplines(std::string_view text, std::string_view program,
               const std::function<bool(std::string_view)> &each, std::string *taken = nullptr);
// Three state texts merged into what the file is to hold: each change from base to mine
// (a key set, changed or cleared; list entries added or taken away) applied to disk; disk's
// own lines kept where mine did not change them; lines that are not the program's dropped.
// Keys come in the order of mine, then of disk; a list keeps its newest maxhistory entries.
std::string keepmerge(std::string_view program, std::string_view base, std::string_view mine,
                      std::string_view disk, keepkeyof keyof);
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

bool sameplace(const place &a, const place &b); // book, chapter and verse alike
void historyclear();                 // no places
void historypush(const place &p);    // p becomes the newest, unless it is that already
bool historypop(place *p);           // takes the newest (p may be null); false if there is none
int historycount();                  // places kept
const place &historyat(int i);       // place i, 0 the oldest
