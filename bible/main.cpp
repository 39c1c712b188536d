// bible: Bible portions in a terminal, read from the book files in the current directory.
#include "charset.h"
#include "cli.h"
#include "console.h"
#include "content/clitexts.h"
#include "content/help.h"
#include "content/keys.h"
#include "keep.h"
#include "options.h"
#include "screens/grids.h"
#include "screens/screens.h"

#include <clocale>
#include <cstdio>
#include <langinfo.h>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// The terminal's width, when standard output is one.
int
terminalwidth()
{
    // ws starts as zeros, and a terminal may answer with 0 columns; both that and a failed call
    // end in the 80 below.
    winsize ws{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0)
        return ws.ws_col;
    return 80;
}

// drain returns nothing and is also handed to clirun as a callback, so a fault in an early call
// has to be kept here until main can look at it.
bool writefault = false; // standard output did not take all that was printed

// Writes what is printed so far to standard output, and empties it.
void
drain(std::string &out)
{
    // The length comes from the string, so a NUL byte does not cut the text short, and an empty
    // string writes 0 of 0 bytes, which is no fault.
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size())
        writefault = true;
    // Emptied after a fault too, so that the next call does not print the same text twice.
    out.clear();
}

// Whether an argument is an option. Only an option asks for the text of --help, which is made
// only then: it is large, and the reader's start needs none of it.
bool
anyoption(int argc, char **argv)
{
    for (int i = 1; i < argc; i++)
        if (argv[i][0] == '-')
            return true;
    return false;
}

} // namespace

int
main(int argc, char **argv)
{
    screenoptions screen = takescreenoptions(argc, argv, "-v");
    const std::string helptext =
        anyoption(argc, argv) ? bibleusage + shellkeys(textkeys) + bibleafter : "";
    const char *help = helptext.c_str();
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
    start.resume = screen.resume;
    consolechoices(screen.mouse, screen.corner);
    if (!consolestart())
        return 1;
    seteditions(installededitions, openinstalled);
    keepon(editionstatename().c_str()); // a module's places in a file of its own
    status = biblemain(argc, argv, &start);
    consolestop();
    return status;
}
