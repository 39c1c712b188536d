#include "startcheck.h"
#include "safetext.h"

#include "terminaltexts.h"
#include "terminfo.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <langinfo.h>
#include <string>
#include <unistd.h>

namespace {

constexpr int defaultwait = 50; // ms to wait for the rest of an escape sequence

// Whether there is memory left at all: a failed terminfo load says little about why.
bool
outofmemory()
{
    void *p = malloc(1 << 20);
    free(p);
    return p == nullptr;
}

} // namespace

// Only the character set matters here: the other categories would cost a file each.
const char *
localecharset()
{
    setlocale(LC_CTYPE, "");
    return nl_langinfo(CODESET);
}

int
escapewait()
{
    const char *s = getenv("ESCDELAY");
    if (!s || !*s)
        return defaultwait;
    char *end = nullptr;
    long ms = strtol(s, &end, 10);
    if (*end)
        return defaultwait;
    return static_cast<int>(std::clamp(ms, 5L, 1000L));
}

bool
loadterminal(const char *name)
{
    // TERM comes from outside: the message shows it with its control bytes escaped.
    const char *value = getenv("TERM");
    std::string shown = value ? safetext(value, 60) : "";
    const char *term = value ? shown.c_str() : nullptr;
    int found = terminfoload(nullptr, STDOUT_FILENO);
    if (found != 1 && outofmemory()) {
        fprintf(stderr, termnomemory, name);
        return false;
    }
    if (found != 1) {
        fprintf(stderr, termunknown, name, term && *term ? term : termempty);
        return false;
    }
    if (terminfostring("cup").empty() || terminfostring("clear").empty()) {
        fprintf(stderr, termtoopoor, name, term ? term : "");
        return false;
    }
    return true;
}

const char *
redirected()
{
    bool in = isatty(STDIN_FILENO), out = isatty(STDOUT_FILENO);
    if (in && out)
        return nullptr;
    return !in && !out ? bothredirected : !in ? inputredirected : outputredirected;
}
