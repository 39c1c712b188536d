// The messages of bijbel on the command line, each written after "bijbel: " on standard error,
// in code page 437 as the reader's other texts.
#pragma once

extern const char unknownoption[]; // an option it does not know (%s)
extern const char needswords[];    // -z without its words (%s the option, twice)
extern const char needsbook[];     // -b without its book (%s the option, twice)
extern const char needscount[];    // -C without its number (%s the option, twice)
extern const char needsmodule[];   // --module without its name (%s the option, twice)
extern const char notanumber[];    // -C with something else than a number (%s)
extern const char noplace[];       // arguments that are no reference (%s)
extern const char noplacegiven[];  // -p without a reference
extern const char searchonly[];    // -b, -c or -C without a search
extern const char nowords[];       // a search for nothing
extern const char notabook[];      // a book this edition lacks (%s), then the books it has (%s)
extern const char lastbook[];      // between the last two of those books
extern const char notamodulebook[]; // a book an edition of many books lacks (%s)
extern const char backwards[];     // a range whose end lies before its start (%s)
extern const char toolong[];       // arguments too long for a list of references (%d characters)
extern const char writefailed[];   // standard output took not all of it
