/*
 * Checks the byte classes against a table of edge values, and the line end by positions in one
 * small text.
 */
#include "textbytes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The edges of each class: the bytes just outside a range and its first and last.
TEST(TextBytes, DigitsAndTheTwoRulesOfANamesLetters)
{
    // The letter tests fold case with | 0x20, so '@' and '[' become '`' and '{', which must still
    // fall outside a to z. From 0xA6 up the two letter rules part.
    struct bytecase {
        unsigned char c;
        bool isdigit, letter, wide;
    } cases[] = {
        {'/', false, false, false}, {'0', true, false, false},   {'9', true, false, false},
        {':', false, false, false}, {'@', false, false, false},  {'A', false, true, true},
        {'Z', false, true, true},   {'[', false, false, false},  {'`', false, false, false},
        {'a', false, true, true},   {'z', false, true, true},    {'{', false, false, false},
        {'.', false, false, false}, {' ', false, false, false},  {0x7F, false, false, false},
        {0x80, false, true, true},  {0xA5, false, true, true},   {0xA6, false, false, true},
        {0xE1, false, false, true}, {0xFF, false, false, true},
    };
    for (const bytecase &b : cases) {
        // The cast prints a failing byte as a number, not as a character.
        EXPECT_EQ(digit(b.c), b.isdigit) << int(b.c);
        EXPECT_EQ(nameletter(b.c), b.letter) << int(b.c);
        EXPECT_EQ(nameletterwide(b.c), b.wide) << int(b.c);
    }
}

TEST(TextBytes, ALineEndsAtItsLineFeedOrAtTheEnd)
{
    // The line feeds are at 3, 8 and 9: the third line is empty, so its end is its start, and the
    // last has none.
    const std::string text = "een\ntwee\n\ndrie";
    const char *p = text.data(), *end = p + text.size();
    EXPECT_EQ(lineend(p, end), p + 3);
    EXPECT_EQ(lineend(p + 4, end), p + 8);
    EXPECT_EQ(lineend(p + 9, end), p + 9);
    EXPECT_EQ(lineend(p + 10, end), end);
    EXPECT_EQ(lineend(end, end), end);
    EXPECT_EQ(lineend(p, p + 2), p + 2); // a line feed past the end is not seen
}

} // namespace
