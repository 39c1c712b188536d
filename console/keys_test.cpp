#include "keys.h"

#include "charset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int up = extkey(scanup), down = extkey(scandown), left = extkey(scanleft),
              right = extkey(scanright), pgup = extkey(scanpgup), pgdn = extkey(scanpgdn),
              home = extkey(scanhome), end = extkey(scanend), f1 = extkey(scanf1);

// All keys the decoder makes of a byte stream that has fully arrived.
std::vector<int>
decodeall(const std::string &bytes)
{
    std::vector<int> keys;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    int len = static_cast<int>(bytes.size());
    while (len > 0) {
        int key = -1;
        int used = decodekey(p, len, true, &key);
        EXPECT_GT(used, 0);
        EXPECT_LE(used, len);
        if (used <= 0)
            break;
        if (key >= 0)
            keys.push_back(key);
        p += used;
        len -= used;
    }
    return keys;
}

TEST(Keys, SequencesOfCommonTerminals)
{
    struct keycase {
        std::string bytes;
        std::vector<int> keys;
    };
    const keycase cases[] = {
        {"\x1b[A\x1b[B\x1b[C\x1b[D", {up, down, right, left}},
        {"\x1bOA\x1bOB", {up, down}},
        {"\x1b[5~\x1b[6~", {pgup, pgdn}},
        {"\x1b[H\x1b[F\x1bOH\x1bOF\x1b[1~\x1b[4~", {home, end, home, end, home, end}},
        {"\x1b[2~\x1b[3~", {extkey(scanins), extkey(scandel)}},
        {"\x1bOP\x1bOS\x1b[15~\x1b[21~\x1b[[A", {f1, f1 + 3, f1 + 4, extkey(scanf10), f1}},
        {"\r\n\x7f\b\t", {keyenter, keyenter, keybackspace, keybackspace, 9}},
        {"Ee", {'E', 'e'}},
        {"\xc3\xab\xc3\xbf", {0x89, 0x98}}, // ë and ÿ typed as UTF-8
        {"\xe2\x82\xac", {}},               // a character the code page lacks
        // letters it lacks as the nearest it has: Ë Ï È in lower case, Ã ø ř Ł without their
        // accents; ĳ and Ĳ as the ij-letter
        {"\xc3\x8b\xc3\x8f\xc3\x88\xc3\x83\xc3\xb8\xc5\x99\xc5\x81",
         {0x89, 0x8B, 0x8A, 'A', 'o', 'r', 'L'}},
        {"\xc4\xb3\xc4\xb2", {0x98, 0x98}},
        {"ISRA\xc3\x8bL", {'I', 'S', 'R', 'A', 0x89, 'L'}},
        {"\xc3\x97\xc3\x9e", {}},            // × Þ: no letter near
        {"\xc3" "e\xff\xc3\xab", {'e', 0x89}}, // broken UTF-8 drops only its own bytes
        {"\x1b", {keyesc}},
        // Alt with a key as rxvt sends it: ESC before a whole sequence, never an Esc.
        {"\x1b\x1b[A\x1b\x1bOB\x1b\x1b[6~", {}},
        {"\x1b\x1b", {keyesc, keyesc}},
        {"\x1b\x1bx", {keyesc}},
        // Numbers of ten digits and more are no key, whatever they come to in 32 or 64 bits
        // (2^32 + 5 and 2^64 + 5, which would wrap to PgUp's 5).
        {"\x1b[4294967301~\x1b[18446744073709551621~x", {'x'}},
    };
    for (const keycase &c : cases)
        EXPECT_EQ(decodeall(c.bytes), c.keys) << "bytes of length " << c.bytes.size();
}

