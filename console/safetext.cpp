// Outside text made safe for a message: printable characters as they are, the rest escaped.
#include "safetext.h"

#include "utf8.h"

#include <cstdio>
#include <vector>

namespace {

constexpr std::string_view cutmark = "...";

// The escape of a byte that must not reach the terminal as it is.
std::string
escaped(unsigned char c)
{
    switch (c) {
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    case 0x1B: return "\\033";
    default: break;
    }
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\x%02x", c);
    return buf;
}

// The text as shown pieces, one per character of the text.
std::vector<std::string>
pieces(std::string_view text)
{
    std::vector<std::string> out;
    const auto *p = reinterpret_cast<const unsigned char *>(text.data());
    int left = static_cast<int>(text.size());
    while (left > 0) {
        char32_t u = 0;
        int n = *p < 0x80 ? 1 : decodeutf8(p, left, &u);
        if (*p < 0x80)
            u = *p;
        if (n <= 0) { // no character: its first byte shown, the rest looked at again
            out.push_back(escaped(*p));
            n = 1;
        } else if (u < 0x20 || (u >= 0x7F && u < 0xA0)) {
            out.push_back(n == 1 ? escaped(*p) : escaped(static_cast<unsigned char>(u)));
        } else {
            out.emplace_back(reinterpret_cast<const char *>(p), static_cast<std::size_t>(n));
        }
        p += n;
        left -= n;
    }
    return out;
}

} // namespace

std::string
safetext(std::string_view text, std::size_t most, bool fromend)
{
    std::vector<std::string> shown = pieces(text);
    std::size_t from = 0, to = shown.size();
    bool cut = shown.size() > most;
    if (cut && fromend)
        from = to - most;
    else if (cut)
        to = most;
    std::string out;
    if (cut && fromend)
        out += cutmark;
    for (std::size_t i = from; i < to; i++)
        out += shown[i];
    if (cut && !fromend)
        out += cutmark;
    return out;
}
