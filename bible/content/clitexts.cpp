// The messages of bijbel on the command line, in code page 437 ("\xA2" is "ó"); they are
// written in the locale's character set.
#include "clitexts.h"

// Holds the Dutch wording of the errors as printf formats, so the order and type of each %s and %d
// bind the callers; the header's extern declarations give these const arrays the external linkage
// they would otherwise lack.
const char unknownoption[] = "onbekende optie %s (zie bijbel --help)";
const char needswords[] = "bij %s horen de woorden om te zoeken, zoals %s genade";
const char needsbook[] = "bij %s hoort een Bijbelboek, zoals %s rom";
const char needscount[] = "bij %s hoort een aantal verzen, zoals %s 2";
const char needsmodule[] = "bij %s hoort de naam van een module, zoals %s KJV";
const char notanumber[] = "bij -C hoort een aantal verzen, geen %s";
const char noplace[] = "geen Bijbelplaats: %s";
const char noplacegiven[] = "welke plaats? Bijvoorbeeld: bijbel -p joh 3:16";
const char searchonly[] = "-b, -c en -C horen bij een zoekopdracht, zoals bijbel -c -z genade";
const char nowords[] = "geen woord om te zoeken";
const char notabook[] = "%s staat niet in deze uitgave; wel %s";
// The blanks on both sides belong to the text, so the names it joins bring none.
const char lastbook[] = " en ";
const char notamodulebook[] = "%s staat niet in deze uitgave (bijbel -l noemt de boeken)";
// The r ends the second \xA2; a letter a to f there would be read into the escape.
const char backwards[] = "%s: het einde ligt v\xA2\xA2r het begin";
// %d takes an int, so a std::size_t length has to be cast first.
const char toolong[] = "meer dan %d tekens is geen lijst van Bijbelplaatsen";
const char writefailed[] = "de uitvoer kon niet worden geschreven";
