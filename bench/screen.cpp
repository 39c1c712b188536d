/*
 * Runs each byte through a state machine that either puts a character on a grid or gathers an
 * escape sequence and applies it to the grid and cursor. Control flows from feed to takeutf8 and
 * put for text, and to csi and privatemode for sequences; line movement ends in scrollup or
 * scrolldown. The steps share the cursor, the scroll region and the pending-wrap flag, and they
 * rely on the cursor being inside the grid and each line being exactly cols_ long. Decoder and
 * parser state live in members, so a sequence may be split over several calls of feed.
 */
#include "screen.h"

#include "cp437.h"
#include "utf8.h"

#include <algorithm>

namespace ptybench {

// Both sizes must be at least 1, since put writes at the cursor without a check. other_ is copied
// from cells_, which works because cells_ is declared before it.
screen::screen(int rows, int cols)
    : rows_(rows), cols_(cols), cells_(static_cast<size_t>(rows), line(static_cast<size_t>(cols), U' ')),
      other_(cells_), bottom_(rows - 1)
{
}

// A byte of a UTF-8 character: true when it was taken, the character shown once complete.
bool
screen::takeutf8(unsigned char c)
{
    char32_t u = 0;
    int r = utf8feed(utf8_, c, &u);
    if (r == 1)
        put(u);
    // Zero means the byte was taken but the character is not complete yet; a negative result
    // leaves the byte for feed to treat as a control or a plain character.
    return r >= 0;
}

void
screen::feed(std::string_view bytes)
{
    for (unsigned char c : bytes) {
        switch (state_) {
        case state::ground:
            if (takeutf8(c))
                continue;
            if (c == 0x1B) {
                state_ = state::escape;
            } else if (c == '\r') {
                col_ = 0;
                wrapnext_ = false;
            } else if (c == '\n' || c == '\v' || c == '\f') {
                linefeed();
                wrapnext_ = false;
            } else if (c == '\b') {
                if (col_ > 0)
                    col_--;
                wrapnext_ = false;
            } else if (c == '\t') {
                // Goes to the next multiple of 8 without erasing: column 3 goes to 8, and on 80
                // columns 75 stops at 79.
                col_ = std::min(cols_ - 1, (col_ / 8 + 1) * 8);
            } else if (c < 0x20 || c == 0x7F) {
                // BEL and the rest: nothing on the screen
            } else {
                put(c);
            }
            break;
        case state::escape:
            // Most escapes end with this byte, so ground is the default; the cases that expect
            // more bytes override it.
            state_ = state::ground;
            switch (c) {
            case '[':
                params_.clear();
                state_ = state::csi;
                break;
            case ']': state_ = state::osc; break;
            case '(':
            case ')':
            case '*':
            case '+': state_ = state::charset; break;
            case 'D':
                linefeed();
                wrapnext_ = false;
                break;
            case 'E':
                col_ = 0;
                linefeed();
                wrapnext_ = false;
                break;
            // The reverse of a line feed: on the region's top row the text moves down instead of
            // the cursor.
            case 'M':
                if (row_ == top_)
                    scrolldown(top_, bottom_, 1);
                else if (row_ > 0)
                    row_--;
                wrapnext_ = false;
                break;
            case '7':
                savedrow_ = row_;
                savedcol_ = col_;
                break;
            case '8':
                row_ = savedrow_;
                col_ = savedcol_;
                wrapnext_ = false;
                break;
            default: break; // ESC = , ESC > and the like
            }
            break;
        // Swallows the byte that names the set; otherwise the B of ESC ( B would appear as text.
        case state::charset: state_ = state::ground; break;
        case state::csi:
            // Parameter and intermediate bytes are gathered until a final byte runs the sequence.
            // An ESC abandons it and starts another; other bytes are dropped.
            if (c >= 0x20 && c <= 0x3F) {
                params_ += static_cast<char>(c);
            } else if (c >= 0x40 && c <= 0x7E) {
                state_ = state::ground;
                csi(static_cast<char>(c));
            } else if (c == 0x1B) {
                state_ = state::escape;
            }
            break;
        case state::osc:
            if (c == 0x07)
                state_ = state::ground;
            else if (c == 0x1B)
                state_ = state::oscescape;
            break;
        case state::oscescape: state_ = state::ground; break;
        }
    }
}

int
screen::param(size_t i, int fallback) const
{
    // An omitted parameter (-1) and an explicit 0 both give the fallback, so ESC [ A and ESC [ 0 A
    // each move one row.
    return i < numbers_.size() && numbers_[i] > 0 ? numbers_[i] : fallback;
}

void
screen::clampcursor()
{
    row_ = std::clamp(row_, 0, rows_ - 1);
    col_ = std::clamp(col_, 0, cols_ - 1);
}

void
screen::csi(char final)
{
    bool mark = !params_.empty() && (params_[0] == '?' || params_[0] == '>' || params_[0] == '=');
    numbers_.clear();
    // -1 stands for a parameter without digits: "5;" gives 5 and -1, and an empty string gives a
    // single -1. So numbers_ has at least one entry once the loop is done, and K and J can read
    // numbers_[0].
    int n = -1;
    for (size_t i = mark ? 1 : 0; i < params_.size(); i++) {
        char c = params_[i];
        if (c >= '0' && c <= '9') {
            n = (n < 0 ? 0 : n) * 10 + (c - '0');
            // Capping after each digit keeps a long run of digits, and later sums with the cursor,
            // from overflowing an int.
            n = std::min(n, 100000);
        } else if (c == ';' || c == ':') {
            numbers_.push_back(n);
            n = -1;
        } else {
            return; // an intermediate byte: a sequence that does not touch the characters
        }
    }
    numbers_.push_back(n);
    // Returns before the pending wrap is cleared, so a colour change after the last column does
    // not stop the next character from wrapping.
    if (final == 'm')
        return;
    if (mark) {
        if (params_[0] == '?' && (final == 'h' || final == 'l'))
            privatemode(final == 'h');
        return;
    }
    wrapnext_ = false;
    const int count = param(0, 1);
    line &here = cells_[static_cast<size_t>(row_)];
    auto blank = [&](int from, int to) { // columns [from, to) of the cursor's row
        from = std::clamp(from, 0, cols_);
        to = std::clamp(to, 0, cols_);
        if (from < to)
            std::fill(here.begin() + from, here.begin() + to, U' ');
    };
    auto blankrows = [&](int from, int to) { // rows [from, to)
        for (int r = std::max(from, 0); r < std::min(to, rows_); r++)
            cells_[static_cast<size_t>(r)].assign(static_cast<size_t>(cols_), U' ');
    };
    switch (final) {
    case 'H':
    case 'f':
        row_ = param(0, 1) - 1;
        col_ = param(1, 1) - 1;
        break;
    case 'd': row_ = count - 1; break;
    case 'G':
    case '`': col_ = count - 1; break;
    case 'A': row_ -= count; break;
    case 'B':
    case 'e': row_ += count; break;
    case 'C':
    case 'a': col_ += count; break;
    case 'D': col_ -= count; break;
    case 'E':
        row_ += count;
        col_ = 0;
        break;
    case 'F':
        row_ -= count;
        col_ = 0;
        break;
    case 'K': {
        // An omitted mode is -1 and counts as 0 here; param would not do, as its fallback also
        // replaces a real 0.
        int mode = std::max(numbers_[0], 0);
        if (mode == 0)
            blank(col_, cols_);
        else if (mode == 1)
            blank(0, col_ + 1);
        else
            blank(0, cols_);
        break;
    }
    case 'J': {
        int mode = std::max(numbers_[0], 0);
        if (mode == 0) {
            blank(col_, cols_);
            blankrows(row_ + 1, rows_);
        } else if (mode == 1) {
            // The cursor's own cell is erased too, hence the + 1 for the half-open range.
            blank(0, col_ + 1);
            blankrows(0, row_);
        } else {
            blankrows(0, rows_);
        }
        break;
    }
    case 'L':
        if (row_ >= top_ && row_ <= bottom_) {
            // Only the rows from the cursor to the region's bottom move: inserting 2 at row 5 with
            // bottom 9 moves rows 5 to 7 to 7 to 9, and the old 8 and 9 are lost.
            scrolldown(row_, bottom_, count);
            col_ = 0;
        }
        break;
    case 'M':
        if (row_ >= top_ && row_ <= bottom_) {
            scrollup(row_, bottom_, count);
            col_ = 0;
        }
        break;
    case 'P': {
        // Limited to what is left of the row; the blanks appended below restore its length.
        int k = std::min(count, cols_ - col_);
        here.erase(static_cast<size_t>(col_), static_cast<size_t>(k));
        here.append(static_cast<size_t>(k), U' ');
        break;
    }
    case '@': {
        int k = std::min(count, cols_ - col_);
        here.insert(static_cast<size_t>(col_), static_cast<size_t>(k), U' ');
        here.resize(static_cast<size_t>(cols_));
        break;
    }
    case 'X': blank(col_, col_ + count); break;
    case 'S': scrollup(top_, bottom_, count); break;
    case 'T': scrolldown(top_, bottom_, count); break;
    case 'r': {
        int t = param(0, 1) - 1, b = param(1, rows_) - 1;
        // Without parameters this is the whole screen, 0 to 24 on 25 rows. A region of fewer than
        // two rows, or one past the last row, leaves the old one in place.
        if (t < b && b < rows_) {
            top_ = t;
            bottom_ = b;
        }
        row_ = col_ = 0;
        break;
    }
    default: break; // reports, modes, titles: nothing on the screen
    }
    // The motions above may leave the grid, so the cursor is brought back once here, before
    // anything indexes with it.
    clampcursor();
}

void
screen::privatemode(bool on)
{
    for (int mode : numbers_) {
        if (mode == 7) {
            autowrap_ = on;
        } else if (mode == 47 || mode == 1047 || mode == 1049) {
            // A repeated request must do nothing: a second swap would show the wrong screen.
            if (on == alternate_)
                continue;
            if (on && mode == 1049) {
                savedrow_ = row_;
                savedcol_ = col_;
            }
            std::swap(cells_, other_);
            alternate_ = on;
            // The alternate screen starts blank at each entry, while the normal one waits
            // untouched in other_.
            if (on)
                for (line &l : cells_)
                    l.assign(static_cast<size_t>(cols_), U' ');
            if (!on && mode == 1049) {
                row_ = savedrow_;
                col_ = savedcol_;
            }
        }
    }
}

void
screen::put(char32_t c)
{
    // The wrap is delayed until another character comes: on 80 columns the 80th fills column 79
    // and the 81st goes to column 0 of the next row. Filling the bottom right cell therefore does
    // not scroll by itself.
    if (wrapnext_ && autowrap_) {
        col_ = 0;
        linefeed();
    }
    wrapnext_ = false;
    cells_[static_cast<size_t>(row_)][static_cast<size_t>(col_)] = c;
    // With autowrap off the cursor stays here, and later characters overwrite the last cell.
    if (col_ == cols_ - 1)
        wrapnext_ = autowrap_;
    else
        col_++;
}

// Scrolls only from the region's bottom row; below the region the cursor moves down until the last
// row and stays there. The column is kept.
void
screen::linefeed()
{
    if (row_ == bottom_)
        scrollup(top_, bottom_, 1);
    else if (row_ < rows_ - 1)
        row_++;
}

void
screen::scrollup(int top, int bottom, int n)
{
    // A count larger than the region clears it all, and keeps first + n within the range that
    // rotate needs.
    n = std::min(n, bottom - top + 1);
    auto first = cells_.begin() + top, last = cells_.begin() + bottom + 1;
    // With rows 2 to 6 and n 2, row 4 becomes row 2; the old rows 2 and 3 land at the bottom and
    // are blanked for reuse.
    std::rotate(first, first + n, last);
    for (auto it = last - n; it != last; ++it)
        it->assign(static_cast<size_t>(cols_), U' ');
}

void
screen::scrolldown(int top, int bottom, int n)
{
    n = std::min(n, bottom - top + 1);
    auto first = cells_.begin() + top, last = cells_.begin() + bottom + 1;
    // The mirror of scrollup: the last n lines come to the top and are blanked there.
    std::rotate(first, last - n, last);
    for (auto it = first; it != first + n; ++it)
        it->assign(static_cast<size_t>(cols_), U' ');
}

std::string
screen::row(int r) const
{
    std::string out;
    // r must be from 1 to rows_; it is not checked.
    const line &l = cells_[static_cast<size_t>(r - 1)];
    // A blank row gives npos, which the loop tests first, so the result is an empty string.
    size_t end = l.find_last_not_of(U' ');
    for (size_t i = 0; end != line::npos && i <= end; i++)
        appendutf8(out, l[i]);
    return out;
}

std::string
screen::rows(int first, int last) const
{
    std::string out;
    for (int r = first; r <= last; r++) {
        out += row(r);
        out += '\n';
    }
    return out;
}

} // namespace ptybench
