// The texts of the search box and the list of hits.
#include "searchtexts.h"

const char searchprompt[] = "Zoek: ";
// The example in the hint is a reference the field itself takes: a book's name, a chapter and a
// verse.
const char searchhint[] = "Een woord, of een plaats zoals Johannes 3:16";
const char notfound[] = "Niet gevonden";
const char hitcount[] = "%d treffers; Enter toont de lijst";
const char onehit[] = "1 treffer; Enter toont de lijst";
const char notsearched[] = "Niet doorzocht: ";
// "%.*s" takes two arguments, the length as an int and then the pointer, so a name can be printed
// from the middle of a typed text that has no NUL after it.
const char notinedition[] = "%.*s staat niet in deze uitgave";
const char alsohere[] = "Wel: ";
// The number is written out and must agree with the twenty entries of psalmlabels in texts.cpp.
const char thepsalms[] = "De twintig: ";
const char psalmmissing[] = "Psalm %d staat niet in deze uitgave";
const char chaptermissing[] = "%s heeft geen hoofdstuk %d";
const char booktoolong[] = "Bijbelboek %s is te groot: er passen hoogstens %d bytes in";
const char booktoomanychapters[] = "Bijbelboek %s heeft te veel hoofdstukken: hoogstens %d";
const char filemissing[] = "Bijbelboek %s niet aanwezig in huidige directory";
const char bookisfolder[] = "Bijbelboek %s is een map, geen bestand";
const char bookunreadable[] = "Bijbelboek %s kan niet gelezen worden (%s)";
const char nochapters[] = "Bijbelboek %s is geen boekbestand: er staat geen hoofdstuk in";
const char versemissing[] = "%s %d heeft geen vers %d";

// Indexed by book like bookname, but with the singular "Psalm", since one chapter is named.
const char *const placename[nbooks] = {"Psalm", "Lukas", "Johannes", "Handelingen", "Romeinen"};

const char hitsheader[] = "%d treffers voor %s";
const char onehitheader[] = "1 treffer voor %s";
// The book comes before the query; both are strings, so no compiler would notice a swap.
const char inbookheader[] = "%d treffers in %s voor %s";
const char oneinbookheader[] = "1 treffer in %s voor %s";
// The number here is the limit, not a count of the hits.
const char toomanyheader[] = "Meer dan %d treffers voor %s; maak de zoekvraag nauwer";
const char toomany[] = "Meer dan %d treffers; maak de zoekvraag nauwer";
const char anycasenote[] = " (ook in kleine letters)";
const char hitposition[] = "%d/%d";
const char hitplace[] = " Treffer %d van %d          [N] volgende   [P] vorige";
const char wrappedfirst[] = " Treffer %d van %d, weer vooraan          [N] volgende   [P] vorige";
const char wrappedlast[] = " Treffer %d van %d, weer achteraan          [N] volgende   [P] vorige";
