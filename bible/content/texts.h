// The built-in texts of the Bible reader.
#pragma once

#include <cstdint>

extern const char mainstatus[];  // the main status line, keys in [brackets]
extern const char infostatus[];  // the info pages' status line
extern const char guidestatus[]; // the guide's status line
extern const char waitstatus[];  // shown while a book is read
// The status line after a jump, until the next key: the place (%s) on the top row; on the first
// screen, the place where reading stopped the last time; after K, the verse copied or that the
// terminal cannot take it.
extern const char placestatus[];
extern const char keptstatus[];
extern const char copiedstatus[];
extern const char nocopystatus[];
// On the first screen, when the module lacks the book the start letter names (%s).
extern const char lackingstatus[];
// The window's title: the book and chapter (%s).
extern const char titletext[];
extern const char modulebookmissing[]; // a module's book that cannot be read: its name, the module's

// The messages that end the reader, below its last row.
extern const char fault[];       // before a message that a book file is missing
extern const char nomemory[];    // no room for the text
extern const char panefault[];   // the screen refused to scroll the pane

// The box of bookmarks: its title, the hint under the marks, an empty mark, and the question
// before a mark is replaced (its number and place for %d and %s).
extern const char markstitle[];
extern const char markelsewhere[]; // a bookmark the books here do not hold (%s the place)
extern const char markshint[];
extern const char emptymark[];
extern const char replacemark[];

// The book menu of an edition with many books: its heading in the frame's top line, and the
// three rows of its key legend.
extern const char bookgridheading[];
extern const char *const gridlegend[3];

extern const char thiseditionlabel[];  // this edition in the list of editions
extern const char editionunreadable[]; // the notice when a module chosen cannot be read

constexpr int nbooks = 5;
extern const char *const bookfile[nbooks]; // the book files, in the current directory
extern const char *const bookname[nbooks]; // the book menu's items

// A chapter menu: the number of its labels, and the labels.
struct chapterlist {
    int count;
    const char *const *labels;
};
// The first (or only) list of each book, and the second list of Lukas and Handelingen.
extern const chapterlist firstlist[nbooks];
extern const chapterlist secondlist[nbooks]; // count 0 where a book has one list

// One entry of the guide: its rows (heading included), heading and body.
struct guideentry {
    std::int16_t lines;
    const char *heading;
    const char *body;
};
extern const guideentry guide[];
extern const std::int16_t nguide;

constexpr int ninfopages = 3;
extern const char *const infopage[ninfopages];
