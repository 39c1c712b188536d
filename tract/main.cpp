// tract: the booklet Velmaris in a terminal.
#include "console.h"
#include "tract.h"

int
main()
{
    if (!consolestart())
        return 1;
    int status = tractmain();
    consolestop();
    return status;
}
