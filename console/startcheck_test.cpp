// The wait for the rest of an escape sequence, as ESCDELAY sets it.
#include "startcheck.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(Startcheck, EscdelaySetsTheWaitWithinItsBounds)
{
    struct waitcase {
        const char *value; // null: unset
        int ms;
    };
    // The twenty-digit value overflows strtol, which gives LONG_MAX, clamped to 1000; "10ms" stops
    // it at the m, so the default 50 applies, not 10.
    const waitcase cases[] = {
        {nullptr, 50}, {"", 50},      {"100", 100}, {"5", 5},     {"1000", 1000},
        {"0", 5},      {"-3", 5},     {"5000", 1000}, {"99999999999999999999", 1000},
        {"abc", 50},   {"10ms", 50},
    };
    const char *before = std::getenv("ESCDELAY");
    // A copy, since the setenv and unsetenv calls below may invalidate getenv's pointer;
    // afterwards before only tells set from unset.
    std::string saved = before ? before : "";
    for (const waitcase &c : cases) {
        if (c.value)
            setenv("ESCDELAY", c.value, 1);
        else
            unsetenv("ESCDELAY");
        // EXPECT rather than ASSERT, so that a failed case still reaches the restore below.
        EXPECT_EQ(escapewait(), c.ms) << (c.value ? c.value : "unset");
    }
    if (before)
        setenv("ESCDELAY", saved.c_str(), 1);
    else
        unsetenv("ESCDELAY");
}

} // namespace
