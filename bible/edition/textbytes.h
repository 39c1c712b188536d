// Small tests and steps over the bytes of a text in code page 437: a digit, the letters of a
// book's name by its two rules, and the end of a line.
#pragma once

#include <cstring>

constexpr bool
digit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

// A letter of a book's name as references read it: ASCII, or one of code page 437's accented
// letters (0x80..0xA5).
constexpr bool
nameletter(unsigned char c)
{
    return ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') || (c >= 0x80 && c <= 0xA5);
}

// A byte that may stand in a book's name where the shell looks for where the name ends: ASCII
// letters and every byte past ASCII. The name it finds is read by the references' own rule.
constexpr bool
nameletterwide(unsigned char c)
{
    return ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') || c >= 0x80;
}

// Where the line at p ends: its line feed, or end.
inline const char *
lineend(const char *p, const char *end)
{
    const void *lf = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
    return lf ? static_cast<const char *>(lf) : end;
}
