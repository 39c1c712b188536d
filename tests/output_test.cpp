// The terminal output against a terminal emulator: both programs run on the in-memory console
// with long random key runs; whenever a program waits for a key (or shows a step that takes
// time), the bytes of the update go into an emulator of the terminal type, and the emulated
// terminal must show the in-memory screen cell for cell: glyph, foreground (not of a blank)
// and background, as the type shows colours. Cells outside the 80x25 screen stay untouched.
// Each terminal type is described by a table of its own here (how it shows colours, lines and
// erased cells, and how many bytes scrolling its text may cost), and the types the system may
// lack by a terminfo description of their own.
#include "bible.h"
#include "console.h"
#include "cp437.h"
#include "keycodes.h"
#include "output.h"
#include "scripted.h"
#include "state.h"
#include "terminfo.h"
#include "tract.h"
#include "vt.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

constexpr int rgbcolours = 0x1000000;

// A terminal type as the emulator is to show it.
struct termtype {
    const char *name;
    int colours;       // 0: inverse only; 8: bright as bold; 16 or more; rgbcolours: RGB values
    bool canhide;      // it can hide its cursor
    bool linedrawing;  // it has a line-drawing set fit for use
    bool corner;       // it can show the bottom-right cell
    vt::traits traits; // how it fills what it erases, its margins
    // Bytes per press of down, up, page down and page up in bible's text at most.
    double ceiling[4];
};

using vt::fill;

const termtype types[] = {
    {"xterm-256color", 256, true, true, true, {.erase = fill::background, .rindefault = true},
     {67, 67, 1589, 1629}},
    // tmux keeps the pen's background in what it erases, although its entry has no bce.
    {"tmux-256color", 256, true, true, true, {.erase = fill::background}, {99, 99, 1971, 1970}},
    {"screen-256color", 256, true, true, true, {}, {99, 99, 1971, 1970}},
    {"linux", 8, true, true, true, {.erase = fill::background}, {72, 72, 1718, 1739}},
    {"xterm", 8, true, true, true, {.erase = fill::background, .rindefault = true},
     {72, 72, 1699, 1739}},
    {"vt100", 0, false, true, true, {.erase = fill::pen}, {93, 93, 1855, 1856}},
    // Auto margins without the delayed wrap; no scroll region, but lines to insert and delete;
    // its line-drawing characters are bytes of an old PC font.
    {"ansi", 8, false, false, true, {.xenl = false}, {124, 111, 2170, 2168}},
    // Its sgr0 keeps the line-drawing set.
    {"xterm-r6", 0, false, true, true, {.erase = fill::background, .rindefault = true},
     {93, 93, 1855, 1856}},
    // The types of the tests' own, below.
    {"st-like", 256, true, true, true, {.erase = fill::background}, {73, 70, 1657, 1649}},
    {"margin", 8, true, true, false, {.erase = fill::background, .xenl = false},
     {1851, 77, 1904, 1801}},
    {"noregion", 8, true, true, true, {.erase = fill::pen}, {2271, 2271, 2176, 2174}},
    {"xterm-direct", rgbcolours, true, true, true,
     {.erase = fill::background, .rindefault = true}, {89, 85, 1997, 2033}},
    {"hostile", 0, true, false, true, {}, {2010, 2010, 1926, 1926}},
    {"longmotion", 8, true, true, true, {.erase = fill::background}, {72, 72, 1840, 1860}},
};

