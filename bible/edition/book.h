// The loaded book: which book of the edition is current, its text as the loader leaves it with
// its chapter table, walks through a book verse by verse, and references into the books.
// This room writes these globals; the others read them here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

constexpr std::size_t textsize = 155000; // the text buffer
constexpr int maxchapters = 30;          // chapters a book file may have
constexpr int chapterroom = 200;         // entries of the chapter table, for a module's books

extern std::int16_t book;                    // the current book, 0..4 (-1: none loaded)
extern char *textbuf;                        // the loaded book, textsize bytes
extern void *(*reservetext)(std::size_t);    // how textbuf is reserved (tests may refuse it)
extern std::int32_t textend;                 // position of the text's closing NUL
extern std::int32_t chapterpos[chapterroom]; // line feed before each chapter heading
extern std::int16_t nchapters;               // chapter table entries the last load filled

void loadbook();                 // reads the current book's file (or a module's) into textbuf
// As loadbook, but of a module's book only the first chapters, as many as the first screen
// needs: the reader's start, before whose first key finishbook sets the rest.
void loadbookstart();
void finishbook();               // sets the rest of a book loadbookstart left out; else nothing
bool readingmodule();            // whether the edition in use is a module's
void switchbook(std::int16_t b); // makes b the current book and reads its file
// Makes b the current book without reading it, and gives the one before: the shell sets -1
// while it runs, so that every book is read from its file.
std::int16_t swapbook(std::int16_t b);
bool reservebooktext();          // reserves textbuf; false when there is no room
void freebooktext();             // gives textbuf back
void bookreset();                // no text, Psalmen current: as at program start
std::int16_t bookbyletter(unsigned char letter); // book index of a file's first letter, or -1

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

// Verses named by a list of references (the shell prints them all, the search box goes to the
// first): from the first to the last, chapters by the numbers of their headings. verse -1
// starts at the chapter's first verse, toverse -1 runs to the end of the last chapter; both -1
// names whole chapters.
struct passage {
    std::int16_t book; // 0..4; -2 a book this edition lacks
    std::int32_t chapter, verse;
    std::int32_t tochapter, toverse;
    std::int16_t namefrom, namelen; // the book's name as typed; namelen 0: none was typed
};

constexpr int maxpassages = 256;
constexpr std::size_t maxtext = 4096; // longer is no list of references (names are 16-bit offsets)

// What findplace finds.
enum placefinding { placefound, placenochapter, placenoverse, placenofile };

std::FILE *openbook(const char *name); // a book file to read, or null when it is no regular file
// Reads a book file into buf (textsize bytes): carriage returns dropped, Ctrl-Z ends the file,
// a marker before each of at most maxchapters headings (their places in chapters, the number in
// *count), the text stopped where the buffer is full, a closing NUL. The text's length; *why
// (when given) is set to 0, or to 1 when the file was longer than the buffer, 2 when it had
// more headings than maxchapters.
std::int32_t readtext(std::FILE *f, char letter, char *buf, std::int32_t *chapters,
                      std::int16_t *count, int *why = nullptr);
// Why the last walkbook of a book file gave false: 0 the file is missing, 1 it is longer than
// the text buffer, 2 it has more chapters than maxchapters.
extern int walkfault;
// The message for a book file that cannot be read whole (why as readtext sets it, 1 or 2), or
// that is missing (0), for the shell and the search box: "Bijbelboek LUKAS ...".
std::string bookfault(const char *file, int why);
bool parsereference(const char *text, reference *ref); // false: no reference, a text to find
// Reads one or more references: "joh 3:16", "rom 8 28", "rom 8:28-39", "luk 15:11-16:9",
// "rom 12:1,2", "joh 3:16 en 17", "ps 23 vers 1", "ps 23", "joh 3-4", "joh 3 en 4", several in
// a row ("joh 3:16 rom 5:8") or after ";" or "en". A reference without a book's name lies in
// the book of the one before it, or for the first in Psalmen, where the reader starts. The
// number of passages, or -1 when the text is not references only (or more than max of them).
int parsepassages(const char *text, passage *out, int max);
std::int16_t booknamed(const char *name); // the book a name stands for ("rom", "Lukas"); -1 none
// Reads a number of at most five digits, as references have them; where it ends, or null
// when there is none or it is longer.
const char *readnumber(const char *text, std::int32_t *n);
// Sets place to a verse's place as the list of hits and the shell write it: "Johannes 3:16".
void placeof(const verseplace &at, std::string &place);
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
