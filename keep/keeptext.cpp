// The lines of a state text: a version line, then one line for each thing kept.
#include "keep.h"

namespace {

// Builds the header of a kept text and reads such a text back line by line. keeplines hands the
// lines after the header to the caller's function, and keepword and keepnumber take a line apart
// into words and small numbers.
constexpr std::string_view magic = "velmaris ";
constexpr std::string_view version = " 1";

bool
printable(std::string_view line)
{
    for (unsigned char c : line)
        if (c < 0x20 || c > 0x7E)
            return false;
    return true;
}

} // namespace

std::string
keepheader(std::string_view program)
{
    std::string h(magic);
    h += program;
    h += version;
    h += '\n';
    return h;
}

bool
keeplines(std::string_view text, std::string_view program,
          const std::function<bool(std::string_view)> &each)
{
    // The line end is compared too, so a text whose version reads 10 does not pass for version 1.
    const std::string header = keepheader(program);
    if (text.substr(0, header.size()) != header)
        return false;
    bool whole = true;
    for (std::size_t at = header.size(); at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            return false; // cut off: its end may have been anything
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        if (line.empty())
            continue;
        // A bad line only makes the result false; the lines after it are still read. The caller's
        // function never sees an overlong or unprintable one.
        if (line.size() > keepmaxline || !printable(line) || !each(line))
            whole = false;
    }
    return whole;
}

std::string_view
keepword(std::string_view &rest)
{
    // "a b" gives "a" and leaves "b"; without a blank the whole rest is the word.
    std::size_t blank = rest.find(' ');
    std::string_view word = rest.substr(0, blank);
    rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
    if (blank != std::string_view::npos && rest.empty())
        return {}; // a trailing blank
    return word;
}

bool
keepnumber(std::string_view word, int max, int *n)
{
    // Four digits at most keep v within 9999, so it can't overflow. *n is written only on success.
    if (word.empty() || word.size() > 4)
        return false;
    int v = 0;
    for (char c : word) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    if (v > max)
        return false;
    *n = v;
    return true;
}
