// A verse set as rows at word boundaries.
#include "verserows.h"

#include <algorithm>
#include <charconv>

std::size_t
setverse(int n, std::string_view text, std::string &out, std::string_view eol)
{
    // The number right-aligned in two places and a blank, as "%2d " would write it, without
    // the cost of a formatted print for every verse of a book.
    char num[16];
    char *end = num;
    if (n >= 0 && n < 10)
        *end++ = ' ';
    end = std::to_chars(end, num + sizeof num - 1, n).ptr;
    *end++ = ' ';
    std::size_t rowstart = out.size();
    out.append(num, static_cast<std::size_t>(end - num));
    std::size_t longest = 0;
    bool fresh = true, open = false;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == ' ') {
            i++;
            continue;
        }
        std::size_t e = text.find(' ', i);
        e = e == std::string_view::npos ? text.size() : e;
        std::string_view w = text.substr(i, e - i);
        i = e;
        bool openbefore = open;
        for (char c : w)
            open = c == '[' ? true : c == ']' ? false : open;
        std::size_t row = out.size() - rowstart;
        if (!fresh && row + 1 + w.size() + (open ? 1 : 0) > verserowlimit) {
            if (openbefore)
                out += ']';
            longest = std::max(longest, out.size() - rowstart);
            out += eol;
            rowstart = out.size();
            out += openbefore ? "   [" : "   ";
            fresh = true;
        }
        if (!fresh)
            out += ' ';
        out += w;
        fresh = false;
    }
    longest = std::max(longest, out.size() - rowstart);
    out += eol;
    return longest;
}
