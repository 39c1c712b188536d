// The menus of an edition with many books: all its books on one screen, every chapter of a
// book as a grid of numbers, and the small list of editions to read in.
#pragma once

#include <string>
#include <vector>

// The book menu for many books: their names in framed columns of at most nineteen, in reading
// order (down the first column, then the next), under the status line, which stays. The book
// at start is highlighted. Returns the index chosen with Enter, or -1 on Esc; the screen under
// it comes back either way.
int bookgrid(int count, const char *const *names, int start);
// Where book i stands in the book grid of count books: its column and row (0-based).
void bookgridcell(int count, int i, int *col, int *row);

// The chapter menu for a book of count chapters: their numbers (rising) in rows of ten, in a
// box that hangs from the status line. The chapter at start (0-based) is highlighted; digits
// typed choose the chapter of that number. Returns the chapter chosen with Enter (0-based),
// or -1 on Esc; the cells under the box come back either way.
int chaptergrid(int count, const int *numbers, int start);

// The list of editions: this edition and the installed modules, one a row, in a box that hangs
// from the status line, the one read now highlighted. Returns the index chosen with Enter, or -1.
int editionlist(int count, const char *const *names, int current);

// Switching between editions. The editions to choose from: a label each for the list (code
// page 437) and its module's name, "" for this edition's five books.
struct editionchoice {
    std::string label;
    std::string module;
};
// How the installed modules are listed (when the list of editions opens, since listing them
// takes a while) and how one becomes the edition in use (false when it cannot be read); the
// program's start sets them. This edition is always the first choice.
void seteditions(std::vector<editionchoice> (*list)(), bool (*open)(const std::string &module));
// The installed modules as the list shows them ("NAME  description"), and one made the edition
// in use: what the program's start gives seteditions.
std::vector<editionchoice> installededitions();
bool openinstalled(const std::string &module);
// U: the list of editions; another one chosen is shown where it was left, in this run or, when
// places are kept, in an earlier one. Each edition keeps its places in a state file of its own.
void chooseedition();
// The name of the state file of the edition in use: "bijbel", or "bijbel-NAME" for module NAME
// ("" when the name is not one a file may have).
std::string editionstatename();
// The places where editions were left in this run forgotten, as at start.
void editionsreset();
