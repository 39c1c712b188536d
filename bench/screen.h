// A small model of the terminal's screen: the characters only (no colours), kept up to date from
// the bytes a program sends, so the benchmark can tell whether a key moved the text and show
// what a screen held. It knows the cursor motions, erasures, line and character insertion and
// deletion, scroll regions, wrapping, the alternate screen and UTF-8 that curses and less send
// to an xterm-like terminal; other sequences are skipped.
#pragma once

#include "utf8.h"

#include <string>
#include <string_view>
#include <vector>

namespace ptybench {

class screen {
public:
    screen(int rows, int cols);

    void feed(std::string_view bytes);
    // Row r (1-based) as UTF-8, without trailing blanks.
    std::string row(int r) const;
    // Rows first..last (1-based) as one text, a line each.
    std::string rows(int first, int last) const;
    int height() const { return rows_; }

private:
    using line = std::u32string;

    void put(char32_t c);
    bool takeutf8(unsigned char c);
    void linefeed();
    void scrollup(int top, int bottom, int n);
    void scrolldown(int top, int bottom, int n);
    void csi(char final);
    void privatemode(bool on);
    int param(size_t i, int fallback) const;
    void clampcursor();

    int rows_, cols_;
    std::vector<line> cells_, other_; // the shown screen and the one switched away from
    bool alternate_ = false;
    int row_ = 0, col_ = 0;           // 0-based
    bool wrapnext_ = false;           // the last column was written: the next character wraps
    bool autowrap_ = true;
    int top_ = 0, bottom_;            // the scroll region, 0-based and inclusive
    int savedrow_ = 0, savedcol_ = 0;

    enum class state { ground, escape, charset, csi, osc, oscescape } state_ = state::ground;
    std::string params_;              // a CSI's parameter and intermediate bytes
    std::vector<int> numbers_;
    utf8stream utf8_;                 // a character being decoded
};

} // namespace ptybench
