// The terminal output against a terminal emulator: both programs run on the in-memory console
// with long random key runs; whenever a program waits for a key (or shows a step that takes
// time), the bytes of the update go into an emulator of the terminal type, and the emulated
// terminal must show the in-memory screen cell for cell: glyph, foreground (not of a blank)
// and background, as the type shows colours. Cells outside the 80x25 screen stay untouched.
#include "bible.h"
#include "console.h"
#include "cp437.h"
#include "output.h"
#include "scripted.h"
#include "state.h"
#include "terminfo.h"
#include "tract.h"
#include "vt.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

constexpr int ansicolour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

struct checkfailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct run {
    std::unique_ptr<vt::terminal> term;
    int colours = 0;
    const char *charset = nullptr; // a single-byte character set, or UTF-8 when null
    bool canhide = false;      // the terminal type can hide its cursor
    std::mt19937 random{1};
    std::vector<int> keys;     // the keys to choose from
    int left = 0;              // keys still to send
    long bytes = 0;            // bytes sent to the terminal
    long updates = 0;
};

run r;

std::string
describe(int row, int col, cell want, const vt::cell &got)
{
    std::string s = "row " + std::to_string(row + 1) + " col " + std::to_string(col + 1) +
                    ": want byte " + std::to_string(want.ch) + " colour " +
                    std::to_string(want.attr) + ", terminal shows U+" +
                    std::to_string(static_cast<unsigned>(got.ch)) + " fg " +
                    std::to_string(got.fg) + " bg " + std::to_string(got.bg) +
                    (got.bold ? " bold" : "") + (got.reverse ? " reverse" : "");
    return s + "\nskipped: " + r.term->skipped();
}

// The glyphs that the line-drawing set gives.
bool
linedrawn(char32_t c)
{
    return std::u32string_view(U"─│┌┐└┘├┤┬┴┼▒█").find(c) != std::u32string_view::npos;
}

bool
sameglyph(cell want, const vt::cell &got)
{
    bool blank = want.ch == ' ' || want.ch == 0 || want.ch == 0xFF;
    char32_t u = blank ? U' ' : cp437glyph(want.ch);
    if (!r.charset)
        return got.ch == u;
    // In a single-byte set: the glyph itself where the set has it, a line-drawing character
    // for the lines and blocks, ASCII for the rest.
    char32_t highest = std::string_view(r.charset) == "ISO-8859-1" ? 0xFF : 0x7F;
    if (u <= highest)
        return got.ch == u;
    if (u >= U'─' && u <= U'▓')
        return linedrawn(got.ch);
    return got.ch < 0x80;
}

bool
samecolours(cell want, const vt::cell &got)
{
    int fg = want.attr & 0x0F, bg = (want.attr >> 4) & 7;
    bool blank = want.ch == ' ' || want.ch == 0 || want.ch == 0xFF;
    if (r.colours < 8)
        return got.reverse == (bg != 0);
    if (got.bg != ansicolour[bg] || got.reverse)
        return false;
    if (blank)
        return true;
    if (r.colours >= 16)
        return got.fg == ansicolour[fg & 7] + (fg & 8) && !got.bold;
    return got.fg == ansicolour[fg & 7] && got.bold == ((fg & 8) != 0);
}

void
compare()
{
    const vt::terminal &t = *r.term;
    for (int row = 0; row < t.rows(); row++)
        for (int col = 0; col < t.cols(); col++) {
            const vt::cell &got = t.at(row, col);
            if (row >= screenrows || col >= screencols) {
                if (got.ch != U' ' || got.fg != vt::defaultcolour || got.bg != vt::defaultcolour)
                    throw checkfailed("painted outside the screen: row " +
                                      std::to_string(row + 1) + " col " +
                                      std::to_string(col + 1));
                continue;
            }
            cell want = con.cells[row][col];
            if (!sameglyph(want, got) || !samecolours(want, got))
                throw checkfailed(describe(row, col, want, got));
        }
    if (r.canhide && t.cursorvisible() != cursorvisible())
        throw checkfailed("cursor visibility differs");
    if (cursorvisible() && (t.cursorrow() != cursorrow() - 1 || t.cursorcol() != cursorcol() - 1))
        throw checkfailed("cursor not where the console has it");
}

