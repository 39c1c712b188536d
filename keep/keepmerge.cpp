// Two runs' states in one file: the changes this run made since it last read or wrote the file
// are applied to the file as it is now, so that what another run wrote meanwhile stays.
#include "keep.h"

#include <algorithm>
#include <vector>

namespace {

struct keptline {
    std::string_view key;
    bool list;
    std::string_view line;
};

// The program's lines of a state text; lines of another version, or that are not the
// program's, give nothing.
std::vector<keptline>
linesof(std::string_view text, std::string_view program, keepkeyof keyof)
{
    std::vector<keptline> lines;
    keeplines(text, program, [&](std::string_view line) {
        keepkey k;
        if (!keyof(line, &k))
            return false;
        lines.push_back({k.key, k.list, line});
        return true;
    });
    return lines;
}

// The line of a key that one line holds; empty when there is none.
std::string_view
single(const std::vector<keptline> &lines, std::string_view key)
{
    for (const keptline &l : lines)
        if (!l.list && l.key == key)
            return l.line;
    return {};
}

std::vector<std::string_view>
entries(const std::vector<keptline> &lines, std::string_view key)
{
    std::vector<std::string_view> out;
    for (const keptline &l : lines)
        if (l.list && l.key == key)
            out.push_back(l.line);
    return out;
}

// What of a is not in b, one for one, in a's order.
std::vector<std::string_view>
without(std::vector<std::string_view> a, std::vector<std::string_view> b)
{
    std::vector<std::string_view> out;
    for (std::string_view x : a) {
        auto found = std::find(b.begin(), b.end(), x);
        if (found != b.end())
            b.erase(found);
        else
            out.push_back(x);
    }
    return out;
}

// A list as disk holds it, with the entries this run took away taken out (the newest of
// each) and those it added put at the end; the newest maxhistory stay.
std::vector<std::string_view>
mergelist(const std::vector<keptline> &base, const std::vector<keptline> &mine,
          const std::vector<keptline> &disk, std::string_view key)
{
    std::vector<std::string_view> b = entries(base, key), m = entries(mine, key);
    std::vector<std::string_view> out = entries(disk, key);
    for (std::string_view gone : without(b, m)) {
        auto found = std::find(out.rbegin(), out.rend(), gone);
        if (found != out.rend())
            out.erase(std::next(found).base());
    }
    for (std::string_view added : without(m, b))
        out.push_back(added);
    if (out.size() > static_cast<std::size_t>(maxhistory))
        out.erase(out.begin(), out.end() - maxhistory);
    return out;
}

} // namespace

std::string
keepmerge(std::string_view program, std::string_view base, std::string_view mine,
          std::string_view disk, keepkeyof keyof)
{
    std::vector<keptline> b = linesof(base, program, keyof), m = linesof(mine, program, keyof),
                          d = linesof(disk, program, keyof);
    std::vector<keptline> order = m;
    order.insert(order.end(), d.begin(), d.end());
    std::vector<std::string_view> done;
    std::string out = keepheader(program);
    for (const keptline &l : order) {
        if (std::find(done.begin(), done.end(), l.key) != done.end())
            continue;
        done.push_back(l.key);
        if (l.list) {
            for (std::string_view e : mergelist(b, m, d, l.key)) {
                out += e;
                out += '\n';
            }
            continue;
        }
        std::string_view mineline = single(m, l.key);
        std::string_view line = mineline != single(b, l.key) ? mineline : single(d, l.key);
        if (!line.empty()) {
            out += line;
            out += '\n';
        }
    }
    return out;
}
