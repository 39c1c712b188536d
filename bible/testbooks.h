// Small book files for the reader's tests, written into a scratch folder that becomes the
// current directory while a test runs.
#pragma once

#include "cells.h"
#include "cli.h"

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// The one reset of the reader's tests: the scripted console and the reader as at program start
// (biblereset), with textbuf reserved for tests that load a book without biblemain.
void readerstart();
// Makes a scratch folder the current directory and calls readerstart; undone by bookfolderend.
void bookfolderstart();
void bookfolderend();
// The built five books as the current directory, the reader as at start (readerstart) with the
// first book loaded; undone by realbooksend. False when the folder cannot be entered.
bool realbooksstart();
void realbooksend();
// Writes a file into the scratch folder.
void writebook(const std::string &name, const std::string &bytes);
// A book with chapters headed "<word> 1" .. "<word> n", each with verses lines long.
std::string makebook(const std::string &word, int chapters, int verses = 3);
// Writes all five books, with the chapter counts of the real ones.
void writeallbooks();
// A folder "state" in the scratch folder becomes XDG_STATE_HOME (with VELMARIS_STATE unset), for
// tests that keep their place once they call keepon; statefolderend, before bookfolderend,
// keeps nothing again. statefile gives the bytes of a state file there ("" when there is none).
std::filesystem::path statefolderstart();
void statefolderend();
std::string statefile(const std::string &name);
// The text of a pane row as drawn (screen row 2..25), trailing blanks dropped.
std::string panerow(int row);
// The screen's cells, to compare before and after a box.
std::vector<cell> snapshot();
// The first cell that differs from a snapshot, as "col,row", or "" when none does.
std::string changed(const std::vector<cell> &before);

// The 66 books of a whole Bible by this edition's names (code page 437), and their OSIS names.
extern const char *const bible66[66];
extern const char *const osis66[66];
// A module of the tests' own in memory, in use from now on (usefivebooks ends it): the 66 books,
// the Psalms with 150 chapters, the others with (b % 4) + 1; each chapter of three verses,
// "<osis> c:v ..." with "[toegevoegd]" added in verse 2, and each psalm with a title. The
// book of index missing (if any) has no text. From first on only (39: the New Testament alone),
// the books take their indexes from 0 in the module.
void usetestmodule(int missing = -1, int first = 0);

// Running the reader on keys. typedkeys gives the keys that type a text; a + b the keys of a,
// then those of b. readerat runs it on the keys and stops where it waits for the next one;
// readerto runs it on the keys and E, to its end. args are its command line after its name.
std::vector<int> typedkeys(const std::string &text);
std::vector<int> operator+(std::vector<int> a, const std::vector<int> &b);
void readerat(const std::vector<int> &keys, std::vector<std::string> args = {});
void readerto(const std::vector<int> &keys);
// Runs bible on the keys and E, to its end; a negative value among them is no key: between
// the keys around it, step gets it (to change a file, or to look at the screen).
void readerwith(const std::vector<int> &keys, const std::function<void(int)> &step);
// The screen's rows as text, a line each.
std::string screentext();

// bijbel from the shell on args (after its name), in process as clirun runs it, with tty and
// width as a terminal's and codeset as the locale's: what it printed, its status and the place
// the reader would open. shown gives the arguments for a failure's message: "[a][b]".
struct shellrun {
    std::string out, err;
    int status;
    startplace start;
};
shellrun runshell(const std::vector<std::string> &args, bool tty = false, int width = 0,
                  const char *codeset = "UTF-8");
std::string shown(const std::vector<std::string> &args);

// The values of environment variables as they were, to put back after a test changed them.
using savedenv = std::vector<std::pair<std::string, std::string>>;
savedenv saveenv(std::initializer_list<const char *> names);
void restoreenv(const savedenv &saved);
