// The messages of bijbel on the command line, each written after "bijbel: " on standard error.
#pragma once

extern const char unknownoption[]; // an option it does not know (%s)
extern const char needsvalue[];    // an option without its value (%s)
extern const char notanumber[];    // -C with something else than a number (%s)
extern const char noplace[];       // arguments that are no reference (%s)
extern const char noplacegiven[];  // -p without a reference
extern const char searchonly[];    // -b, -c or -C without a search
extern const char nowords[];       // a search for nothing
extern const char notabook[];      // -b or book/words with a name that is no book (%s)
extern const char backwards[];     // a range whose end lies before its start (%s)
extern const char toolong[];       // arguments too long for a list of references (%d characters)
extern const char writefailed[];   // standard output took not all of it
