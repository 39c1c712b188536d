// bible: Bible portions in a terminal, read from the book files in the current directory.
#include "bible.h"
#include "console.h"

int
main(int argc, char **argv)
{
    if (!consolestart())
        return 1;
    int status = biblemain(argc, argv);
    consolestop();
    return status;
}
