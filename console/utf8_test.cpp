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

} // namespace
