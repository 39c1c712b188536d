#include "options.h"
#include "charset.h"

#include <clocale>
#include <cstdio>
#include <cstring>
#include <langinfo.h>

#ifndef VERSION
#define VERSION "?"
#endif

int
commandline(int argc, char **argv, const char *program, const char *help)
{
    if (argc < 2)
        return -1;
    const char *a = argv[1];
    if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
        std::setlocale(LC_CTYPE, "");
        std::fputs(owntext(help, nl_langinfo(CODESET)).c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (std::strcmp(a, "--version") == 0) {
        std::printf("%s (velmaris) %s\n", program, VERSION);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    return -1;
}
