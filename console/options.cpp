/*
 * Answers the information options from the first argument alone, and filters the screen's switches
 * out of the argument list in place. The two functions share no state. Both printed answers end in
 * one check of standard output, which settles the exit status.
 */
#include "options.h"
#include "charset.h"

#include <clocale>
#include <cstdio>
#include <cstring>
#include <langinfo.h>

#ifndef VERSION
#define VERSION "?"
#endif

namespace {

// The message when standard output did not take what was printed (a full disk, a closed
// output), as the printing forms of bijbel say it.
constexpr char outputfailed[] = "%s: de uitvoer kon niet worden geschreven\n";

// The status after printing: 0, or 2 after the message when the output failed.
int
printedstatus(const char *program)
{
    // Output is buffered, so a full disk may show only at the flush; ferror catches a write that
    // failed earlier.
    if (std::ferror(stdout) == 0 && std::fflush(stdout) == 0)
        return 0;
    std::fprintf(stderr, outputfailed, program);
    return 2;
}

} // namespace

screenoptions
takescreenoptions(int &argc, char **argv, const char *resumeshort)
{
    screenoptions o;
    // Arguments that stay slide down over those taken; kept never passes i, so none is lost
    // unread. From "x --verder -- --geen-muis" stays "x -- --geen-muis", argc 3.
    int kept = 1;
    bool options = true;
    for (int i = 1; i < argc; i++) {
        const char *a = argv[i];
        if (options && std::strcmp(a, "--") == 0)
            options = false;
        bool resume = std::strcmp(a, "--verder") == 0 ||
                      (resumeshort && std::strcmp(a, resumeshort) == 0);
        if (options && resume)
            o.resume = true;
        else if (options && std::strcmp(a, "--geen-muis") == 0)
            o.mouse = false;
        else if (options && std::strcmp(a, "--linksboven") == 0)
            o.corner = true;
        else
            argv[kept++] = argv[i];
    }
    // The shortened list ends in a null pointer again, as argv must.
    argv[kept] = nullptr;
    argc = kept;
    return o;
}

int
commandline(int argc, char **argv, const char *program, const char *help)
{
    if (argc < 2)
        return -1;
    const char *a = argv[1];
    if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
        // Without this call nl_langinfo would report the character set of the "C" locale, not the
        // user's.
        std::setlocale(LC_CTYPE, "");
        std::fputs(owntext(help, nl_langinfo(CODESET)).c_str(), stdout);
        return printedstatus(program);
    }
    if (std::strcmp(a, "--version") == 0) {
        std::printf("%s (velmaris) %s\n"
                    "Copyright (C) 2026 Stichting De Kandelaar\n"
                    "GNU General Public License, versie 2 of later (GPL-2.0-or-later)\n",
                    program, VERSION);
        return printedstatus(program);
    }
    return -1;
}
