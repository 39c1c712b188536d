// A small terminal emulator for tests: it takes the bytes a program sends and keeps the cells
// (glyph, colours, bold, inverse) as an xterm-like terminal would, for the capabilities the
// common terminfo entries use: cursor motion, scroll regions and scrolling, erasures (filled
// with the current background only when the terminal has background colour erase), colours
// in 8 and 16 and 256-colour form, the line-drawing character set, auto margins with the
// pending wrap at the right margin, and UTF-8.
#pragma once

#include "utf8.h"

#include <string>
#include <string_view>
#include <vector>

namespace vt {

constexpr int defaultcolour = -1;

struct cell {
    char32_t ch = U' ';
    int fg = defaultcolour, bg = defaultcolour; // colour numbers 0..255, or the default
    bool bold = false, reverse = false;
};

class terminal {
public:
    // A terminal of rows x cols; bce: erased cells take the current background; latin1: the
    // bytes are ISO 8859-1 characters (ASCII among them) instead of UTF-8.
    terminal(int rows, int cols, bool bce, bool latin1 = false);

    void feed(std::string_view bytes);
    const cell &at(int row, int col) const { return cells_[row][col]; } // 0-based
    int rows() const { return rows_; }
    int cols() const { return cols_; }
    int cursorrow() const { return row_; }
    int cursorcol() const { return col_; }
    bool cursorvisible() const { return cursorvisible_; }
    // Bytes the emulator did not understand (escape sequences it skipped), for messages.
    const std::string &skipped() const { return skipped_; }

private:
    void print(char32_t c);
    void linefeed();
    void reverseindex();
    void scroll(int top, int bottom, int n); // n > 0 up, n < 0 down
    void erasecells(int row, int from, int to);
    void csi(char final);
    void sgr();
    int param(size_t i, int fallback) const;

    int rows_, cols_;
    bool bce_, latin1_;
    std::vector<std::vector<cell>> cells_;
    int row_ = 0, col_ = 0;
    bool wrapnext_ = false;
    bool autowrap_ = true;
    bool cursorvisible_ = true;
    int top_ = 0, bottom_;
    cell pen_;
    bool g0graphics_ = false, g1graphics_ = false, shifted_ = false;

    enum class state { ground, escape, charset0, charset1, csi, osc } state_ = state::ground;
    std::string params_;
    std::vector<int> numbers_;
    utf8stream utf8_; // a character being decoded
    std::string skipped_;
};

} // namespace vt
