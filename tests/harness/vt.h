// A small terminal emulator for tests: it takes the bytes a program sends and keeps the cells
// (glyph, colours, bold, inverse) as an xterm-like terminal would, for the capabilities the
// common terminfo entries use: cursor motion, scroll regions and scrolling, erasures (filled
// with the current background only when the terminal has background colour erase), colours
// in 8 and 16 and 256-colour form and as RGB values, the line-drawing character set (without
// the solid block, which few terminals draw), auto margins with or without the pending wrap
// at the right margin, character and line insertion and deletion, tab stops every eight columns,
// the saved cursor, the alternate screen, and UTF-8. How the terminal fills the cells it erases
// is the emulated terminal's own, given by its traits. The tests check programs against it, and
// the benchmark reads the text of the screen from it.
#pragma once

#include "utf8.h"

#include <string>
#include <string_view>
#include <vector>

namespace vt {

constexpr int defaultcolour = -1;
constexpr int rgbcolour = 0x1000000; // a colour given as an RGB value: this bit and the value

// What the cells an erase, a scroll or an insertion makes blank take from the pen.
enum class fill {
    none,       // the default colours
    background, // its background (background colour erase)
    pen,        // its background and inverse
};

// The ways a type of terminal differs from the next.
struct traits {
    fill erase = fill::none;
    bool am = true;            // writing past the right margin goes on at the next row
    bool xenl = true;          // ... only when the next character comes (the delayed wrap)
    bool rindefault = false;   // a scroll down by CSI T fills with the default colours
    bool latin1 = false;       // the bytes are ISO 8859-1 characters, not UTF-8
};

struct cell {
    char32_t ch = U' ';
    int fg = defaultcolour, bg = defaultcolour; // colour numbers 0..255, or the default
    bool bold = false, reverse = false;
};

class terminal {
public:
    terminal(int rows, int cols, const traits &t);

    void feed(std::string_view bytes);
    const cell &at(int row, int col) const { return cells_[row][col]; } // 0-based
    int rows() const { return rows_; }
    int cols() const { return cols_; }
    int cursorrow() const { return row_; }
    int cursorcol() const { return col_; }
    bool cursorvisible() const { return cursorvisible_; }
    // The glyphs of a row (0-based) as UTF-8, trailing blanks dropped.
    std::string text(int row) const;
    // Rows first..last (0-based) as one text, a line each.
    std::string text(int first, int last) const;
    // Whether a private mode (CSI ? n h) is on: 1000 mouse reports, 1006 in SGR form, 2004
    // bracketed paste, and any other the program switched.
    bool mode(int n) const;
    // The window title (OSC 0 or 2), the titles saved on its stack (CSI 22 t, put back by
    // CSI 23 t), and the last text given for the clipboard (OSC 52, as its base64).
    const std::string &title() const { return title_; }
    size_t savedtitles() const { return titles_.size(); }
    const std::string &clipboard() const { return clipboard_; }
    // Bytes the emulator did not understand (escape sequences it skipped), for messages.
    const std::string &skipped() const { return skipped_; }

private:
    void print(char32_t c);
    void linefeed();
    void reverseindex();
    void scroll(int top, int bottom, int n); // n > 0 up, n < 0 down
    void erasecells(int row, int from, int to, fill how);
    void erasecells(int row, int from, int to) { erasecells(row, from, to, traits_.erase); }
    void insertcells(int n);
    void deletecells(int n);
    void privatemode(bool on);
    void csi(char final);
    void sgr();
    int param(size_t i, int fallback) const;

    int rows_, cols_;
    traits traits_;
    std::vector<std::vector<cell>> cells_;
    int row_ = 0, col_ = 0;
    bool wrapnext_ = false;
    bool autowrap_ = true;
    bool cursorvisible_ = true;
    int top_ = 0, bottom_;
    cell pen_;
    int savedrow_ = 0, savedcol_ = 0;
    cell savedpen_;
    std::vector<std::vector<cell>> other_; // the screen switched away from
    bool alternate_ = false;
    bool g0graphics_ = false, g1graphics_ = false, shifted_ = false;

    enum class state {
        ground,
        escape,
        charset0, // the byte after ESC (: the set of G0
        charset1, // ... ESC ): of G1
        charsetother, // ... ESC * or ESC +: of a set the terminal does not shift to here
        csi,
        osc,
        oscescape, // ESC in a string: the end of it
    } state_ = state::ground;
    std::string params_;
    std::vector<int> numbers_;              // the first number of every parameter
    std::vector<std::vector<int>> groups_;  // every parameter with its ':' parts
    utf8stream utf8_; // a character being decoded
    std::vector<int> modes_;          // the private modes switched on, by number
    std::string osc_;                 // the operating system command being read
    std::string title_;
    std::vector<std::string> titles_; // the title stack
    std::string clipboard_;
    void oscdone();
    std::string skipped_;
};

} // namespace vt
