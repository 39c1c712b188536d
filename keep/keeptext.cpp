// The lines of a state text: a version line, then one line for each thing kept.
#include "keep.h"

namespace {

constexpr std::string_view magic = "velmaris ";

bool
printable(std::string_view line)
{
    for (unsigned char c : line)
        if (c < 0x20 || c > 0x7E)
            return false;
    return true;
}

// The line at at, without its line end (LF or CR LF); at goes past it. False when the text
// ends before a line feed.
bool
nextline(std::string_view text, std::size_t &at, std::string_view *line)
{
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos)
        return false;
    *line = text.substr(at, end - at);
    if (!line->empty() && line->back() == '\r')
        line->remove_suffix(1);
    at = end + 1;
    return true;
}

} // namespace

std::string
keepheader(std::string_view program)
{
    std::string h(magic);
    h += program;
    h += ' ';
    h += std::to_string(keepversion);
    h += '\n';
    return h;
}

int
keepversionof(std::string_view text, std::string_view program)
{
    std::size_t at = 0;
    std::string_view line;
    if (!nextline(text, at, &line) || line.substr(0, magic.size()) != magic)
        return 0;
    line.remove_prefix(magic.size());
    if (line.substr(0, program.size()) != program || line.size() <= program.size() + 1 ||
        line[program.size()] != ' ')
        return 0;
    line.remove_prefix(program.size() + 1);
    int n = 0;
    if (!keepnumber(line, 9999, &n) || n < 1)
        return 0;
    return n;
}

bool
keeplines(std::string_view text, std::string_view program,
          const std::function<bool(std::string_view)> &each, std::string *taken)
{
    if (taken)
        taken->clear();
    if (keepversionof(text, program) != keepversion)
        return false;
    std::size_t at = 0;
    std::string_view line;
    nextline(text, at, &line);
    if (taken)
        *taken = keepheader(program);
    bool whole = true;
    while (at < text.size()) {
        if (!nextline(text, at, &line))
            return false; // cut off: its end may have been anything
        if (line.empty())
            continue;
        if (line.size() > keepmaxline || !printable(line) || !each(line)) {
            whole = false;
        } else if (taken) {
            *taken += line;
            *taken += '\n';
        }
    }
    return whole;
}
std::string_view
keepword(std::string_view &rest)
{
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
