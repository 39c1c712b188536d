// The messages of bijbel on the command line.
#include "clitexts.h"

const char unknownoption[] = "onbekende optie %s (zie bijbel --help)";
const char needsvalue[] = "bij %s hoort een waarde (zie bijbel --help)";
const char notanumber[] = "bij -C hoort een aantal verzen, geen %s";
const char noplace[] = "geen Bijbelplaats: %s";
const char noplacegiven[] = "welke plaats? Bijvoorbeeld: bijbel -p joh 3:16";
const char searchonly[] = "-b, -c en -C horen bij een zoekopdracht, zoals bijbel -c -z genade";
const char nowords[] = "geen woord om te zoeken";
const char notabook[] = "geen Bijbelboek van deze uitgave: %s";
const char backwards[] = "%s: het einde ligt voor het begin";
const char toolong[] = "meer dan %d tekens is geen lijst van Bijbelplaatsen";
const char writefailed[] = "de uitvoer kon niet worden geschreven";
