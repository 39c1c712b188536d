// tract: the booklet Velmaris in a terminal.
#include "console.h"
#include "keep.h"
#include "options.h"
#include "tract.h"

namespace {

// In code page 437, as the booklet ("\xA2" is "ó").
const char help[] =
    "Gebruik: tract [--help | --version]\n"
    "\n"
    "Toont het boekje Velmaris: 107 bladzijden over de Bijbel, hoe hij tot ons kwam\n"
    "en wat hij zegt, op een scherm van 80 x 25 tekens in de terminal.\n"
    "\n"
    "Toetsen:\n"
    "  pijl omlaag, omhoog   de volgende, de vorige bladzijde\n"
    "  I                     de inhoud: kies met de pijltjes, open met Enter,\n"
    "                        terug met Esc\n"
    "  Backspace             terug naar de bladzijde van v\xA2\xA2r de laatste sprong\n"
    "                        vanuit de inhoud; zo tot 50 bladzijden terug\n"
    "  ? of F1               alle toetsen van het scherm waarop u bent\n"
    "  E                     stoppen\n"
    "  Ctrl-L                het scherm opnieuw tekenen\n"
    "\n"
    "Het boekje zit in het programma zelf. Bij het stoppen onthoudt tract de\n"
    "bladzijde waar u was en de bladzijden om naar terug te gaan; na de volgende\n"
    "start brengt Backspace u daar eerst heen. Dat staat in\n"
    "$XDG_STATE_HOME/velmaris/tract (zonder XDG_STATE_HOME in\n"
    "~/.local/state/velmaris/tract). Met VELMARIS_STATE=off onthoudt het niets.\n"
    "Het venster moet minstens 80 x 25 tekens groot zijn.\n"
    "\n"
    "Afsluitstatus: 0 na een gewoon einde, 1 zonder bruikbare terminal of bij een\n"
    "verbroken terminal, 128 + n na signaal n.\n";

} // namespace

int
main(int argc, char **argv)
{
    int status = commandline(argc, argv, "tract", help);
    if (status >= 0)
        return status;
    if (!consolestart())
        return 1;
    keepon("tract");
    status = tractmain();
    consolestop();
    return status;
}
