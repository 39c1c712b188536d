/*
 * Checks the key tables of ten screens for a key code that stands twice in one table, for an empty
 * table, and for a first line without a label.
 */
#include "content/keys.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// A key named on two lines of a screen's table would only ever do the first line's action.
TEST(KeyTables, EveryScreenNamesEachKeyOnce)
{
    struct screen {
        const char *name;
        const keytable &keys;
    } screens[] = {
        {"text", textkeys},         {"menu", menukeys},
        {"editions", editionkeys},  {"book grid", bookgridkeys},
        {"chapter grid", chaptergridkeys}, {"search", searchkeys},
        {"hits", hitkeys},          {"guide", guidekeys},
        {"info", infokeys},         {"marks", markkeys},
    };
    for (const screen &s : screens) {
        // A fresh set for each screen, so two screens may share a key.
        std::set<int> seen;
        for (int i = 0; i < s.keys.count; i++)
            for (int k : s.keys.lines[i].keys)
                if (k != 0) {
                    // insert gives false in second when the key was already seen.
                    EXPECT_TRUE(seen.insert(k).second) << s.name << " names key " << k << " twice";
                }
        // Stops the test before lines[0] of an empty table is read.
        ASSERT_GT(s.keys.count, 0);
        EXPECT_NE(s.keys.lines[0].label, nullptr) << s.name << ": its first line is not shown";
    }
}

} // namespace
