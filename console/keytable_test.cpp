/*
 * Runs keyaction and shellkeys over one small table whose lines overlap on purpose, so that lookup
 * order, the two kinds of key and the layout of the help text all show in the results.
 */
#include "keytable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// nothing has to come first: its value 0 is what keyaction returns for a key no line names.
enum { nothing, climb, fall, quit, shout };

// 'H' is 72, the scan code of the up arrow: the plain byte and the extended key stay apart.
constexpr keyline lines[] = {
    {{extkey(scanup)}, climb, "\x18 \x19", "up and down", "arrows"},
    {{extkey(scandown)}, fall, nullptr, nullptr},
    {{'Q', 'q', keyesc}, quit, "Q", "quit", "Q or Esc", "quit the program,\nas it says"},
    {{'H'}, shout, "H", "shout"},
    {{'q'}, shout, "q", "never reached: q quits"},
    {{}, nothing, "Ctrl-L", "paint again", "a label longer than the column"},
};
constexpr keytable table = keysof(lines);

// extkey('H') is 256 + 72, the same value as extkey(scanup), so it climbs, while plain 72 shouts.
// Key 0 finds nothing because a 0 ends each line's keys before it is compared.
TEST(KeyTable, EachKeyTakesTheActionOfTheFirstLineThatNamesIt)
{
    struct keycase {
        int key;
        int action;
    } cases[] = {
        {extkey(scanup), climb}, {extkey(scandown), fall}, {'Q', quit}, {'q', quit},
        {keyesc, quit},          {scanup + 0, shout},
        {extkey('H'), climb},    {'x', nothing},           {0, nothing},
        {extkey(scanpgdn), nothing},
    };
    for (const keycase &c : cases)
        EXPECT_EQ(keyaction(table, c.key), c.action) << c.key;
}

// Lines without a shelllabel are left out. The last label has 30 characters, past the column of
// 22, so it gets a single blank before its text.
TEST(KeyTable, ShellLinesAlignTheirTextAndIndentItsRows)
{
    EXPECT_EQ(shellkeys(table),
              "  arrows                up and down\n"
              "  Q or Esc              quit the program,\n"
              "                        as it says\n"
              "  a label longer than the column paint again\n");
}

} // namespace
