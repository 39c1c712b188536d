// The book load of the fuzz targets: a book file past the text buffer's size or the chapter
// table's is refused with its message, which ends the program, and that is the one reason a
// load may end it.
#pragma once

#include "bible.h"
#include "bookread.h"
#include "check.h"
#include "content/texts.h"
#include "scripted.h"

#include <string>

// Loads the current book; false when the book file was refused for its size.
inline bool
loadorrefuse()
{
    try {
        loadbook();
    } catch (const programexit &e) {
        const char *file = bookfile[book];
        if (e.text.find(bookfault(file, bookread::toolong)) == std::string::npos &&
            e.text.find(bookfault(file, bookread::toomanychapters)) == std::string::npos)
            broken("loadbook ended the program");
        return false;
    }
    return true;
}
