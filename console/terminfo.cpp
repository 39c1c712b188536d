// The terminfo lookups, kept apart so that term.h's macros stay in this file.
#include "terminfo.h"

#include <term.h>

namespace {

// Removes the padding delays ($<5>, $<2*/>) that some descriptions carry: a terminal of today
// needs none, and tputs would otherwise be wanted to take them out.
std::string
nopadding(const char *s)
{
    std::string r;
    for (const char *p = s; *p; p++) {
        if (p[0] == '$' && p[1] == '<') {
            const char *q = p + 2;
            while ((*q >= '0' && *q <= '9') || *q == '.' || *q == '*' || *q == '/')
                q++;
            if (*q == '>') {
                p = q;
                continue;
            }
        }
        r += *p;
    }
    return r;
}

} // namespace

int
terminfoload(const char *term, int fd)
{
    TERMINAL *old = cur_term;
    int err = 0;
    if (setupterm(term, fd, &err) != 0)
        return err == 0 ? 0 : -1;
    // A second load (tests try several terminal types) replaces the first description.
    if (old && old != cur_term)
        del_curterm(old);
    return 1;
}

std::string
terminfostring(const char *name)
{
    const char *s = tigetstr(name);
    if (!s || s == reinterpret_cast<const char *>(-1))
        return "";
    return nopadding(s);
}

bool
terminfoflag(const char *name)
{
    return tigetflag(name) > 0;
}

int
terminfonumber(const char *name)
{
    int n = tigetnum(name);
    return n >= 0 ? n : -1;
}

std::string
terminfoformat(const std::string &cap, int a)
{
    if (cap.empty())
        return "";
    const char *r = tiparm(cap.c_str(), a);
    return r ? r : "";
}

std::string
terminfoformat(const std::string &cap, int a, int b)
{
    if (cap.empty())
        return "";
    const char *r = tiparm(cap.c_str(), a, b);
    return r ? r : "";
}
