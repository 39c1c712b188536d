// The terminal's modes of today beside the screen: mouse reports, bracketed paste, the window
// title and the clipboard. Each is used only where the terminal's description or its well-known
// type says the terminal has it, and each mode switched on has its bytes to switch it off.
#pragma once

#include <string>

// What is known of the terminal: from terminfo, and whether it runs inside tmux.
struct termfacts {
    std::string name;      // the terminal type
    bool intmux;           // $TMUX is set: tmux shows the program, whatever TERM says
    std::string kmous;     // the start of a mouse report
    std::string xm;        // XM: switches mouse reports on and off
    std::string be, bd;    // BE and BD: bracketed paste on and off
    bool xt;               // XT: an xterm's title (OSC 2) and its stack of saved titles
    bool ms;               // Ms: sets the clipboard (OSC 52)
};

// The modes the programs use on such a terminal.
struct termmodes {
    bool mouse;
    bool paste;
    bool title;      // set only where the old one can be put back
    bool clipboard;
    std::string on;  // mouse reports and bracketed paste on, the title saved
    std::string off; // the same off again, the old title put back
};

// Decides the modes; mouse false keeps mouse reports off (the user's wish).
termmodes modesfor(const termfacts &f, bool mouse);
// The facts of the terminal loaded with terminfoload, and of the environment.
termfacts termfactsnow();
// The bytes that set the window title to text (UTF-8 or the terminal's character set; control
// bytes are dropped).
std::string titlebytes(const std::string &text);
// The bytes that put text (UTF-8) on the clipboard.
std::string clipboardbytes(const std::string &text);