void
update()
{
    std::string out;
    outputupdate(con.cells, cursorcol(), cursorrow(), cursorvisible(), out);
    r.bytes += static_cast<long>(out.size());
    r.updates++;
    r.term->feed(out);
    compare();
}

int
nextkey()
{
    update();
    if (r.left-- <= 0)
        throw keysexhausted();
    return r.keys[std::uniform_int_distribution<size_t>(0, r.keys.size() - 1)(r.random)];
}

void
moved(int left, int top, int right, int bottom, int by)
{
    outputmoved(left, top, right, bottom, by);
}

void
nobell()
{
}

void
finish()
{
    std::string out;
    outputfinish(cursorcol(), cursorrow(), cursorvisible(), true, out);
    r.term->feed(out);
}

[[noreturn]] void
leave(int status, const char *text)
{
    finish();
    throw programexit(status, text ? text : "");
}

const backend emulated = {nextkey, update, moved, nobell, finish, leave};

// The keys of both programs, and a few they do not know; E, which ends both, is left out.
std::vector<int>
keyset(bool bible)
{
    std::vector<int> k = {extkey(72), extkey(80), extkey(72), extkey(80), extkey(75),
                          extkey(77), extkey(73), extkey(81), 13, 'i', 'I', 'x', '7'};
    if (bible)
        k.insert(k.end(), {'g', 'h', 'b', 'v', 'V', 'H', extkey(80), extkey(80), extkey(72), 27});
    return k;
}

// Runs the program again and again (Esc ends bible) until the keys are used up.
void
drive(const char *term, int rows, int cols, bool bible, int keys, const char *charset = nullptr)
{
    ASSERT_EQ(terminfoload(term, -1), 1) << term;
    r = run{};
    r.colours = terminfonumber("colors");
    r.canhide = !terminfostring("civis").empty();
    r.charset = charset;
    r.term = std::make_unique<vt::terminal>(rows, cols, terminfoflag("bce"), charset != nullptr);
    r.keys = keyset(bible);
    r.left = keys;
    outputsetup(rows, cols);
    outputcharset(charset ? charset : "UTF-8");
    setbackend(&emulated);
    std::string home = std::filesystem::current_path();
    ASSERT_EQ(chdir(BOOKS_DIR), 0);
    try {
        for (;;) {
            consolereset();
            try {
                if (bible) {
                    char name[] = "bible", letter[] = "L";
                    char *argv[] = {name, letter, nullptr};
                    biblemain(2, argv);
                } else {
                    tractmain();
                }
            } catch (const programexit &) {
            }
            // An end by exception leaves the text buffer to whoever reserved it.
            std::free(textbuf);
            textbuf = nullptr;
        }
    } catch (const keysexhausted &) {
        std::free(textbuf);
        textbuf = nullptr;
    } catch (const checkfailed &e) {
        ADD_FAILURE() << term << " " << rows << "x" << cols << ", after " << keys - r.left
                      << " keys: " << e.what();
    }
    ASSERT_EQ(chdir(home.c_str()), 0);
    scriptstart();
}

class Output : public testing::TestWithParam<const char *> {};

TEST_P(Output, TractShowsTheScreenCellForCell)
{
    drive(GetParam(), 25, 80, false, 3000);
}

TEST_P(Output, BibleShowsTheScreenCellForCell)
{
    drive(GetParam(), 25, 80, true, 3000);
}

TEST_P(Output, NothingIsPaintedOutsideTheScreenInALargerWindow)
{
    drive(GetParam(), 30, 100, true, 600);
    drive(GetParam(), 30, 100, false, 300);
}

// In a Latin-1 or ASCII locale no UTF-8 goes out: the letters of the set as they are, lines
// and blocks in the terminal's line-drawing set, the rest as ASCII.
TEST_P(Output, SingleByteCharacterSetsGetNoUtf8)
{
    for (const char *charset : {"ISO-8859-1", "ANSI_X3.4-1968"}) {
        drive(GetParam(), 25, 80, false, 400, charset);
        drive(GetParam(), 25, 80, true, 400, charset);
    }
}

INSTANTIATE_TEST_SUITE_P(Terminals, Output,
                         testing::Values("xterm-256color", "tmux-256color", "screen-256color",
                                         "linux", "xterm", "vt100"),
                         [](const auto &info) {
                             std::string s = info.param;
                             for (char &c : s)
                                 if (c == '-')
                                     c = '_';
                             return s;
                         });

} // namespace