// The descriptions of the tests' own types, for a scratch terminfo folder.
constexpr const char *descriptions = R"(
st-like|a terminal whose sgr0 keeps the line-drawing set,
	am, bce, xenl, colors#256, pairs#32767,
	cup=\E[%i%p1%d;%p2%dH, clear=\E[H\E[2J, el=\E[K, ech=\E[%p1%dX, cr=
, cub1=^H,
	cud1=
, hpa=\E[%i%p1%dG, vpa=\E[%i%p1%dd, csr=\E[%i%p1%d;%p2%dr, ind=
, ri=\EM,
	indn=\E[%p1%dS, rin=\E[%p1%dT, bel=^G, sgr0=\E[0m, bold=\E[1m, rev=\E[7m,
	civis=\E[?25l, cnorm=\E[?25h, smacs=\E(0, rmacs=\E(B,
	acsc=``aaffggjjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~,
	setaf=\E[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m,
	setab=\E[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m,
margin|auto margins without the delayed wrap and without insertion,
	am, bce, colors#8, pairs#64,
	cup=\E[%i%p1%d;%p2%dH, clear=\E[H\E[2J, el=\E[K, cr=
, cub1=^H, cud1=
,
	csr=\E[%i%p1%d;%p2%dr, ind=
, ri=\EM, bel=^G, sgr0=\E(B\E[m, bold=\E[1m,
	rev=\E[7m, civis=\E[?25l, cnorm=\E[?25h, smacs=\E(0, rmacs=\E(B,
	acsc=``aaffggjjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~,
	setaf=\E[3%p1%dm, setab=\E[4%p1%dm,
noregion|no background colour erase and no scroll region,
	am, xenl, colors#8, pairs#64,
	cup=\E[%i%p1%d;%p2%dH, clear=\E[H\E[2J, el=\E[K, cr=
, cub1=^H, cud1=
, ind=
,
	bel=^G, sgr0=\E[m, bold=\E[1m, rev=\E[7m, civis=\E[?25l, cnorm=\E[?25h,
	smacs=^N, rmacs=^O, enacs=\E)0,
	acsc=``aaffggjjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~,
	setaf=\E[3%p1%dm, setab=\E[4%p1%dm,
xterm-direct|an xterm that takes RGB values for colours from 8 on,
	am, bce, xenl, colors#0x1000000, pairs#0x10000,
	cup=\E[%i%p1%d;%p2%dH, clear=\E[H\E[2J, el=\E[K, ech=\E[%p1%dX, cr=
, cub1=^H,
	cud1=
, hpa=\E[%i%p1%dG, vpa=\E[%i%p1%dd, csr=\E[%i%p1%d;%p2%dr, ind=
, ri=\EM,
	indn=\E[%p1%dS, rin=\E[%p1%dT, bel=^G, sgr0=\E(B\E[m, bold=\E[1m, rev=\E[7m,
	civis=\E[?25l, cnorm=\E[?25h, smacs=\E(0, rmacs=\E(B,
	acsc=``aaffggjjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~,
	setaf=\E[%?%p1%{8}%<%t3%p1%d%e38:2::%p1%{65536}%/%d:%p1%{256}%/%{255}%&%d:%p1%{255}%&%d%;m,
	setab=\E[%?%p1%{8}%<%t4%p1%d%e48:2::%p1%{65536}%/%d:%p1%{256}%/%{255}%&%d:%p1%{255}%&%d%;m,
hostile|parameters that cannot be given and control bytes as line-drawing characters,
	am, xenl,
	cup=\E[%i%p1%d;%p2%dH, clear=\E[H\E[2J, el=\E[K, cr=
, cub1=^H, cud1=
, ind=
,
	bel=^G, sgr0=\E[m, rev=\E[7m, civis=\E[?25l, cnorm=\E[?25h, ri=\EM,
	csr=\E[%i%p1%s;%p2%dr, hpa=\E[%i%p9%dG, ech=\E[%p1%l%dX, rin=\E[%p2%dT,
	setaf=\E[3%p3%dm, setab=\E[4%p1%dm,
	smacs=^N, rmacs=^O, enacs=\E)0, acsc=q\ExlAk+m+j+,
longmotion|motions longer than the output keeps in place, each sent more than once,
	am, bce, xenl, colors#8, pairs#64,
	cup=\E[%i%p1%d;%p2%dH\E[%i%p1%d;%p2%dH, clear=\E[H\E[2J, el=\E[K,
	ech=\E[%p1%dX\E[%p1%dX\E[%p1%dX\E[%p1%dX, cr=^M, cub1=^H, cud1=^J,
	hpa=\E[%i%p1%dG\E[%i%p1%dG\E[%i%p1%dG\E[%i%p1%dG,
	vpa=\E[%i%p1%dd\E[%i%p1%dd\E[%i%p1%dd\E[%i%p1%dd, csr=\E[%i%p1%d;%p2%dr, ind=^J,
	ri=\EM, bel=^G, sgr0=\E[m, bold=\E[1m, rev=\E[7m, civis=\E[?25l, cnorm=\E[?25h,
	smacs=\E(0, rmacs=\E(B, acsc=``aaffggjjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~,
	setaf=\E[3%p1%dm, setab=\E[4%p1%dm,
nocup|a cursor motion that reads the ninth parameter,
	am, xenl, cup=\E[%i%p1%d;%p9%dH, clear=\E[H\E[2J,
)";

// Compiles the descriptions into a scratch terminfo folder, searched before the system's.
class scratchterminfo : public testing::Environment {
public:
    void SetUp() override
    {
        char pattern[] = "/tmp/output_test.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        std::ofstream(folder_ + "/types.src") << descriptions;
        std::string tic = "tic -x -o " + folder_ + " " + folder_ + "/types.src 2>/dev/null";
        ASSERT_EQ(std::system(tic.c_str()), 0) << tic;
        setenv("TERMINFO", folder_.c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

private:
    std::string folder_;
};

const auto *scratch = testing::AddGlobalTestEnvironment(new scratchterminfo);

const termtype &
typenamed(const char *name)
{
    for (const termtype &t : types)
        if (std::string_view(t.name) == name)
            return t;
    throw std::invalid_argument(name);
}

struct checkfailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct run {
    std::unique_ptr<vt::terminal> term;
    const termtype *type = nullptr;
    const char *charset = nullptr; // a single-byte character set, or UTF-8 when null
    std::mt19937 random{1};
    std::vector<int> keys;     // the keys to choose from
    int left = 0;              // keys still to send
    long bytes = 0;            // bytes sent to the terminal
    long updates = 0;
    std::vector<int> script;   // keys to send in this order instead of random ones
    std::vector<long> marks;   // the bytes sent so far, each time a key was asked for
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
    return std::u32string_view(U"─│┌┐└┘├┤┬┴┼▒").find(c) != std::u32string_view::npos;
}

bool
printableascii(char32_t c)
{
    return c >= 0x20 && c < 0x7F;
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
        return r.type->linedrawing ? linedrawn(got.ch) : printableascii(got.ch);
    return printableascii(got.ch);
}

// The colour number a PC colour is to come out as.
int
colournumber(int pc, int colours)
{
    if (colours == rgbcolours)
        return pcrgb[pc] == 0 ? 0 : vt::rgbcolour | pcrgb[pc]; // black is ANSI colour 0
    return ansicolour[pc & 7] + (pc & 8);
}

bool
samecolours(cell want, const vt::cell &got)
{
    int fg = want.attr & 0x0F, bg = (want.attr >> 4) & 7;
    bool blank = want.ch == ' ' || want.ch == 0 || want.ch == 0xFF;
    int colours = r.type->colours;
    if (colours < 8)
        return got.reverse == (bg != 0);
    if (got.bg != colournumber(bg, colours) || got.reverse)
        return false;
    if (blank)
        return true;
    if (colours >= 16)
        return got.fg == colournumber(fg, colours) && !got.bold;
    return got.fg == ansicolour[fg & 7] && got.bold == ((fg & 8) != 0);
}

void
compare()
{
    const vt::terminal &t = *r.term;
    const int top = outputtop(), left = outputleft();
    for (int trow = 0; trow < t.rows(); trow++)
        for (int tcol = 0; tcol < t.cols(); tcol++) {
            const vt::cell &got = t.at(trow, tcol);
            int row = trow - top, col = tcol - left;
            if (row < 0 || col < 0 || row >= screenrows || col >= screencols) {
                if (got.ch != U' ' || got.fg != vt::defaultcolour ||
                    got.bg != vt::defaultcolour || got.reverse)
                    throw checkfailed("painted outside the screen: row " +
                                      std::to_string(trow + 1) + " col " +
                                      std::to_string(tcol + 1));
                continue;
            }
            cell want = con.cells[row][col];
            if (!r.type->corner && trow == t.rows() - 1 && tcol == t.cols() - 1)
                continue; // the terminal's own corner, which would scroll it when written
            if (!sameglyph(want, got) || !samecolours(want, got))
                throw checkfailed(describe(row, col, want, got));
        }
    if (r.type->canhide && t.cursorvisible() != cursorvisible())
        throw checkfailed("cursor visibility differs");
    if (cursorvisible() &&
        (t.cursorrow() != cursorrow() - 1 + top || t.cursorcol() != cursorcol() - 1 + left))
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
    r.marks.push_back(r.bytes);
    if (r.left-- <= 0)
        throw keysexhausted();
    if (!r.script.empty())
        return r.script[r.marks.size() - 1];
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

// The keys of both programs (Ctrl-L among them), and a few they do not know; E, which ends
// both, is left out.
std::vector<int>
keyset(bool bible)
{
    std::vector<int> k = {extkey(72), extkey(80), extkey(72), extkey(80), extkey(75),
                          extkey(77), extkey(73), extkey(81), 13, 'i', 'I', 'x', '7', 12};
    if (bible)
        k.insert(k.end(), {'g', 'h', 'b', 'v', 'V', 'H', extkey(80), extkey(80), extkey(72), 27});
    return k;
}

// Runs the program again and again (Esc ends bible) until the keys are used up.
void
drive(const char *term, int rows, int cols, bool bible, int keys, const char *charset = nullptr,
      std::vector<int> script = {})
{
    ASSERT_EQ(terminfoload(term, -1), 1) << term;
    r = run{};
    r.script = std::move(script);
    if (!r.script.empty())
        keys = static_cast<int>(r.script.size());
    r.type = &typenamed(term);
    r.charset = charset;
    vt::traits traits = r.type->traits;
    traits.latin1 = charset != nullptr;
    r.term = std::make_unique<vt::terminal>(rows, cols, traits);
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

// The bytes of scrolling bible's text by lines and by pages, as the benchmark presses the keys:
// 200 times down and up a line over Lukas from the top, then 40 pages down and up. Each terminal
// type has its ceiling per press, a little above what the output needs now, so that motions,
// scrolls or erasures that cost more fail here and not only in the benchmark.
TEST_P(Output, ScrollingStaysWithinItsBytes)
{
    const int lines = 200, pages = 40;
    const int scans[] = {scandown, scanup, scanpgdn, scanpgup};
    std::vector<int> script;
    for (int scan : scans)
        script.insert(script.end(), scan == scandown || scan == scanup ? lines : pages,
                      extkey(scan));
    drive(GetParam(), 25, 80, true, 0, nullptr, script);
    ASSERT_EQ(r.marks.size(), script.size() + 1);
    const termtype &type = typenamed(GetParam());
    const char *names[] = {"down", "up", "page down", "page up"};
    size_t from = 0;
    for (int k = 0; k < 4; k++) {
        int presses = k < 2 ? lines : pages;
        double perpress = static_cast<double>(r.marks[from + presses] - r.marks[from]) / presses;
        from += presses;
        EXPECT_LE(perpress, type.ceiling[k]) << names[k];
    }
}

// The place a jump names on the status line costs the next move one row's update at most: the
// first Down after a jump to a verse sends no more than a plain Down and the status row, its 80
// glyphs with a colour change for each of its lit keys (16 at most, each within 20 bytes,
// an RGB colour included).
TEST_P(Output, ThePlaceOnTheStatusLineCostsOneRow)
{
    std::vector<int> script = {'z'};
    for (char c : std::string("lukas 15:11"))
        script.push_back(c);
    const int down = extkey(scandown);
    script.insert(script.end(), {keyenter, down, down, down});
    drive(GetParam(), 25, 80, true, 0, nullptr, script);
    ASSERT_EQ(r.marks.size(), script.size() + 1);
    size_t first = script.size() - 3; // the Down right after the jump
    long told = r.marks[first + 1] - r.marks[first];
    long plain = r.marks[first + 2] - r.marks[first + 1];
    EXPECT_LE(told - plain, 80 + 16 * 20) << told << " against " << plain;
}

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

// The screen in the middle of a larger window, of an even and of an odd size larger, and of
// the screen's own width; the rest of the window keeps the terminal's own colours.
TEST_P(Output, TheScreenCentredInALargerWindow)
{
    outputplace(true);
    drive(GetParam(), 30, 100, true, 600);
    EXPECT_EQ(outputtop(), 2);
    EXPECT_EQ(outputleft(), 10);
    drive(GetParam(), 31, 103, false, 300);
    EXPECT_EQ(outputleft(), 11);
    drive(GetParam(), 40, 80, true, 300);
    drive(GetParam(), 25, 120, true, 300);
    outputplace(false);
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

std::vector<const char *>
typenames()
{
    std::vector<const char *> names;
    for (const termtype &t : types)
        names.push_back(t.name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(Terminals, Output, testing::ValuesIn(typenames()),
                         [](const auto &info) {
                             std::string s = info.param;
                             for (char &c : s)
                                 if (c == '-')
                                     c = '_';
                             return s;
                         });


// A parameterised capability that would make tiparm read a string or a parameter it is not
// given counts as absent; the sound ones of the same description stay.
TEST(Terminfo, CapabilitiesWithParametersThatCannotBeGivenAreAbsent)
{
    struct expectation {
        const char *type, *capability;
        bool present;
    };
    const expectation cases[] = {
        {"hostile", "csr", false},  // %s
        {"hostile", "hpa", false},  // %p9
        {"hostile", "ech", false},  // %l
        {"hostile", "rin", false},  // %p2 where one parameter is given
        {"hostile", "setaf", false}, // %p3
        {"hostile", "setab", true},
        {"hostile", "cup", true},
        {"nocup", "cup", false},
        {"xterm-direct", "setaf", true},
        {"xterm-256color", "setaf", true},
    };
    for (const expectation &e : cases) {
        ASSERT_EQ(terminfoload(e.type, -1), 1) << e.type;
        EXPECT_EQ(!terminfostring(e.capability).empty(), e.present)
            << e.type << " " << e.capability;
    }
    ASSERT_EQ(terminfoload("hostile", -1), 1);
    EXPECT_EQ(terminfoformat("\E[%p1%s;%p2%dr", 1, 2), "");
    EXPECT_EQ(terminfoformat("\E[%p1%d;%p2%dr", 1, 2), "\E[1;2r");
}

// In the ASCII character set the letters with accents show their base letters, on the screen
// and in text; ÿ, which the booklet writes for ij, as the one letter y that fits its cell.
TEST(Charset, AsciiShowsTheBaseLettersOfAccentedOnes)
{
    ASSERT_EQ(terminfoload("xterm-256color", -1), 1);
    outputsetup(screenrows, screencols);
    outputcharset("ANSI_X3.4-1968");
    scriptstart();
    const char text[] = "Th\x82ofilus B\x98" "bel \x81\x87\x8e\x90\xa4\xe1";
    cprintf("%s", text);
    vt::terminal t(screenrows, screencols, {.latin1 = true});
    std::string out;
    outputupdate(con.cells, 1, 1, false, out);
    t.feed(out);
    std::string shown;
    for (int c = 0; c < static_cast<int>(sizeof text) - 1; c++)
        shown += static_cast<char>(t.at(0, c).ch);
    EXPECT_EQ(shown, "Theofilus Bybel ucAEns");
    std::string glyphs[256];
    textglyphs("ANSI_X3.4-1968", glyphs);
    EXPECT_EQ(glyphs[0x82] + glyphs[0x98] + glyphs[0x81] + glyphs['e'], "eyue");
    scriptstart();
}

// Without a scroll region, a terminal that inserts and deletes lines scrolls the text pane
// with them: a line down costs a line, not the pane painted again.
TEST(Scrolling, LinesInsertedAndDeletedWhereThereIsNoRegion)
{
    ASSERT_EQ(terminfoload("ansi", -1), 1);
    outputsetup(screenrows, screencols);
    outputcharset("UTF-8");
    scriptstart();
    textbackground(1);
    textcolor(14);
    clrscr();
    for (int row = 1; row <= 24; row++)
        cprintf("%s regel %d van de tekst die omhoog schuift, met woorden\r\n", "Dit is", row);
    std::string first;
    outputupdate(con.cells, 1, 1, false, first);
    vt::terminal t(screenrows, screencols, {.xenl = false});
    t.feed(first);
    for (int by : {-1, 1}) {
        movetext(1, by < 0 ? 2 : 1, 80, by < 0 ? 24 : 23, 1, by < 0 ? 1 : 2);
        outputmoved(1, 1, 80, 24, by);
        gotoxy(1, by < 0 ? 24 : 1);
        clreol();
        cprintf("een nieuwe regel, in beeld geschoven");
        std::string out;
        outputupdate(con.cells, 1, 1, false, out);
        t.feed(out);
        EXPECT_LT(out.size(), 200u) << "scroll by " << by;
        for (int row = 0; row < 24; row++)
            EXPECT_EQ(t.at(row, 5).ch, cp437glyph(con.cells[row][5].ch)) << "row " << row + 1;
    }
    scriptstart();
}

// The PC's colours go out as the ANSI numbers of the same colours (red and blue swap places),
// written out here rather than taken from the table the output and the emulator share.
TEST(Colours, PcColoursGoOutAsTheirAnsiNumbers)
{
    ASSERT_EQ(terminfoload("xterm-256color", -1), 1);
    outputsetup(screenrows, screencols);
    outputcharset("UTF-8");
    const char *backgrounds[8] = {"40", "44", "42", "46", "41", "45", "43", "47"};
    for (int pc = 1; pc < 8; pc++) {
        scriptstart();
        textbackground(0);
        clrscr();
        textbackground(pc);
        textcolor(pc == 7 ? 0 : 7);
        cprintf("x");
        std::string out;
        outputforget();
        outputupdate(con.cells, 1, 1, false, out);
        EXPECT_NE(out.find(std::string("\033[") + backgrounds[pc] + "m"), std::string::npos)
            << "PC colour " << pc;
    }
    scriptstart();
}

// After the line-drawing set was last in use, the normal end and the signal path's restore
// both leave the terminal in its normal set: what the shell writes next shows as letters.
TEST(Charset, TheEndLeavesTheNormalCharacterSet)
{
    scriptstart();
    gotoxy(1, 25);
    for (int c = 1; c < screencols; c++)
        putch(0xC4); // a line along the bottom row, the last cells painted
    for (const termtype &type : types) {
        if (!type.linedrawing)
            continue;
        ASSERT_EQ(terminfoload(type.name, -1), 1);
        vt::traits traits = type.traits;
        traits.latin1 = true;
        outputsetup(screenrows, screencols);
        outputcharset("ISO-8859-1");
        for (const char *end : {"finish", "restore"}) {
            vt::terminal t(screenrows, screencols, traits);
            std::string out;
            outputupdate(con.cells, 1, 1, false, out);
            if (std::string_view(end) == "restore")
                out += outputrestore();
            else
                outputfinish(1, 25, true, false, out);
            t.feed(out);
            t.feed("lq");
            EXPECT_EQ(t.at(24, 0).ch, U'l') << type.name << ", " << end;
            EXPECT_EQ(t.at(24, 1).ch, U'q') << type.name << ", " << end;
        }
    }
    scriptstart();
}

} // namespace