// On a terminal of a single-byte character set a typed letter is one byte of that set.
TEST(Keys, LettersOfASingleByteCharacterSet)
{
    keycharset("ISO-8859-1");
    std::vector<int> latin1 = decodeall("\xeb\xef\xe9\xa4\xcb\xc8\x1b[A");
    keycharset("ANSI_X3.4-1968");
    std::vector<int> ascii = decodeall("\xeb");
    keycharset("UTF-8");
    // ë ï é, no ¤ in the code page, Ë and È as ë and è
    EXPECT_EQ(latin1, (std::vector<int>{0x89, 0x8B, 0x82, 0x89, 0x8A, up}));
    EXPECT_EQ(ascii, std::vector<int>{});
    EXPECT_EQ(decodeall("\xc3\xab"), std::vector<int>{0x89}); // UTF-8 again
}

TEST(Keys, UnknownSequencesNeverLeaveALoneEsc)
{
    const std::string unknown[] = {
        "\x1b[1;5A",        // Ctrl+Up
        "\x1b[24~",         // F12
        "\x1b[M#!!",        // X10 mouse report of a release
        "\x1b[<0;10;5m",    // SGR mouse report of a release
        "\x1b[<32;10;5M",   // ... of a motion with the button held
        "\x1b[<2;10;5M",    // ... of the right button
        "\x1b[<66;10;5M",   // ... of the wheel turned sideways
        "\x1b[<0;10M",      // ... without its row
        "\x1b[<0;1;2;3M",   // ... with a parameter too many
        "\x1b[<0;0;5M",     // ... with a column 0
        "\x1b[202~",        // no paste marker
        "\x1bx",            // Alt+x
        "\x1b[I",           // focus in
        "\x1b[?1;2c",       // a device attribute reply
        std::string("\0", 1), // Ctrl+Space must not start an extended key
        "\x1b[99999999999999999999999999999999999999A",
    };
    for (const std::string &s : unknown)
        EXPECT_EQ(decodeall(s), std::vector<int>{}) << s.substr(1);
    EXPECT_EQ(decodeall("\x1b[1;5Ae"), std::vector<int>{'e'});
}

TEST(Keys, MouseReportsAndPasteMarkers)
{
    struct keycase {
        std::string bytes;
        std::vector<int> keys;
    };
    const keycase cases[] = {
        {"\x1b[<0;10;5M", {mousereport(mouseclick, 10, 5)}},
        {"\x1b[<64;1;1M\x1b[<65;80;25M",
         {mousereport(mousewheelup, 1, 1), mousereport(mousewheeldown, 80, 25)}},
        // Shift, Alt and Ctrl change nothing; a press and its release give one click
        {"\x1b[<4;3;4M\x1b[<16;3;4M\x1b[<0;3;4m", {mousereport(mouseclick, 3, 4),
                                                mousereport(mouseclick, 3, 4)}},
        {"\x1b[<80;7;8M", {mousereport(mousewheelup, 7, 8)}},
        // a window wider than the report's field holds: the cell is kept at its largest
        {"\x1b[<0;99999;5M", {mousereport(mouseclick, mousemaxcell, 5)}},
        // X10 reports, as terminals without SGR reports send them: 32 added to each number
        {"\x1b[M *%\x1b[Ma!!\x1b[M#!!", {mousereport(mouseclick, 10, 5),
                                           mousereport(mousewheeldown, 1, 1)}},
        {"\x1b[200~\x1b[201~", {pastestartkey, pasteendkey}},
        {"x\x1b[<0;2;2Mx", {'x', mousereport(mouseclick, 2, 2), 'x'}},
    };
    for (const keycase &c : cases)
        EXPECT_EQ(decodeall(c.bytes), c.keys) << c.bytes.substr(1);
    EXPECT_GT(mousereport(mouseclick, 1, 1), extendedkey + 255); // never taken for a scan code
}

TEST(Keys, IncompleteSequencesWaitForMore)
{
    for (const std::string s : {"\x1b", "\x1b[", "\x1b[1", "\x1bO", "\x1b[M!", "\xc3",
                              "\x1b[<0;10", "\x1b[20"}) {
        int key = -1;
        EXPECT_EQ(decodekey(reinterpret_cast<const unsigned char *>(s.data()),
                            static_cast<int>(s.size()), false, &key),
                  0)
            << s.size();
    }
}

} // namespace
