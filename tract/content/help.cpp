// What tract --help says around the reader's keys.
#include "help.h"

// Two fixed Dutch texts that frame the key list of tract's help: the first ends in the "Toetsen:"
// heading, so the key lines must follow it directly. Including help.h matters, because its extern
// declarations give these const arrays the external linkage they would otherwise lack. The page
// count of 107 is typed into the text and does not follow npages.
const char tractusage[] =
    "Gebruik: tract [--verder] [--geen-muis] [--linksboven]\n"
    "       tract --help | --version\n"
    "\n"
    "Toont het boekje Velmaris: 107 bladzijden over de Bijbel, hoe hij tot ons kwam\n"
    "en wat hij zegt, op een scherm van 80 x 25 tekens in de terminal.\n"
    "\n"
    "  --verder              meteen naar de bladzijde waar u de vorige keer stopte\n"
    "  --geen-muis           zonder muis (ook met VELMARIS_MOUSE=off): de terminal\n"
    "                        selecteert dan zelf tekst; in de meeste terminals doet\n"
    "                        Shift met de muis dat ook zo\n"
    "  --linksboven          het scherm linksboven in een groter venster in plaats\n"
    "                        van in het midden\n"
    "\n"
    "Toetsen:\n";

// Opens with a newline to set it off from the keys above. $XDG_STATE_HOME is printed literally,
// not expanded. By its last line, signal 15 gives status 143.
const char tractafter[] =
    "\n"
    "Het boekje zit in het programma zelf. Bij het stoppen onthoudt tract de\n"
    "bladzijde waar u was en de bladzijden om naar terug te gaan; na de volgende\n"
    "start zegt de eerste regel waar u was en brengt Backspace u daar eerst heen\n"
    "(met --verder meteen). Dat staat in\n"
    "$XDG_STATE_HOME/velmaris/tract (zonder XDG_STATE_HOME in\n"
    "~/.local/state/velmaris/tract), alleen in een map van uzelf; meer vensters\n"
    "tegelijk vullen het samen aan en verliezen niets. Met VELMARIS_STATE=off (of\n"
    "0, no, false) onthoudt het niets.\n"
    "Het venster moet minstens 80 x 25 tekens groot zijn.\n"
    "\n"
    "Afsluitstatus: 0 na een gewoon einde, 1 zonder bruikbare terminal of bij een\n"
    "verbroken terminal, 128 + n na signaal n.\n";
