// The terminal backend's texts, in Dutch as the programs speak.
#include "terminaltexts.h"

// The header's toosmallrows fixes the size: a fourth line here would not compile, and a dropped
// one would leave a null pointer at the end.
const char *const toosmall[toosmallrows] = {
    "Venster te klein:",
    "maak het minstens 80 x 25 groot,",
    "of druk op E om te stoppen.",
};

const char termnomemory[] = "%s: niet genoeg geheugen\n";
const char termunknown[] = "%s: dit soort terminal is onbekend (TERM=%s)\n";
const char termempty[] = "leeg";
// The two literals join into one format, so the space after "het" must stay.
const char termtoopoor[] = "%s: deze terminal (TERM=%s) kan de cursor niet plaatsen of het "
                           "scherm niet wissen; kies een volwaardige terminal\n";
// The second %s takes one of the three phrases below, so they have no capital or newline of their
// own.
const char termnotty[] = "%s: dit programma moet in een terminal draaien (%s)\n";
const char bothredirected[] = "invoer en uitvoer omgeleid";
const char inputredirected[] = "de invoer is omgeleid";
const char outputredirected[] = "de uitvoer is omgeleid";
const char termnosettings[] = "%s: de terminal geeft zijn instellingen niet (%s)\n";
const char termnosetup[] = "%s: de terminal laat zich niet instellen (%s)\n";
