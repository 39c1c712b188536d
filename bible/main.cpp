// bible: Bible portions in a terminal, read from the book files in the current directory.
#include "bible.h"
#include "charset.h"
#include "console.h"
#include "cli.h"
#include "content/clitexts.h"
#include "keep.h"
#include "options.h"

#include <clocale>
#include <cstdio>
#include <langinfo.h>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// In code page 437, as the reader's other texts ("\x82" is "é", "\xA2" is "ó").
const char help[] =
    "Gebruik: bijbel [letter | plaats...]\n"
    "        bijbel -p [--plain] plaats...\n"
    "        bijbel -z woorden [-b boek] [-c] [-C n] [--plain]\n"
    "        bijbel /woorden | boek/woorden\n"
    "        bijbel -l | --help | --version\n"
    "\n"
    "Toont gedeelten uit de Bijbel in de Statenvertaling: twintig Psalmen, Lukas,\n"
    "Johannes, Handelingen en Romeinen, op een scherm van 80 x 25 tekens in de\n"
    "terminal. Met een letter begint het in een ander boek: P Psalmen (zo ook\n"
    "zonder letter), L Lukas, J Johannes, H Handelingen, R Romeinen. Met een\n"
    "plaats begint het bij dat vers: bijbel joh 3:16, bijbel \"Psalm 23\".\n"
    "\n"
    "Afdrukken (ook vanzelf als de uitvoer geen terminal is, zoals in een pijp):\n"
    "  -p, --print           de verzen als tekst, een vers per regel met zijn plaats\n"
    "      --plain           zonder de [haken] om de toegevoegde woorden\n"
    "  Plaatsen: joh 3:16, rom 8 28, rom 8:28-39, luk 15:11-16:9, rom 12:1,2,\n"
    "  ps 23 (een heel hoofdstuk), joh 3-4, en meer achter elkaar: joh 3:16 rom 5:8\n"
    "Zoeken (zoals het zoekvak zoekt):\n"
    "  -z, --search WOORDEN  elk vers dat de woorden bevat; ook /woorden\n"
    "  -b, --book BOEK       alleen in dat boek; ook boek/woorden, zoals rom/genade\n"
    "  -c, --count           alleen het aantal verzen\n"
    "  -C, --context N       N verzen ervoor en erna\n"
    "Zoekregels: een vers moet alle woorden bevatten, in elke volgorde; \"tussen\n"
    "  aanhalingstekens\" staan ze in die volgorde achter elkaar. Een woord vindt de\n"
    "  woorden die ermee beginnen: geloof vindt ook gelooft en geloofden, God ook\n"
    "  Gods, maar niet afgoden. Hoofdletters, accenten, [haken] en leestekens tellen\n"
    "  niet, en een ij die als \x82\x82n teken geschreven is, telt als i en j.\n"
    "  Alleen een woord van twee of meer hoofdletters zoekt hoofdletters: HEERE\n"
    "  vindt de Naam, niet Heere.\n"
    "  Zo: eeuwig leven, \"eeuwige leven\", genade God, HEERE herder\n"
    "Overzicht:\n"
    "  -l, --list            de vijf boeken met hun hoofdstukken\n"
    "\n"
    "Voorbeelden:\n"
    "  bijbel -p joh 3:16            Johannes 3:16 op een regel\n"
    "  bijbel ps 23 | less           Psalm 23 in een pijp\n"
    "  bijbel -c -z genade           in hoeveel verzen staat genade\n"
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
    "  P                     de vorige treffer\n"
    "  Backspace             terug naar waar u was v\xA2\xA2r de laatste sprong (een menu,\n"
    "                        een treffer, een plaats, N, P); zo tot 50 plaatsen terug\n"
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
    "verbroken terminal; 128 + n na signaal n. Bij afdrukken en zoeken: 0 iets\n"
    "gevonden, 1 niets gevonden, 2 een fout (een onbekende optie of plaats, een\n"
    "ontbrekend boekbestand), met een melding op de standaardfoutuitvoer.\n";

// The terminal's width, when standard output is one.
int
terminalwidth()
{
    winsize ws{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0)
        return ws.ws_col;
    return 80;
}

bool writefault = false; // standard output did not take all that was printed

// Writes what is printed so far to standard output, and empties it.
void
drain(std::string &out)
{
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size())
        writefault = true;
    out.clear();
}

} // namespace

int
main(int argc, char **argv)
{
    int status = commandline(argc, argv, "bijbel", help);
    if (status >= 0)
        return status;
    std::setlocale(LC_CTYPE, "");
    bool tty = isatty(STDOUT_FILENO) == 1;
    std::string localhelp = owntext(help, nl_langinfo(CODESET));
    clienv env = {tty, tty ? terminalwidth() : 0, nl_langinfo(CODESET), localhelp.c_str(), drain};
    std::string out, err;
    startplace start;
    status = clirun(argc, argv, env, out, err, &start);
    if (status >= 0) {
        drain(out);
        if (writefault || std::fflush(stdout) != 0) {
            std::fprintf(stderr, "bijbel: %s\n", writefailed);
            return 2;
        }
        std::fputs(err.c_str(), stderr);
        return status;
    }
    if (!consolestart())
        return 1;
    keepon("bijbel");
    status = biblemain(argc, argv, &start);
    consolestop();
    return status;
}
