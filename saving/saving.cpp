// When the state is written: after a key once no other key waits, unless the file holds it
// already, and at the end. A failed write costs one notice a run; later writes are tried.
#include "saving.h"

#include "console.h"
#include "keep.h"
#include "popup.h"

const char damagednotice[] = "Het bestand met uw leesplaats was beschadigd; het leesbare is bewaard.";
const char unwritablenotice[] = "Uw leesplaats kan niet bewaard worden: de map is vol of alleen-lezen.";

namespace {

std::string written; // what the file holds as far as this run knows
bool writtenknown = false;
bool failed = false; // a write failed: the notice has been given, later writes are tried
int run = 0;         // the keepruns() that failed belongs to

// Whether this run's write failed before.
bool
failedbefore()
{
    if (run != keepruns()) {
        run = keepruns();
        failed = false;
    }
    return failed;
}

} // namespace

void
keepknown(const std::string &text)
{
    written = text;
    writtenknown = true;
}

void
keepidle(const std::string &text)
{
    if ((writtenknown && text == written) || keywaiting() || keepfolder().empty())
        return;
    consolepresent(); // the screen first: the write must not hold up what the key showed
    if (!keepwrite(text) && !failedbefore()) {
        failed = true;
        shownotice(unwritablenotice);
    }
}

void
keepfinal(const std::string &text)
{
    if (!(writtenknown && text == written))
        keepwrite(text);
}
