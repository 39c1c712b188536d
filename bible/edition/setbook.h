// A book of another source (a module) set into the reader's text, as the loader leaves a book
// file: the title line, then per chapter two empty lines, its heading with the chapter marker,
// and its verses in rows, so that the pane, the places and the search read it as they read
// this edition's books.
#pragma once

#include "edition/book.h"

#include <cstdint>
#include <string>
#include <string_view>

// What setbook makes: the text, and where each chapter's heading follows its line feed.
struct setbookout {
    std::string text;
    std::int32_t *chapters; // room for maxchapters entries
    int maxchapters;
    std::int16_t nchapters;
};

// Sets book b as walk gives it into out: a heading (verse -1) starts a chapter, verse 0 is the
// chapter's title (a Psalm's superscription), shown in heading rows under the chapter's own,
// and the other verses are set in rows (code page 437, the added words in [brackets]). title
// is the book's title line, heading the word before a chapter's number in its heading
// ("Psalm", "Genesis"). A chapter past maxchapters is set without an entry. False when the
// book's text is missing.
bool setbook(std::string_view title, std::string_view heading,
             bool (*walk)(std::int16_t b, versevisitor visit, void *ctx), std::int16_t b,
             setbookout &out);
