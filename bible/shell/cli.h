// bijbel from the shell: places and searches named on the command line, printed as plain text
// in the locale's character set, or the reader opened at the place named.
#pragma once

#include "edition/book.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A book's letter alone names its book, as the reader's start argument takes it: "R8" is
// Romeinen 8, "j 3:16" Johannes 3:16 (typed: the text the passages were read from).
void letterbooks(const std::string &typed, passage *ps, int n);
// The book a name on the command line stands for, as a reference's name ("rom", "Lukas",
// "ps") or a book's letter ("r"); -1 none.
std::int16_t shellbook(const char *name);
// Says that this edition lacks the book of that name, and which books it has; clierror.
int nosuchbook(const std::string &name, std::string &err);

// Where the reader opens when the command line names a place: book, chapter index in the book
// file (-1 the book's start) and verse (-1 the chapter's start).
struct startplace {
    std::int16_t book = 0;
    int chapter = -1;
    std::int32_t verse = -1;
    bool resume = false; // at the place where reading stopped, when one is kept
    // The book a start letter names (0..4, as bookbyletter gives it) when the module lacks
    // it, or -1; the reader then starts at its first book and says so.
    std::int16_t lacking = -1;
};

// What the command line runs in: whether standard output is a terminal, its width in columns
// (0 when unknown), the locale's character set, and the text of --help. drain, when set, takes
// what is printed so far and empties it, so that a long output goes out while it is made.
struct clienv {
    bool tty;
    int width;
    const char *codeset;
    const char *help;
    void (*drain)(std::string &out) = nullptr;
};

// Runs the command line's request when it prints (verses, a search, the list of books) or is
// wrong: what goes to standard output and to standard error, and the exit status, 0 printed,
// 1 nothing found, 2 an error. -1 when the reader is to start on the screen, at *start.
int clirun(int argc, char *const *argv, const clienv &env, std::string &out, std::string &err,
           startplace *start);

// The parts of clirun. Each returns its exit status (clierror after a message in err), or
// openscreen when the reader is to start.
enum clistatus { printed = 0, nothingfound = 1, clierror = 2, openscreen = -1 };

// What the options ask.
struct clirequest {
    bool print = false, plain = false, list = false, count = false, search = false;
    bool help = false, modules = false;
    int context = 0;          // verses around each one found
    std::int16_t limit = -1;  // the one book a search looks in, -1 all
    std::string limitname;    // -b's book as given, named once the edition is known
    std::string module;       // --module's name (or BIJBEL_MODULE's), empty for the five books
    std::string words;        // -z's words
    std::vector<std::string> operands;
};

// Adds a message, "bijbel: " and the formatted text, to err; clierror.
int clisay(std::string &err, const char *format, ...) __attribute__((format(printf, 2, 3)));
// Prints the passages (typed: the operands as one text, which their names point into).
int printplaces(const clirequest &rq, const passage *ps, int n, const std::string &typed,
                const clienv &env, std::string &out, std::string &err);
// Sets *start to the first passage, when all of them are there.
int openplace(const passage *ps, int n, const std::string &typed, startplace *start,
           std::string &err);
// Prints the verses that hold the words, in book limit or all (-1), or their number.
int clisearch(const clirequest &rq, const std::string &words, std::int16_t limit,
              const clienv &env, std::string &out, std::string &err);
// Prints every book with the numbers of its chapters.
int listbooks(const clienv &env, std::string &out, std::string &err);
// Prints the installed Bible modules, one a line with its description.
int listmodulesout(const clienv &env, std::string &out, std::string &err);
// The text of the locale's character set for code page 437 text.
std::string clitext(const clienv &env, const std::string &text);

// Printing verses as text: the glyphs of the character set, the width to wrap to (0 none) and
// whether the added-word brackets go.
struct printer {
    std::string glyph[256]; // each code page 437 byte in the character set
    bool same[256];         // the byte goes out as it is
    bool ascii = false;     // every printable ASCII byte does (but the brackets --plain drops)
    int width = 0;
    bool plain = false;
    void (*drain)(std::string &out) = nullptr;
};
// Sets the printer up for the command line's terminal (or none) and whether brackets go.
void printsetup(printer &pr, const clienv &env, bool plain);
// A line of output: an ASCII prefix (a reference), a blank and the code page 437 text,
// wrapped with the continuation indented when a width is set.
void printline(const printer &pr, const std::string &prefix, const std::string &text,
               std::string &out);
// Sets words to a verse's words as a walk through its book gives them [text, end), its rows
// joined into one line, a bracket group broken over two rows made whole again.
void versewords(const char *text, const char *end, std::string &words);
