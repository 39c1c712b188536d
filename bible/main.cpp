// bible: Bible portions in a terminal, read from the book files in the current directory.
#include "bible.h"
#include "console.h"
#include "keep.h"
#include "options.h"

namespace {

const char help[] =
    "Gebruik: bijbel [letter | --help | --version]\n"
    "\n"
    "Toont gedeelten uit de Bijbel in de Statenvertaling: twintig Psalmen, Lukas,\n"
    "Johannes, Handelingen en Romeinen, op een scherm van 80 x 25 tekens in de\n"
    "terminal. Met een letter begint het in een ander boek: P Psalmen (zo ook\n"
    "zonder letter), L Lukas, J Johannes, H Handelingen, R Romeinen.\n"
    "\n"
    "Toetsen:\n"
    "  pijl omhoog, omlaag   een regel terug, verder\n"
    "  PgUp, PgDn            een bladzijde terug, verder\n"
    "  H                     een hoofdstuk kiezen\n"
    "  B                     een ander Bijbelboek kiezen\n"
    "  G                     de gids langs veertien kernteksten (terug met V of Esc)\n"
    "  I                     over deze uitgave (bladeren met PgUp en PgDn,\n"
    "                        terug met V of Esc)\n"
    "  Z of /                zoeken: een woord in de vijf boeken, of een plaats zoals\n"
    "                        Johannes 3:16, joh 3 16, Ps 23:1 of 15:11 (in dit boek)\n"
    "  N                     de volgende treffer van de laatste zoekopdracht\n"
    "  Backspace             terug naar waar u was voor de laatste sprong (een menu,\n"
    "                        een treffer, een plaats, N); zo tot 50 plaatsen terug\n"
    "  M                     bladwijzers: een cijfer 1 tot 9 bewaart de plaats van\n"
    "                        nu, Enter gaat erheen, Del wist er een, Esc terug\n"
    "  ? of F1               alle toetsen van het scherm waarop u bent\n"
    "  E of Esc              stoppen\n"
    "  Ctrl-L                het scherm opnieuw tekenen\n"
    "In de menu's kiest u met de pijltjes, PgUp en PgDn en Enter; Esc gaat terug.\n"
    "\n"
    "Bestanden: PSALMEN, LUKAS, JOHANNES, HANDELIN.GEN en ROMEINEN in de huidige\n"
    "map. Het venster moet minstens 80 x 25 tekens groot zijn.\n"
    "\n"
    "Bij het stoppen onthoudt bijbel waar u was, met de plaatsen om naar terug te\n"
    "gaan en de bladwijzers; na de volgende start brengt Backspace u daar eerst\n"
    "heen. Dat staat in $XDG_STATE_HOME/velmaris/bijbel (zonder XDG_STATE_HOME in\n"
    "~/.local/state/velmaris/bijbel). Met VELMARIS_STATE=off onthoudt het niets.\n"
    "\n"
    "Afsluitstatus: 0 na een gewoon einde; 1 na een foutmelding (een ontbrekend\n"
    "boekbestand, te weinig geheugen), zonder bruikbare terminal of bij een\n"
    "verbroken terminal; 128 + n na signaal n.\n";

} // namespace

int
main(int argc, char **argv)
{
    int status = commandline(argc, argv, "bijbel", help);
    if (status >= 0)
        return status;
    if (!consolestart())
        return 1;
    keepon("bijbel");
    status = biblemain(argc, argv);
    consolestop();
    return status;
}
