// tract: the booklet Velmaris in a terminal.
#include "console.h"
#include "content/help.h"
#include "content/keys.h"
#include "keep.h"
#include "options.h"
#include "tract.h"

#include <string>

// Takes the options, starts the console and runs the reader in it; a settled command line or a
// failed console start returns before that.
int
main(int argc, char **argv)
{
    const std::string help = tractusage + shellkeys(readerkeys) + tractafter;
    screenoptions screen = takescreenoptions(argc, argv, nullptr);
    int status = commandline(argc, argv, "tract", help.c_str());
    if (status >= 0)
        return status;
    consolechoices(screen.mouse, screen.corner);
    if (!consolestart())
        return 1;
    // Must precede tractmain, which reads the kept state as it starts.
    keepon("tract");
    status = tractmain(screen.resume);
    consolestop();
    return status;
}
