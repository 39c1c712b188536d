#include "utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

int
decode(const std::string &bytes, char32_t *u)
{
    return decodeutf8(reinterpret_cast<const unsigned char *>(bytes.data()),
                      static_cast<int>(bytes.size()), u);
}

TEST(Utf8, DecodesWhatItEncodes)
{
    for (char32_t u : {U'A', U'\u00EB', U'\u07FF', U'\u0800', U'\u2550', U'\uFFFD', U'\U00010000',
                       U'\U0010FFFF'}) {
        std::string s;
        appendutf8(s, u);
        char32_t back = 0;
        EXPECT_EQ(decode(s + "x", &back), static_cast<int>(s.size())) << std::hex << unsigned(u);
        EXPECT_EQ(unsigned(back), unsigned(u));
    }
}

TEST(Utf8, BrokenAndUnfinishedSequences)
{
    struct bytecase {
        std::string bytes;
        int result; // the length; 0 unfinished; -n skip n bytes
    };
    const bytecase cases[] = {
        {"\x80", -1},             // a continuation byte with no lead
        {"\xC0\xAB", -1},         // C0 and C1 lead only overlong forms
        {"\xC1\xBF", -1},
        {"\xF5\x80\x80\x80", -1}, // past U+10FFFF
        {"\xFF", -1},
        {"\xC3" "e", -1},         // the lead goes, the letter stays for the next call
        {"\xE2\x82" "e", -2},
        {"\xF0\x9F\x98" "e", -3},
        {"\xE0\x9F\xBF", -1},     // overlong three-byte form
        {"\xED\xA0\x80", -1},     // a surrogate
        {"\xF0\x8F\xBF\xBF", -1}, // overlong four-byte form
        {"\xF4\x90\x80\x80", -1}, // past U+10FFFF
        {"\xC3", 0},
        {"\xE2\x82", 0},
        {"\xF0\x9F\x98", 0},
        {"\xED\x9F\xBF", 3},      // the last character before the surrogates
        {"\xE0\xA0\x80", 3},
    };
    for (const bytecase &c : cases) {
        char32_t u = 0;
        EXPECT_EQ(decode(c.bytes, &u), c.result) << c.bytes.size() << " bytes";
    }
}

// A stream fed a byte at a time: characters as they complete, the caller's own bytes (ASCII)
// handed back, broken sequences dropped without swallowing what follows them.
TEST(Utf8, AStreamFedByteByByte)
{
    struct streamcase {
        std::string bytes;
        std::u32string out; // characters completed, and the bytes handed back, in order
    };
    const streamcase cases[] = {
        {"a\xc3\xab\xe2\x95\x90", U"a\u00EB\u2550"},
        {"\xc3" "e", U"e"},          // a lead cut off by ASCII: the ASCII stays
        {"\xe2\x95\xc3\xab", U"\u00EB"}, // a lead cut off by a lead: the new one counts
        {"\x80\xbfx", U"x"},         // stray continuation bytes go
        {"\xf0\x9f\x98\x80", U"\U0001F600"},
    };
    for (const streamcase &c : cases) {
        utf8stream s;
        std::u32string got;
        for (unsigned char b : c.bytes) {
            char32_t u = 0;
            int r = utf8feed(s, b, &u);
            if (r == 1)
                got += u;
            if (r < 0)
                got += static_cast<char32_t>(b);
        }
        EXPECT_EQ(got, c.out) << c.bytes.size() << " bytes";
    }
}

} // namespace
