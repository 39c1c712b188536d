// The programs' own texts in the locale's character set: ASCII as it is, the letters of code
// page 437 beyond it as the set has them, or as their base letters.
#include "charset.h"

#include <gtest/gtest.h>

namespace {

TEST(OwnText, InEachCharacterSet)
{
    struct textcase {
        const char *codeset;
        const char *shown;
    };
    const char *text = "v\xA2\xA2r \x82\x82n\n\tBij[bel]\x81";
    const textcase cases[] = {
        {"UTF-8", "v\xc3\xb3\xc3\xb3r \xc3\xa9\xc3\xa9n\n\tBij[bel]\xc3\xbc"},
        {"ISO-8859-1", "v\xf3\xf3r \xe9\xe9n\n\tBij[bel]\xfc"},
        {"ANSI_X3.4-1968", "voor een\n\tBij[bel]u"},
    };
    for (const textcase &c : cases)
        EXPECT_EQ(owntext(text, c.codeset), c.shown) << c.codeset;
}

TEST(MessageText, InEachCharacterSet)
{
    struct messagecase {
        const char *codeset;
        const char *shown;
    };
    // a letter code page 437 has, one it lacks, a broken byte and an escape as safetext wrote it
    const std::string message = "v\xc3\xb3\xc3\xb3r Math\xc3\xa9us \xe2\x82\xac \xff \\033";
    const messagecase cases[] = {
        {"UTF-8", "v\xc3\xb3\xc3\xb3r Math\xc3\xa9us \xe2\x82\xac \xff \\033"},
        {"ISO-8859-1", "v\xf3\xf3r Math\xe9us ? ? \\033"},
        {"ANSI_X3.4-1968", "voor Matheus ? ? \\033"},
    };
    for (const messagecase &c : cases)
        EXPECT_EQ(messagetext(message, c.codeset), c.shown) << c.codeset;
}

} // namespace
