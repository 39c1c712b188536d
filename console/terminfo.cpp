// The terminfo lookups, kept apart so that term.h's macros stay in this file.
#include "terminfo.h"

#include <cstdlib>
#include <cstring>
#include <term.h>

namespace {

// The name the loaded type was asked by.
std::string loadedname;

// The capabilities the output fills in, with the number of parameters each is given.
struct parameterised {
    const char *name;
    int params;
};
constexpr parameterised parameterisedcaps[] = {
    {"cup", 2},  {"csr", 2},  {"hpa", 1}, {"vpa", 1}, {"cuf", 1}, {"cub", 1},
    {"indn", 1}, {"rin", 1},  {"ech", 1}, {"il", 1},  {"dl", 1},  {"ich", 1},
    {"setaf", 1}, {"setab", 1},
};

// The number of parameters capability `name` is given, or 0 when it takes none.
int
parametersof(const char *name)
{
    for (const parameterised &p : parameterisedcaps)
        if (std::strcmp(p.name, name) == 0)
            return p.params;
    return 0;
}

// The length of a printf-like conversion at s (after its %), flags, width and precision
// included, when it converts a number; 0 otherwise (a %s among them).
int
numberconversion(const char *s)
{
    const char *p = s;
    if (*p == ':')
        p++;
    while (*p && std::strchr("-+# ", *p))
        p++;
    while ((*p >= '0' && *p <= '9') || *p == '.')
        p++;
    return *p && std::strchr("doxX", *p) ? static_cast<int>(p - s) + 1 : 0;
}

// The length of the operation at s (after its %) when it is one that works on numbers and
// reads at most parameter `params`; 0 otherwise. tiparm takes the kind of every parameter
// from the string: a %s (or %l) makes it read an int as a string pointer, and a %p3 reads
// a parameter that was never given.
int
numberoperation(const char *s, int params)
{
    switch (s[0]) {
    case 'p':
        return s[1] >= '1' && s[1] < '1' + params ? 2 : 0;
    case 'P':
    case 'g':
        return (s[1] >= 'a' && s[1] <= 'z') || (s[1] >= 'A' && s[1] <= 'Z') ? 2 : 0;
    case '{': {
        int n = 1;
        while (s[n] >= '0' && s[n] <= '9')
            n++;
        return n > 1 && s[n] == '}' ? n + 1 : 0;
    }
    case '\'':
        return s[1] && s[2] == '\'' ? 3 : 0;
    case 's':
    case 'l':
    case '\0':
        return 0;
    }
    if (std::strchr("%ci+-*/m&|^=><AO!~?te;", s[0]))
        return 1;
    return numberconversion(s);
}

// Whether a parameterised capability works on numbers alone and reads no parameter past
// `params`.
bool
numbersonly(const std::string &cap, int params)
{
    const char *s = cap.c_str();
    for (const char *p = s; *p; p++) {
        if (*p != '%')
            continue;
        int n = numberoperation(p + 1, params);
        if (n == 0)
            return false;
        p += n;
    }
    return true;
}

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
    const char *name = term ? term : getenv("TERM");
    loadedname = name ? name : "";
    return 1;
}

std::string
terminfostring(const char *name)
{
    const char *s = tigetstr(name);
    if (!s || s == reinterpret_cast<const char *>(-1))
        return "";
    std::string cap = nopadding(s);
    // A capability whose parameters the output cannot give safely is as good as absent.
    int params = parametersof(name);
    if (params > 0 && !numbersonly(cap, params))
        return "";
    return cap;
}

std::string
terminfoname()
{
    return loadedname;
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
    if (cap.empty() || !numbersonly(cap, 1))
        return "";
    // All nine parameters are passed, so that no reading of the string makes tiparm take one
    // that is not there.
    const char *r = tiparm(cap.c_str(), a, 0, 0, 0, 0, 0, 0, 0, 0);
    return r ? r : "";
}

std::string
terminfoformat(const std::string &cap, int a, int b)
{
    if (cap.empty() || !numbersonly(cap, 2))
        return "";
    const char *r = tiparm(cap.c_str(), a, b, 0, 0, 0, 0, 0, 0, 0);
    return r ? r : "";
}
