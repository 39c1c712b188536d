// What a fuzz target does when a property fails: it says which, and aborts so the fuzzer
// keeps the input.
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void
broken(const char *what)
{
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, what);
    std::abort();
}

inline void
expect(bool ok, const char *what)
{
    if (!ok)
        broken(what);
}
