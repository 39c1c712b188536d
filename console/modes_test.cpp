#include "modes.h"

#include "terminfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// The facts of a terminal type from this machine's terminfo, inside tmux or not.
termfacts
factsof(const char *type, bool intmux)
{
    EXPECT_EQ(terminfoload(type, STDERR_FILENO), 1) << type;
    termfacts f = termfactsnow();
    f.intmux = intmux;
    return f;
}

TEST(Modes, WhatEachTerminalGets)
{
    struct modecase {
        const char *type;
        bool intmux;
        bool mouse, paste, title, clipboard;
    };
    const modecase cases[] = {
        {"xterm-256color", false, true, true, true, true},
        {"xterm", false, true, true, true, true},
        {"tmux-256color", false, true, true, true, true},
        {"screen-256color", true, true, true, true, true}, // tmux with its old default TERM
        {"xterm-256color", true, true, true, true, true},
        {"screen-256color", false, true, false, false, false}, // GNU screen
        {"screen", false, true, false, false, false},
        {"linux", false, false, false, false, false},
        {"vt100", false, false, false, false, false},
        {"ansi", false, false, false, false, false},
        // a title without a stack to put the old one back is not set
        {"rxvt-unicode-256color", false, true, false, false, false},
    };
    for (const modecase &c : cases) {
        termmodes m = modesfor(factsof(c.type, c.intmux), true);
        std::string which = std::string(c.type) + (c.intmux ? " in tmux" : "");
        EXPECT_EQ(m.mouse, c.mouse) << which;
        EXPECT_EQ(m.paste, c.paste) << which;
        EXPECT_EQ(m.title, c.title) << which;
        EXPECT_EQ(m.clipboard, c.clipboard) << which;
        EXPECT_EQ(m.on.empty(), m.off.empty()) << which;
    }
}

// Whatever is switched on is switched off again, the last on the first off.
TEST(Modes, EveryModeOnIsSwitchedOff)
{
    termmodes m = modesfor(factsof("xterm-256color", false), true);
    EXPECT_EQ(m.on, "\x1b[22;0t\x1b[?1000h\x1b[?1006h\x1b[?2004h");
    EXPECT_EQ(m.off, "\x1b[?2004l\x1b[?1006l\x1b[?1000l\x1b[23;0t");
    termmodes nomouse = modesfor(factsof("xterm-256color", false), false);
    EXPECT_FALSE(nomouse.mouse);
    EXPECT_EQ(nomouse.on.find("1000"), std::string::npos);
    EXPECT_EQ(nomouse.off.find("1000"), std::string::npos);
    EXPECT_TRUE(nomouse.paste);
}

TEST(Modes, TitleAndClipboardBytes)
{
    EXPECT_EQ(titlebytes("bijbel - Romeinen 8"), "\x1b]2;bijbel - Romeinen 8\a");
    EXPECT_EQ(titlebytes("a\x1b]2;b\ac"), "\x1b]2;a]2;bc\a"); // no control byte gets through
    struct base64case {
        std::string text, code;
    };
    const base64case cases[] = {
        {"", ""}, {"J", "Sg=="}, {"Jo", "Sm8="}, {"Joh", "Sm9o"}, {"Joh 3:16", "Sm9oIDM6MTY="},
        {"\xc3\xab", "w6s="},
    };
    for (const base64case &c : cases)
        EXPECT_EQ(clipboardbytes(c.text), "\x1b]52;c;" + c.code + "\a") << c.text;
}

} // namespace
