// tract: the booklet Velmaris in a terminal.
#include "console.h"
#include "options.h"
#include "tract.h"

namespace {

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
    "  E                     stoppen\n"
    "  Ctrl-L                het scherm opnieuw tekenen\n"
    "\n"
    "Het boekje zit in het programma zelf: tract leest en schrijft geen bestanden.\n"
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
    status = tractmain();
    consolestop();
    return status;
}
