/*
 * Works out which extras a terminal gets (mouse, paste markers, title, clipboard) and builds the
 * byte strings for them. termfactsnow collects the facts from the environment and terminfo;
 * modesfor decides from those facts alone, so equal facts give equal modes. Nothing is written to
 * the terminal here: the strings go back to the caller.
 */
#include "modes.h"

#include "terminfo.h"

#include <cstdlib>

namespace {

constexpr char mouseon[] = "\x1b[?1000h\x1b[?1006h";  // buttons and wheel, as SGR reports
constexpr char mouseoff[] = "\x1b[?1006l\x1b[?1000l";
constexpr char pasteon[] = "\x1b[?2004h";
constexpr char pasteoff[] = "\x1b[?2004l";
constexpr char titlesave[] = "\x1b[22;0t"; // onto the terminal's stack of titles
constexpr char titlerestore[] = "\x1b[23;0t";

bool
startswith(const std::string &s, const char *prefix)
{
    return s.rfind(prefix, 0) == 0;
}

// The well-known types whose descriptions say less than the terminal does, or more.
enum class kind { described, tmux, screen, linuxconsole };

kind
kindof(const termfacts &f)
{
    // Tested before the names below, because inside tmux the name may well start with "screen".
    if (f.intmux || startswith(f.name, "tmux"))
        return kind::tmux; // mouse, paste, titles with their stack, and OSC 52 with set-clipboard
    if (startswith(f.name, "screen"))
        return kind::screen; // GNU screen: mouse reports (as X10 where it lacks SGR), no more
    if (startswith(f.name, "linux"))
        return kind::linuxconsole; // its mouse is gpm's own selection; no paste, no title
    return kind::described;
}

} // namespace

termmodes
modesfor(const termfacts &f, bool mouse)
{
    termmodes m = {};
    kind k = kindof(f);
    // Either sign of SGR reports is enough, so a description with 1006 in XM but no kmous still
    // gets the mouse.
    bool sgr = f.xm.find("1006") != std::string::npos || f.kmous == "\x1b[<";
    m.mouse = mouse && (k == kind::tmux || k == kind::screen ||
                        (k == kind::described && (sgr || !f.kmous.empty())));
    // Both strings must match exactly, since the fixed pasteon and pasteoff are what gets sent.
    bool bracket = f.be == pasteon && f.bd == pasteoff;
    m.paste = k == kind::tmux || (k == kind::described && bracket);
    m.title = k == kind::tmux || (k == kind::described && f.xt);
    m.clipboard = k == kind::tmux || (k == kind::described && f.ms);
    // on grows at its end and off at its front, so off undoes the modes in reverse: with all
    // three, paste ends first, then the mouse, and the saved title comes back last.
    if (m.title) {
        m.on += titlesave;
        m.off += titlerestore;
    }
    if (m.mouse) {
        m.on += mouseon;
        m.off = mouseoff + m.off;
    }
    if (m.paste) {
        m.on += pasteon;
        m.off = pasteoff + m.off;
    }
    return m;
}

termfacts
termfactsnow()
{
    termfacts f;
    f.name = terminfoname();
    const char *tmux = std::getenv("TMUX");
    // An empty TMUX counts as not set.
    f.intmux = tmux && *tmux;
    f.kmous = terminfostring("kmous");
    f.xm = terminfostring("XM");
    f.be = terminfostring("BE");
    f.bd = terminfostring("BD");
    f.xt = terminfoflag("XT");
    f.ms = !terminfostring("Ms").empty();
    return f;
}

// Control bytes are dropped because a BEL or ESC in the text would end the sequence early; bytes
// from 0x80 up pass unchanged.
std::string
titlebytes(const std::string &text)
{
    std::string s = "\x1b]2;";
    for (unsigned char c : text)
        if (c >= 0x20 && c != 0x7F)
            s += static_cast<char>(c);
    return s + "\a";
}

// The text travels as base64, three bytes to four digits. A rest of one or two bytes is padded
// with '=': "M" (77) gives 77 >> 2 = 19, T, then (77 & 3) << 4 = 16, Q, hence "TQ==".
std::string
clipboardbytes(const std::string &text)
{
    static const char digits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string s = "\x1b]52;c;";
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap round for texts shorter than two bytes.
    for (; i + 2 < text.size(); i += 3) {
        unsigned v = static_cast<unsigned char>(text[i]) << 16 |
                     static_cast<unsigned char>(text[i + 1]) << 8 |
                     static_cast<unsigned char>(text[i + 2]);
        for (int k = 18; k >= 0; k -= 6)
            s += digits[(v >> k) & 63];
    }
    if (i < text.size()) {
        unsigned v = static_cast<unsigned char>(text[i]) << 16;
        bool two = i + 1 < text.size();
        if (two)
            v |= static_cast<unsigned char>(text[i + 1]) << 8;
        s += digits[(v >> 18) & 63];
        s += digits[(v >> 12) & 63];
        s += two ? digits[(v >> 6) & 63] : '=';
        s += '=';
    }
    return s + "\a";
}
