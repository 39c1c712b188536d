// bible: Bible portions in a terminal, read from the book files in the current directory.
#include "bible.h"
#include "console.h"
#include "cli.h"
#include "content/clitexts.h"
#include "options.h"

#include <clocale>
#include <cstdio>
#include <langinfo.h>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>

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
    "  E of Esc              stoppen\n"
    "  Ctrl-L                het scherm opnieuw tekenen\n"
    "In de menu's kiest u met de pijltjes, PgUp en PgDn en Enter; Esc gaat terug.\n"
    "\n"
    "Bestanden: PSALMEN, LUKAS, JOHANNES, HANDELIN.GEN en ROMEINEN in de huidige\n"
    "map. Het venster moet minstens 80 x 25 tekens groot zijn.\n"
    "\n"
    "Afsluitstatus: 0 na een gewoon einde; 1 na een foutmelding (een ontbrekend\n"
    "boekbestand, te weinig geheugen), zonder bruikbare terminal of bij een\n"
    "verbroken terminal; 128 + n na signaal n.\n";

// The terminal's width, when standard output is one.
int
terminalwidth()
{
    winsize ws{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0)
        return ws.ws_col;
    return 80;
}

// Writes all of it; false when the output would not take it.
bool
writeall(std::FILE *f, const std::string &text)
{
    return std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0;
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
    clienv env = {tty, tty ? terminalwidth() : 0, nl_langinfo(CODESET), help};
    std::string out, err;
    startplace start;
    status = clirun(argc, argv, env, out, err, &start);
    if (status >= 0) {
        if (!writeall(stdout, out)) {
            std::fprintf(stderr, "bijbel: %s\n", writefailed);
            return 2;
        }
        std::fputs(err.c_str(), stderr);
        return status;
    }
    if (!consolestart())
        return 1;
    status = biblemain(argc, argv, &start);
    consolestop();
    return status;
}
