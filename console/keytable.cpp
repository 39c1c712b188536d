// Reading a screen's key table: the action of a key, and the lines --help shows.
#include "keytable.h"

#include "console.h"

#include <algorithm>

int
nextkey()
{
    int k = getch();
    return k == 0 ? extkey(getch()) : k;
}

int
keyaction(const keytable &table, int key)
{
    for (int i = 0; i < table.count; i++)
        for (int k : table.lines[i].keys) {
            if (k == 0)
                break;
            if (k == key)
                return table.lines[i].action;
        }
    return 0;
}

namespace {

constexpr std::size_t shellcolumn = 22; // where --help's text starts, after two blanks

} // namespace

std::string
shellkeys(const keytable &table)
{
    std::string out;
    for (int i = 0; i < table.count; i++) {
        const keyline &l = table.lines[i];
        if (!l.shelllabel)
            continue;
        std::string label = l.shelllabel;
        label.resize(std::max(label.size() + 1, shellcolumn), ' ');
        out += "  " + label;
        for (const char *p = l.shellhelp ? l.shellhelp : l.help; *p; p++)
            out += *p == '\n' ? "\n" + std::string(shellcolumn + 2, ' ') : std::string(1, *p);
        out += '\n';
    }
    return out;
}
