// One model of an edition: its books with their names and chapters, and the verses each book
// holds (code page 437 text, the translators' added words in [brackets]). Two sources stand
// behind it: this edition's five book files, the default, and a module's cache. The shell asks
// the model, never a source, so that its options work alike over both.
#pragma once

#include "edition/book.h"

#include <cstdint>
#include <string>
#include <vector>

// A name by which a reference may give a book: folded as foldtext folds it, and the book.
struct bookalias {
    std::string name;
    std::int16_t book;
};

struct editionbook {
    std::string name;  // the book's name, as -l and the book menu give it: "Psalmen"
    std::string place; // before a chapter's number in a place: "Psalm 23", "Johannes 3:16"
    std::string file;  // what is missing when its text is: "PSALMEN"
    std::string osis;  // its OSIS name: "Ps", "John", "1Cor"
};

// One chapter of a book: the number of its heading and the number of its last verse.
struct editionchapter {
    std::int32_t number;
    std::int32_t last;
};

struct edition {
    std::string module; // the module's name; empty for this edition's five books
    std::vector<editionbook> books;
    std::vector<bookalias> names;         // a name's start or near miss is taken for these
    std::vector<bookalias> abbreviations; // these are taken only as they stand
    bool ordinals = false;                // whether a name may begin with a number: "1 Kor"
    // Walks book b verse by verse as walkbook does, chapter headings too (verse -1); false when
    // the book's text is missing.
    bool (*walk)(std::int16_t b, versevisitor visit, void *ctx) = nullptr;
    // The same walk with each chapter's title as verse 0 before its first verse, for the pane;
    // null where the source has no titles.
    bool (*walktitled)(std::int16_t b, versevisitor visit, void *ctx) = nullptr;
    // Whether book b's text is there to be walked.
    bool (*present)(std::int16_t b) = nullptr;
    // Why the last walk of book b gave false, as a message (without "bijbel: ").
    std::string (*fault)(std::int16_t b) = nullptr;
};

const edition &theedition();             // the edition in use
void usefivebooks();                     // this edition's five book files (as at start)
void useedition(const edition &e);       // another source from now on
std::int16_t editionbooks();             // the number of books
bool editionwalk(std::int16_t b, versevisitor visit, void *ctx); // theedition().walk
bool editionpresent(std::int16_t b);     // theedition().present
std::string editionfault(std::int16_t b); // theedition().fault
// The chapters of book b in order, as a walk through it finds them; false when its text is
// missing.
bool editionchapters(std::int16_t b, std::vector<editionchapter> &out);
std::int16_t editionosis(const char *osis); // the book with that OSIS name, or -1
std::int16_t editionfirst();            // where a reference without a book lies: the Psalms
// The book a book's letter names (P L J H R: Psalmen, Lukas, Johannes, Handelingen, Romeinen),
// in a module the book of the same OSIS name; -1 when the letter names none of the five, -2
// when the edition lacks that book.
std::int16_t letterbook(unsigned char letter);
const char *editionname(std::int16_t b);  // book b's name: "Psalmen"
const char *editionplace(std::int16_t b); // its name before a chapter's number: "Psalm"
