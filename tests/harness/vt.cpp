#include "vt.h"

#include "utf8.h"

#include <algorithm>

namespace vt {

namespace {

// The line-drawing set that ESC ( 0 selects: the characters ` to ~ and the few others the
// terminfo entries name in acsc. '0' stays itself: most emulators draw no solid block.
char32_t
graphic(char32_t c)
{
    // One entry for each character from ` to ~, in ASCII order, so the offset from ` is the index:
    // q is 17 places after ` and gives ─.
    static const char32_t set[] = U"◆▒␉␌␍␊°±␤␋┘┐┌└┼⎺⎻─⎼⎽├┤┴┬│≤≥π≠£·";
    if (c >= U'`' && c <= U'~')
        return set[c - U'`'];
    switch (c) {
    case U'+': return U'→';
    case U',': return U'←';
    case U'-': return U'↑';
    case U'.': return U'↓';
    case U'h': return U'░';
    default: return c;
    }
}

// The colour of SGR 38 or 48 whose numbers are in g: 38 5 index, or 38 2 and an RGB value,
// with the colour space's number before it when there are six; -2 when it is neither.
int
extendedcolour(const std::vector<int> &g)
{
    // The sizes count the 38 or 48 itself. The RGB numbers are the last three in either form, so
    // with six numbers (38:2::170:85:0) they start at index 3, past the empty colour space, and
    // give rgbcolour | 0xAA5500.
    if (g.size() == 3 && g[1] == 5)
        return g[2];
    if ((g.size() == 5 || g.size() == 6) && g[1] == 2) {
        size_t r = g.size() - 3;
        return rgbcolour | g[r] << 16 | g[r + 1] << 8 | g[r + 2];
    }
    return -2;
}

} // namespace

// The scroll region starts as the whole screen. other_ copies cells_, which works because cells_
// is declared, and so initialised, before it.
terminal::terminal(int rows, int cols, const traits &t)
    : rows_(rows), cols_(cols), traits_(t),
      cells_(static_cast<size_t>(rows), std::vector<cell>(static_cast<size_t>(cols))),
      bottom_(rows - 1), other_(cells_)
{
}

void
terminal::feed(std::string_view bytes)
{
    for (unsigned char c : bytes) {
        switch (state_) {
        case state::ground:
            if (!traits_.latin1) {
                char32_t u = 0;
                int r = utf8feed(utf8_, c, &u);
                if (r == 1)
                    print(u);
                if (r >= 0)
                    continue;
            }
            if (c == 0x1B)
                state_ = state::escape;
            else if (c == '\r')
                col_ = 0, wrapnext_ = false;
            else if (c == '\n' || c == '\v' || c == '\f')
                linefeed();
            else if (c == '\b')
                col_ = std::max(0, col_ - 1), wrapnext_ = false;
            else if (c == '\t')
                col_ = std::min(cols_ - 1, (col_ / 8 + 1) * 8);
            else if (c == 0x0E)
                shifted_ = true;
            else if (c == 0x0F)
                shifted_ = false;
            else if (c < 0x20 || c == 0x7F)
                ; // BEL and other controls show nothing
            else if (c >= 0x80 && c < 0xA0)
                skipped_ += "<C1 control>";
            else
                print(c);
            break;
        case state::escape:
            state_ = state::ground;
            if (c == '[') {
                params_.clear();
                state_ = state::csi;
            } else if (c == ']') {
                osc_.clear();
                state_ = state::osc;
            } else if (c == '(') {
                state_ = state::charset0;
            } else if (c == ')') {
                state_ = state::charset1;
            } else if (c == '*' || c == '+') {
                state_ = state::charsetother;
            } else if (c == 'D') {
                linefeed();
            } else if (c == 'M') {
                reverseindex();
            } else if (c == 'E') {
                col_ = 0;
                linefeed();
            } else if (c == '7') {
                savedrow_ = row_, savedcol_ = col_, savedpen_ = pen_;
            } else if (c == '8') {
                row_ = savedrow_, col_ = savedcol_, pen_ = savedpen_;
                wrapnext_ = false;
            } else if (c != '=' && c != '>') {
                skipped_ += std::string("ESC ") + static_cast<char>(c) + " ";
            }
            break;
        case state::charset0:
        case state::charset1:
            (state_ == state::charset0 ? g0graphics_ : g1graphics_) = c == '0';
            state_ = state::ground;
            break;
        case state::charsetother: state_ = state::ground; break;
        case state::csi:
            if (c >= 0x40 && c <= 0x7E) {
                state_ = state::ground;
                csi(static_cast<char>(c));
            } else if (c == 0x1B) {
                state_ = state::escape; // the sequence is cut off
            } else if (c >= 0x20) {
                params_ += static_cast<char>(c);
            }
            break;
        case state::osc:
            if (c == 0x07) {
                state_ = state::ground;
                oscdone();
            } else if (c == 0x1B) {
                state_ = state::oscescape;
            } else if (osc_.size() < 100000) {
                osc_ += static_cast<char>(c);
            }
            break;
        case state::oscescape:
            state_ = state::ground;
            if (c == '\\')
                oscdone();
            break;
        }
    }
}

void
terminal::print(char32_t c)
{
    if (shifted_ ? g1graphics_ : g0graphics_)
        c = graphic(c);
    // The delayed wrap: in 80 columns the 80th character leaves the cursor in column 79 with
    // wrapnext_ set, and only the 81st moves to the next row, scrolling if need be.
    if (wrapnext_ && autowrap_) {
        col_ = 0;
        linefeed();
    }
    wrapnext_ = false;
    // The cell is looked up only now because the wrap above may have changed row_ and col_.
    // Copying the pen first and then the glyph replaces everything the cell held.
    cell &k = cells_[row_][col_];
    k = pen_;
    k.ch = c;
    if (col_ < cols_ - 1) {
        // At the right margin a terminal without xenl wraps at once, so writing the bottom-right
        // cell scrolls. Otherwise the cursor stays on the last cell, and wrapnext_ records whether
        // the next character is to wrap.
        col_++;
    } else if (autowrap_ && traits_.am && !traits_.xenl) {
        col_ = 0;
        linefeed();
    } else {
        wrapnext_ = autowrap_ && traits_.am;
    }
}

void
terminal::linefeed()
{
    wrapnext_ = false;
    // Only the bottom row of the region scrolls. Below the region the cursor moves down to the
    // screen's last row and stops there. The column is kept.
    if (row_ == bottom_)
        scroll(top_, bottom_, 1);
    else if (row_ < rows_ - 1)
        row_++;
}

void
terminal::reverseindex()
{
    wrapnext_ = false;
    if (row_ == top_)
        scroll(top_, bottom_, -1);
    else if (row_ > 0)
        row_--;
}

void
terminal::scroll(int top, int bottom, int n)
{
    int height = bottom - top + 1;
    // A count beyond the region's height just blanks the whole region; without the clamp the loops
    // would index rows outside it.
    n = std::clamp(n, -height, height);
    if (n > 0) {
        // Rows are copied from the top so that each is read before it is overwritten: scrolling
        // 0..23 up by 1 gives rows 0..22 the contents of 1..23 and blanks 23. Scrolling down has
        // to run from the bottom for the same reason.
        for (int r = top; r <= bottom - n; r++)
            cells_[r] = cells_[r + n];
        for (int r = bottom - n + 1; r <= bottom; r++)
            erasecells(r, 0, cols_ - 1);
    } else if (n < 0) {
        for (int r = bottom; r >= top - n; r--)
            cells_[r] = cells_[r + n];
        for (int r = top; r < top - n; r++)
            erasecells(r, 0, cols_ - 1);
    }
}

void
terminal::erasecells(int row, int from, int to, fill how)
{
    // The blank starts with default colours and no bold; the fill decides what it takes from the
    // pen. The pen's foreground is never kept.
    cell blank;
    if (how != fill::none)
        blank.bg = pen_.bg;
    if (how == fill::pen)
        blank.reverse = pen_.reverse;
    // The range is cut to the row, so callers may pass an end past the margin.
    for (int c = std::max(0, from); c <= std::min(to, cols_ - 1); c++)
        cells_[row][c] = blank;
}

void
terminal::insertcells(int n)
{
    std::vector<cell> &row = cells_[row_];
    // Cells pushed past the margin are lost. With 80 columns, the cursor at 70 and n = 3, cells
    // 70..76 move to 73..79 and 70..72 become blank. The ranges overlap, hence the backward copy.
    n = std::min(n, cols_ - col_);
    std::copy_backward(row.begin() + col_, row.end() - n, row.end());
    erasecells(row_, col_, col_ + n - 1);
}

void
terminal::deletecells(int n)
{
    std::vector<cell> &row = cells_[row_];
    // The reverse of insertcells(): with the cursor at 70 and n = 3, cells 73..79 move to 70..76
    // and 77..79 become blank.
    n = std::min(n, cols_ - col_);
    std::copy(row.begin() + col_ + n, row.end(), row.begin() + col_);
    erasecells(row_, cols_ - n, cols_ - 1);
}

// An operating system command: the title (0 and 2) and the clipboard (52).
void
terminal::oscdone()
{
    if (osc_.rfind("0;", 0) == 0 || osc_.rfind("2;", 0) == 0)
        title_ = osc_.substr(2);
    else if (osc_.rfind("52;", 0) == 0 && osc_.find(';', 3) != std::string::npos)
        clipboard_ = osc_.substr(osc_.find(';', 3) + 1);
    else
        skipped_ += "OSC " + osc_.substr(0, 8) + " ";
}

bool
terminal::mode(int n) const
{
    return std::find(modes_.begin(), modes_.end(), n) != modes_.end();
}

// The modes of CSI ? ... h and l: the cursor shown, auto wrap, the alternate screen (1049 with
// the cursor saved and restored).
void
terminal::privatemode(bool on)
{
    for (int m : numbers_) {
        auto at = std::find(modes_.begin(), modes_.end(), m);
        if (on && at == modes_.end())
            modes_.push_back(m);
        else if (!on && at != modes_.end())
            modes_.erase(at);
        if (m == 25)
            cursorvisible_ = on;
        else if (m == 7)
            autowrap_ = on;
        else if ((m == 47 || m == 1047 || m == 1049) && on != alternate_) {
            if (on && m == 1049)
                savedrow_ = row_, savedcol_ = col_, savedpen_ = pen_;
            std::swap(cells_, other_);
            alternate_ = on;
            if (on)
                for (int r = 0; r < rows_; r++)
                    erasecells(r, 0, cols_ - 1, fill::none);
            if (!on && m == 1049)
                row_ = savedrow_, col_ = savedcol_, pen_ = savedpen_, wrapnext_ = false;
        }
    }
}

std::string
terminal::text(int row) const
{
    const std::vector<cell> &line = cells_[row];
    int end = cols_;
    // Only the glyph counts, so trailing blanks with a coloured background are dropped too.
    while (end > 0 && line[end - 1].ch == U' ')
        end--;
    std::string out;
    for (int c = 0; c < end; c++)
        appendutf8(out, line[c].ch);
    return out;
}

std::string
terminal::text(int first, int last) const
{
    std::string out;
    for (int r = first; r <= last; r++)
        out += text(r) + '\n';
    return out;
}

int
terminal::param(size_t i, int fallback) const
{
    // A missing parameter and a 0 both give the fallback, so CSI ;5H means row 1, column 5.
    return i < numbers_.size() && numbers_[i] > 0 ? numbers_[i] : fallback;
}

void
terminal::csi(char final)
{
    bool marked =
        !params_.empty() && (params_[0] == '?' || params_[0] == '>' || params_[0] == '=');
    numbers_.clear();
    groups_.assign(1, {});
    int n = -1;
    for (char p : params_) {
        if (p >= '0' && p <= '9') {
            n = std::min((n < 0 ? 0 : n * 10) + (p - '0'), 100000);
        } else if (p == ';' || p == ':') {
            groups_.back().push_back(n < 0 ? 0 : n);
            if (p == ';')
                groups_.emplace_back();
            n = -1;
        }
    }
    if (n >= 0 || (!params_.empty() && (params_.back() == ';' || params_.back() == ':')))
        groups_.back().push_back(n < 0 ? 0 : n);
    if (groups_.back().empty())
        groups_.pop_back();
    for (const std::vector<int> &g : groups_)
        numbers_.push_back(g[0]);
    if (marked) {
        if (params_[0] == '?' && (final == 'h' || final == 'l'))
            privatemode(final == 'h');
        return;
    }
    if (params_.find_first_of(" !\"#$%&'()*+,-./") != std::string::npos)
        return; // an intermediate byte: a sequence that leaves the cells alone
    int a = param(0, 1);
    if (final != 'm' && final != 'X' && final != 'b')
        wrapnext_ = false;
    switch (final) {
    case 'H':
    case 'f':
        row_ = std::clamp(param(0, 1) - 1, 0, rows_ - 1);
        col_ = std::clamp(param(1, 1) - 1, 0, cols_ - 1);
        break;
    case 'G':
    case '`': col_ = std::clamp(a - 1, 0, cols_ - 1); break;
    case 'd': row_ = std::clamp(a - 1, 0, rows_ - 1); break;
    case 'F': col_ = 0; [[fallthrough]];
    case 'A': row_ = std::max(row_ < top_ ? 0 : top_, row_ - a); break;
    case 'E': col_ = 0; [[fallthrough]];
    case 'B':
    case 'e': row_ = std::min(row_ > bottom_ ? rows_ - 1 : bottom_, row_ + a); break;
    case 'C':
    case 'a': col_ = std::min(cols_ - 1, col_ + a); break;
    case 'D': col_ = std::max(0, col_ - a); break;
    case 'J': {
        int mode = numbers_.empty() ? 0 : numbers_[0];
        if (mode == 0) {
            erasecells(row_, col_, cols_ - 1);
            for (int r = row_ + 1; r < rows_; r++)
                erasecells(r, 0, cols_ - 1);
        } else if (mode == 1) {
            erasecells(row_, 0, col_);
            for (int r = 0; r < row_; r++)
                erasecells(r, 0, cols_ - 1);
        } else if (mode == 2) {
            for (int r = 0; r < rows_; r++)
                erasecells(r, 0, cols_ - 1);
        }
        break;
    }
    case 'K': {
        int mode = numbers_.empty() ? 0 : numbers_[0];
        if (mode == 0)
            erasecells(row_, col_, cols_ - 1);
        else if (mode == 1)
            erasecells(row_, 0, col_);
        else
            erasecells(row_, 0, cols_ - 1);
        break;
    }
    case 'X': erasecells(row_, col_, col_ + a - 1); break;
    case 'r':
        top_ = std::clamp(param(0, 1) - 1, 0, rows_ - 1);
        bottom_ = std::clamp(param(1, rows_) - 1, top_, rows_ - 1);
        row_ = col_ = 0;
        break;
    case 'S': scroll(top_, bottom_, a); break;
    case 'T':
        if (traits_.rindefault) { // as xterm.js does, whatever the pen
            cell pen = pen_;
            pen_ = cell{};
            scroll(top_, bottom_, -a);
            pen_ = pen;
        } else {
            scroll(top_, bottom_, -a);
        }
        break;
    case '@': insertcells(a); break;
    case 'P': deletecells(a); break;
    // Lines inserted and deleted put the cursor at the row's start, as the DEC terminals do.
    case 'L':
        if (row_ >= top_ && row_ <= bottom_)
            scroll(row_, bottom_, -a), col_ = 0;
        break;
    case 'M':
        if (row_ >= top_ && row_ <= bottom_)
            scroll(row_, bottom_, a), col_ = 0;
        break;
    case 'm': sgr(); break;
    case 'h':
    case 'l':
    case 't': // window operations: of them, the title stack
        if (a == 22 && param(1, 0) != 1) {
            titles_.push_back(title_);
        } else if (a == 23 && param(1, 0) != 1 && !titles_.empty()) {
            title_ = titles_.back();
            titles_.pop_back();
        }
        break;
    case 'c': break; // modes and window operations that leave the cells alone
    default: skipped_ += "CSI " + params_ + final + " ";
    }
}

void
terminal::sgr()
{
    // CSI m without parameters is a reset, the same as CSI 0 m.
    if (groups_.empty())
        groups_.push_back({0});
    for (size_t i = 0; i < groups_.size(); i++) {
        int m = groups_[i][0];
        if (m == 38 || m == 48) {
            // 38:2::r:g:b in one parameter, or 38;2;r;g;b and 38;5;n over several.
            std::vector<int> g = groups_[i];
            if (g.size() == 1) {
                // The count includes the 38 or 48: five for RGB, three for an index. In 38;5;208;1
                // the group takes 38, 5 and 208, and i moves on by 2, so the loop goes on with 1
                // as bold. A sequence cut short takes what there is and is noted as skipped.
                size_t want = i + 1 < groups_.size() && groups_[i + 1][0] == 2 ? 5 : 3;
                for (size_t k = i + 1; k < groups_.size() && g.size() < want; k++)
                    g.push_back(groups_[k][0]);
                i += g.size() - 1;
            }
            int colour = extendedcolour(g);
            if (colour == -2)
                skipped_ += "SGR " + std::to_string(m) + " ";
            else
                (m == 38 ? pen_.fg : pen_.bg) = colour;
        } else if (m == 0)
            pen_ = cell{};
        else if (m == 1)
            pen_.bold = true;
        else if (m == 22)
            pen_.bold = false;
        else if (m == 7)
            pen_.reverse = true;
        else if (m == 27)
            pen_.reverse = false;
        else if (m >= 30 && m <= 37)
            pen_.fg = m - 30;
        else if (m == 39)
            pen_.fg = defaultcolour;
        else if (m >= 40 && m <= 47)
            pen_.bg = m - 40;
        else if (m == 49)
            pen_.bg = defaultcolour;
        else if (m >= 90 && m <= 97)
            pen_.fg = m - 90 + 8;
        else if (m >= 100 && m <= 107)
            pen_.bg = m - 100 + 8;
        else
            skipped_ += "SGR " + std::to_string(m) + " ";
    }
}

} // namespace vt
