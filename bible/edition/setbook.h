// A book of another source (a module) set into the reader's text, as the loader leaves a book
// file: the title line, then per chapter two empty lines, its heading with the chapter marker,
// and its verses in rows, so that the pane, the places and the search read it as they read
// this edition's books.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A verse as the source gives it: its chapter and number, and its words in UTF-8 with the
// translators' added words in [brackets]. Verse 0 is the chapter's title (a Psalm's
// superscription), shown as a heading under the chapter's own.
struct sourceverse {
    std::int16_t chapter;
    std::int16_t verse;
    std::string_view text;
};

// What setbook makes: the text, and where each chapter's heading follows its line feed.
struct setbookout {
    std::string text;
    std::int32_t *chapters;  // room for maxchapters entries
    int maxchapters;
    std::int16_t nchapters;
};

// Sets the verses (in order, chapter by chapter) into out: title is the book's title line,
// heading the word before a chapter's number in its heading ("Psalm", "Genesis"), both in code
// page 437. A chapter past maxchapters is set without an entry.
void setbook(std::string_view title, std::string_view heading, const sourceverse *verses, int n,
             setbookout &out);

// Appends UTF-8 text in code page 437: what the code page lacks folded to the nearest it has
// (a letter to its base letter, quotes and dashes to ASCII's), the chapter marker and controls
// to blanks, a pilcrow and what has no near form left out.
void foldcp437(std::string_view utf8, std::string &out);
