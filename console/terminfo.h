// The terminal's description from the terminfo database, through ncurses' libtinfo: the only
// place that includes term.h, whose macros would clash with ordinary names.
#pragma once

#include <string>

// Loads the description of terminal type term (nullptr: $TERM) for output on fd. 1 when found,
// 0 when the type is unknown, -1 when there is no terminfo database or no memory for it.
int terminfoload(const char *term, int fd);
// A string capability of the loaded terminal; empty when it has none, and for one of the
// parameterised capabilities the output uses (cup, csr, setaf, ...) also when it asks for
// anything but numbers from the parameters the output gives it.
std::string terminfostring(const char *name);
// Whether the loaded terminal has a boolean capability.
bool terminfoflag(const char *name);
// A numeric capability of the loaded terminal, or -1 when absent.
int terminfonumber(const char *name);
// The name the loaded terminal type was asked by ($TERM when none was given).
std::string terminfoname();
// A parametrised capability string with its parameters filled in; empty when cap is empty or
// asks for anything but numbers from the parameters given.
std::string terminfoformat(const std::string &cap, int a);
std::string terminfoformat(const std::string &cap, int a, int b);
