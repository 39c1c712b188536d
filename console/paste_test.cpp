/*
 * Feeds byte strings to pastebegin and pastetake and compares the text that is kept. A helper
 * plays the part of the input loop: it hands over the bytes in pieces until the end marker is
 * seen, so one case can be run with different splits. The last test goes through getch instead,
 * with scripted reports and a scripted paste as its input.
 */
#include "paste.h"

#include "charset.h"
#include "console.h"
#include "scripted.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string
textof(const pastereader &p)
{
    return std::string(reinterpret_cast<const char *>(p.text), static_cast<size_t>(p.len));
}

// A paste fed in pieces of the given size; its text, and the bytes left after the end marker.
std::string
pasted(const std::string &bytes, int piece, std::string *after = nullptr)
{
    pastereader p;
    pastebegin(p);
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.data());
    int len = static_cast<int>(bytes.size()), at = 0;
    bool done = false;
    while (at < len && !done) {
        int n = std::min(piece, len - at);
        int used = pastetake(p, in + at, n, &done);
        // A piece may be used in part only when the end marker ends inside it; otherwise bytes
        // would be lost or read twice.
        EXPECT_TRUE(used == n || done);
        at += used;
    }
    if (after)
        *after = bytes.substr(static_cast<size_t>(at));
    EXPECT_TRUE(done) << "no end marker found";
    return textof(p);
}

TEST(Paste, TextBetweenTheMarkers)
{
    struct pastecase {
        std::string bytes, text;
    };
    const pastecase cases[] = {
        {"genade\x1b[201~", "genade"},
        {"een\rtwee\r\ndrie\nvier\r\r\x1b[201~", "een\ntwee\ndrie\nvier\n\n"},
        {"a\tb\x07\x1b[A\x1b[201~", "a b[A"}, // a tab as a blank, other controls dropped
        {"\xc3\xab\xc4\xb3\xe2\x82\xac\x1b[201~", "\x89\x98"}, // ë, ij, no euro sign
        {"\x1b[20x\x1b[201~", "[20x"},   // a start of the marker that breaks off is text
        {"\x1b\x1b[201~", ""},
    };
    // Pieces of one byte split every UTF-8 character and the marker itself, so the state kept
    // between calls is tested; 1000 takes each case in one call.
    for (const pastecase &c : cases)
        for (int piece : {1, 2, 7, 1000})
            EXPECT_EQ(pasted(c.bytes, piece), c.text) << c.bytes.substr(0, 8) << " " << piece;
}

TEST(Paste, KeysAfterTheEndAreLeft)
{
    std::string after;
    EXPECT_EQ(pasted("x\x1b[201~e\x1b[A", 1000, &after), "x");
    EXPECT_EQ(after, "e\x1b[A");
}

TEST(Paste, ALongPasteKeepsItsStart)
{
    std::string line(99, 'w');
    std::string bytes;
    for (int i = 0; i < 10000; i++)
        bytes += line + "\r";
    // 10,000 lines of 100 bytes come to 1,000,000, of which 1024 stay: ten whole lines and 24
    // letters. The marker must still be found after the text is full.
    std::string text = pasted(bytes + "\x1b[201~", 4096);
    ASSERT_EQ(text.size(), static_cast<size_t>(pastemax));
    EXPECT_EQ(text.substr(0, 101), line + "\n" + "w");
}

TEST(Paste, ASingleByteCharacterSet)
{
    keycharset("ISO-8859-1");
    std::string text = pasted("\xeb\r\x1b[201~", 1);
    // The character set outlasts the test, so it is put back for those that follow.
    keycharset("UTF-8");
    EXPECT_EQ(text, "\x89\n");
}

// What getch makes of the scripted mouse reports and pastes.
TEST(Paste, GetchGivesScanCodes)
{
    scriptstart();
    scriptlist({mousereport(mousewheeldown, 12, 3), mousereport(mouseclick, 80, 25)});
    scriptlist({scriptpaste("joh\r3:16"), 'x'});
    // Each event takes two calls, 0 and then its scan code; the plain 'x' at the end takes one.
    EXPECT_EQ(getch(), 0);
    EXPECT_EQ(getch(), scanwheeldown);
    EXPECT_EQ(mousecol(), 12);
    EXPECT_EQ(mouserow(), 3);
    EXPECT_EQ(getch(), 0);
    EXPECT_EQ(getch(), scanclick);
    EXPECT_EQ(mousecol(), 80);
    EXPECT_EQ(mouserow(), 25);
    EXPECT_EQ(getch(), 0);
    EXPECT_EQ(getch(), scanpaste);
    EXPECT_EQ(pastedtext(), "joh\n3:16");
    EXPECT_EQ(getch(), 'x');
}

} // namespace
