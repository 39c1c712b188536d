// The contents table; "\x98" is the booklet's "ij".
#include "booklet.h"

// Supplies the page count and the chapter table from which the contents screen draws its cells and
// takes the page to open.
const std::int16_t npages = 107;

// Page numbers rise down the left column, 1 to 62, and go on down the right, 64 to 104. Where "b"
// follows \x98 the literal is split, since a hex escape takes in every hex digit after it:
// unsplit, \x98 and "be" would be read as one number too large for a char.
const tocentry toc[tocrows][2] = {
    {{1, "Velmaris"}, {64, "Het beste bew\x98s"}},
    {{5, "Een wonderl\x98ke brief"}, {68, "De gebakken B\x98" "bel"}},
    {{9, "Bandrecorder-truc"}, {71, "De doorschoten B\x98" "bel"}},
    {{14, "Uitspraak van de rechter"}, {72, "De verkwanselde B\x98" "bel"}},
    {{16, "Meer dan 1000 beloften"}, {77, "De dr\x98vende B\x98" "bel"}},
    {{17, "Wat grote mannen zeiden"}, {80, "De verscheurde B\x98" "bel"}},
    {{19, "Hoe komen we aan de B\x98" "bel"}, {83, "De aangespoelde B\x98" "bel"}},
    {{25, "De beste vriend"}, {84, "De weggesmeten B\x98" "bel"}},
    {{28, "Wild-West"}, {86, "De geschonden B\x98" "bel"}},
    {{33, "B\x98" "belvertalen"}, {87, "Gods Woord houdt stand..."}},
    {{35, "De grotten van Quemraan"}, {88, "Een uitdaging"}},
    {{39, "Het meest vertaalde boek"}, {90, "De B\x98" "bel is als..."}},
    {{46, "Grote schoonmaak"}, {94, "MIJN Brief"}},
    {{51, "Brief aan een gangster"}, {95, "Houdt Hem aan Z\x98n Woord"}},
    {{54, "De grootste B\x98" "bel"}, {96, "Onbegr\x98pel\x98k"}},
    {{55, "Psalm 23"}, {97, "De kleinste gedrukte B\x98" "bel"}},
    {{57, "Het boek voor de wereld"}, {98, "Wie niet bidt"}},
    {{59, "Wie is aan het woord?"}, {100, "Gebruiksaanw\x98zing"}},
    {{62, "Een minnebrief"}, {104, "Sla je B\x98" "bel op"}},
};
