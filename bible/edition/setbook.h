// A book of another source (a module) set into the reader's text, as the loader leaves a book
// file: the title line, then per chapter two empty lines, its heading with the chapter marker,
// and its verses in rows, so that the pane, the places and the search read it as they read
// this edition's books. A book may be set in two steps: its first chapters, enough for a
// pane, and the rest when more is needed.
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
    std::int16_t setchapters = 0; // chapters set so far, in the walk's order
    bool whole = true;            // whether the book is set to its end
};

// Sets book b as walk gives it into out: a heading (verse -1) starts a chapter, verse 0 is the
// chapter's title (a Psalm's superscription), shown in heading rows under the chapter's own,
// and the other verses are set in rows (code page 437, the added words in [brackets]). title
// is the book's title line, heading the word before a chapter's number in its heading
// ("Psalm", "Genesis"). A chapter past maxchapters is set without an entry. With minrows above
// 0 the setting stops before the first chapter that starts after minrows lines (out.whole is
// then false), for setbookrest to go on. False when the book's text is missing.
bool setbook(std::string_view title, std::string_view heading,
             bool (*walk)(std::int16_t b, versevisitor visit, void *ctx), std::int16_t b,
             setbookout &out, int minrows = 0);
// Sets the chapters of book b that setbook left out into out.text, in place of what it held,
// which stands in the reader's text before position at: the chapter entries count from there.
// False when the book's text is missing.
bool setbookrest(std::string_view heading,
                 bool (*walk)(std::int16_t b, versevisitor visit, void *ctx), std::int16_t b,
                 std::int32_t at, setbookout &out);
