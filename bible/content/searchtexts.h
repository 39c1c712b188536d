// The texts of the search box and the list of hits.
#pragma once

#include "texts.h"

extern const char searchprompt[];   // before the input field
extern const char searchhint[];     // under the field until there is something to tell
extern const char notfound[];       // a search without hits
extern const char hitcount[];       // hits to show, with their number (%d)
extern const char onehit[];         // the same for a single hit
extern const char notsearched[];    // before the books whose files are missing
extern const char notinedition[];   // a book this edition lacks (%.*s its name)
extern const char alsohere[];       // before the five books, under a book this edition lacks
extern const char thepsalms[];      // before the Psalms the book holds, under one it lacks
extern const char psalmmissing[];   // a psalm the book does not hold (%d)
extern const char chaptermissing[]; // a chapter a book lacks (%s the book, %d the chapter)
extern const char booktoolong[];    // a book file longer than the text buffer (%s, %d bytes)
extern const char booktoomanychapters[]; // one with too many chapters (%s, %d chapters)
extern const char filemissing[];    // a book whose file is missing (%s the file)
extern const char bookisfolder[];   // a folder where the file should be (%s the file)
extern const char bookunreadable[]; // a file that cannot be opened (%s the file, %s why)
extern const char nochapters[];     // a file without any chapter heading (%s the file)
extern const char versemissing[];   // a verse a chapter lacks (%s %d the chapter, %d the verse)
extern const char *const placename[nbooks]; // a book's name before a chapter: "Psalm 23"
extern const char hitsheader[];     // above the list of hits (%d hits, %s the query)
extern const char onehitheader[];   // the same for a single hit (%s)
extern const char inbookheader[];   // the same for the hits of one book (%d, %s the book, %s)
extern const char oneinbookheader[]; // and for one hit in one book (%s the book, %s)
extern const char toomanyheader[];  // above the list when the search stopped at its room (%d, %s)
extern const char toomany[];        // the same in the search box (%d the room)
extern const char anycasenote[];    // after the header: capitals found in any case
extern const char hitposition[];    // the chosen hit of how many, right in that row
extern const char hitplace[];       // the status line after a jump to a hit (%d of %d)
extern const char wrappedfirst[];   // the same when N went round to the first hit
extern const char wrappedlast[];    // and when P went round to the last
