// The screen pictures: the SVG read back cell by cell must give the screen it was drawn from.
#include "console.h"
#include "cp437.h"
#include "screenshot.h"
#include "scripted.h"
#include "utf8.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A cell as the picture shows it.
struct shown {
    int bg = -1;        // background colour, -1 where no rect lies
    int rects = 0;      // rects that cover the cell
    char32_t glyph = 0; // 0 where no text lies
    int fg = -1;        // foreground colour of the text that covers it
    int texts = 0;      // texts that cover the cell
};

// The indices of cells count from 0, so the console's column 1, row 1 is cells[0][0]. The strings
// in texts and title keep their XML escapes.
struct picture {
    shown cells[screenrows][screencols];
    std::vector<std::string> texts; // the contents of every <text>, as written
    int cursors = 0;
    std::string title;
};

// Looks a fill colour up among the sixteen that pccolourhex gives, by an exact compare, letter
// case included. An unknown colour fails the test without stopping it and gives -1, the value of a
// cell that has no colour.
int
colourindex(const std::string &hex)
{
    for (int c = 0; c < 16; c++)
        if (hex == pccolourhex(c))
            return c;
    ADD_FAILURE() << "not a PC colour: " << hex;
    return -1;
}

std::u32string
decode(const std::string &xml)
{
    // The ampersand is put back last. A screen text "&lt;" stands in the file as "&amp;lt;"; with
    // "&amp;" done first it would become "&lt;" and then "<".
    std::string s = std::regex_replace(xml, std::regex("&lt;"), "<");
    s = std::regex_replace(s, std::regex("&gt;"), ">");
    s = std::regex_replace(s, std::regex("&amp;"), "&");
    std::u32string out;
    const auto *bytes = reinterpret_cast<const unsigned char *>(s.data());
    for (int i = 0, len = static_cast<int>(s.size()); i < len;) {
        char32_t u;
        int n = decodeutf8(bytes + i, len - i, &u);
        // n is the number of bytes used. Without the break a result of 0 would leave i where it is
        // and the loop would not end.
        if (n <= 0) {
            ADD_FAILURE() << "not UTF-8 at byte " << i << " of " << s;
            break;
        }
        out += u;
        i += n;
    }
    return out;
}

// Reads the rects and texts of a picture back into cells.
picture
parse(const std::string &svg)
{
    picture p;
    // The optional first group sorts the cursor's rect from the background rects. The cursor is
    // only counted, since it need not lie on the cell grid: a test below finds it at y 77, while
    // rows start at multiples of 20.
    const std::regex rect(
        R"re(<rect( class="cursor")? x="(\d+)" y="(\d+)" width="(\d+)" height="(\d+)" fill="(#[0-9A-F]{6})"/>)re");
    for (std::sregex_iterator m(svg.begin(), svg.end(), rect), end; m != end; ++m) {
        if ((*m)[1].matched) {
            p.cursors++;
            continue;
        }
        int x = std::stoi((*m)[2]), y = std::stoi((*m)[3]), w = std::stoi((*m)[4]),
            h = std::stoi((*m)[5]);
        EXPECT_EQ(x % svgcellwidth, 0);
        EXPECT_EQ(w % svgcellwidth, 0);
        EXPECT_EQ(y % svgcellheight, 0);
        EXPECT_EQ(h, svgcellheight);
        // With cells 10 wide and 20 high, a rect at x 100, y 20 and of width 40 covers row 1,
        // columns 10 to 13, counted from 0. The bounds in the loop keep a rect that runs past the
        // screen from writing outside cells.
        int row = y / svgcellheight, col = x / svgcellwidth;
        for (int c = col; c < col + w / svgcellwidth && c < screencols && row < screenrows; c++) {
            p.cells[row][c].bg = colourindex((*m)[6]);
            p.cells[row][c].rects++;
        }
    }
    const std::regex text(
        R"re(<text x="(\d+)" y="(\d+)" fill="(#[0-9A-F]{6})" textLength="(\d+)" lengthAdjust="spacingAndGlyphs">([^<]*)</text>)re");
    for (std::sregex_iterator m(svg.begin(), svg.end(), text), end; m != end; ++m) {
        int x = std::stoi((*m)[1]), y = std::stoi((*m)[2]), len = std::stoi((*m)[4]);
        EXPECT_EQ(x % svgcellwidth, 0);
        // The y of a text is its baseline: on the top row it is 16, and 16 / 20 still gives row 0.
        EXPECT_EQ(y % svgcellheight, svgbaseline);
        std::u32string glyphs = decode((*m)[5]);
        // Counted in characters after decoding, not in bytes: "&lt;&amp;&gt;↑ÿ" is 5 characters
        // and so 50 wide.
        EXPECT_EQ(static_cast<int>(glyphs.size()) * svgcellwidth, len) << (*m)[5];
        p.texts.push_back((*m)[5]);
        int row = y / svgcellheight, col = x / svgcellwidth;
        for (size_t i = 0; i < glyphs.size() && col + i < screencols && row < screenrows; i++) {
            shown &s = p.cells[row][col + i];
            s.glyph = glyphs[i];
            s.fg = colourindex((*m)[3]);
            s.texts++;
        }
    }
    std::smatch t;
    if (std::regex_search(svg, t, std::regex("<title>([^<]*)</title>")))
        p.title = t[1];
    // The regex silently passes over a <text> it does not match. Counting the bare tags brings
    // such an element to light, which would otherwise be missing from both cells and texts.
    size_t elements = 0;
    for (size_t i = svg.find("<text"); i != std::string::npos; i = svg.find("<text", i + 1))
        elements++;
    EXPECT_EQ(elements, p.texts.size()) << "a <text> of another form";
    return p;
}

// Judged by the glyph and not by the byte, so that byte 255, the no-break space of code page 437,
// counts as blank along with the ordinary space.
bool
blankbyte(unsigned char b)
{
    return cp437glyph(b) == U' ' || cp437glyph(b) == U'\u00A0';
}

// Compares the picture with the console's screen; the first differences as a message.
std::string
differences(const picture &p)
{
    std::ostringstream out;
    // Counts cells, not faults: the faults of one cell share a line, and after five such cells
    // both loops stop. An empty result means that the picture agrees with the screen.
    int found = 0;
    for (int r = 1; r <= screenrows && found < 5; r++)
        for (int c = 1; c <= screencols && found < 5; c++) {
            // cellat takes the column first and counts from 1. In the colour byte the low four
            // bits are the foreground and the next three the background, so 0x4B is 11 on 4; the
            // top bit is not compared.
            const cell want = cellat(c, r);
            const shown &got = p.cells[r - 1][c - 1];
            std::ostringstream what;
            if (got.rects != 1)
                what << got.rects << " rects; ";
            else if (got.bg != (want.attr >> 4 & 7))
                what << "background " << got.bg << " for " << (want.attr >> 4 & 7) << "; ";
            if (got.texts > 1)
                what << got.texts << " texts; ";
            // A blank shows no foreground, so its colour is not compared. It may lie inside a run
            // as a space, like the middle of "a b", or have no text over it at all.
            if (blankbyte(want.ch)) {
                if (got.texts && got.glyph != U' ')
                    what << "a glyph on a blank; ";
            } else if (got.glyph != cp437glyph(want.ch)) {
                what << "glyph U+" << std::hex << static_cast<int>(got.glyph) << " for U+"
                     << static_cast<int>(cp437glyph(want.ch)) << std::dec << "; ";
            } else if (got.fg != (want.attr & 15)) {
                what << "foreground " << got.fg << " for " << (want.attr & 15) << "; ";
            }
            if (!what.str().empty()) {
                out << "column " << c << ", row " << r << ": " << what.str() << "\n";
                found++;
            }
        }
    return out.str();
}

TEST(ScreenPicture, EveryScenesPictureGivesBackItsScreen)
{
    ASSERT_FALSE(scenes().empty());
    for (const scene &s : scenes()) {
        SCOPED_TRACE(s.name);
        std::string error;
        ASSERT_TRUE(runscene(s, BOOKS_DIR, error)) << error;
        // Both screensvg and differences read the console as runscene left it, so nothing may draw
        // between the run and the compare.
        const std::string svg = screensvg(s.title);
        picture p = parse(svg);
        EXPECT_EQ(differences(p), "") << screendump();
        EXPECT_EQ(p.title, s.title);
        EXPECT_EQ(p.cursors, cursorvisible() ? 1 : 0);
        for (const std::string &t : p.texts) {
            // By default SVG folds blanks in a row into one and drops those at the ends, which
            // would change the spacing of the glyphs within textLength. A run must therefore have
            // neither.
            EXPECT_EQ(t.find("  "), std::string::npos) << "two blanks together: " << t;
            EXPECT_FALSE(t.empty() || t.front() == ' ' || t.back() == ' ') << "[" << t << "]";
        }
    }
}

// The scenes show what they are meant to show.
TEST(ScreenPicture, ScenesShowTheirScreens)
{
    // The columns from and to count from 1 and are both included: 60 to 63 holds the four
    // characters "═ 1 ". A null text or an attr of -1 leaves that check out.
    struct want {
        const char *scene;
        int row, from, to;
        const char *text; // or nullptr
        int attr;         // the colour byte of the first cell, or -1
    };
    const want cases[] = {
        {"tract-reader", 22, 60, 63, "═ 1 ", 0x4B},
        {"tract-page", 22, 60, 63, "═ 3 ", 0x4B},
        {"tract-contents", 2, 13, 30, "▌ INHOUDS OPGAVE ▐", -1},
        {"tract-contents", 5, 5, 5, nullptr, 0x70}, // the third entry's bar
        {"bible-text", 3, 1, 13, "  Johannes 3 ", -1},
        {"bible-chapters", 4, 37, 40, "3   ", 0x70},
        {"bible-chapters", 14, 37, 40, "meer", 0x0F},
        {"bible-guide", 9, 22, 41, " (4)   Johannes 3:16", -1},
        {"bible-info", 24, 26, 39, "pagina 1 van 3", 0x1E},
        {"bible-search", 2, 13, 26, "Zoek: verloren", 0x0F},
        {"bible-search", 2, 27, 27, nullptr, 0x70}, // the field after the word
        {"bible-hits", 2, 3, 27, "13 treffers voor verloren", 0x0F},
        {"bible-hits", 3, 3, 20, "Lukas 15:4        ", 0x70},
        {"bible-hits", 15, 3, 20, "Romeinen 2:12     ", 0x0F},
        {"bible-hits", 16, 1, 3, "└──", 0x07},
    };
    for (const want &w : cases) {
        SCOPED_TRACE(w.scene);
        const scene *s = nullptr;
        for (const scene &each : scenes())
            if (each.name == w.scene)
                s = &each;
        ASSERT_NE(s, nullptr);
        std::string error;
        ASSERT_TRUE(runscene(*s, BOOKS_DIR, error)) << error;
        if (w.text) {
            EXPECT_EQ(rowtext(w.row, w.from, w.to), w.text) << screendump();
        }
        if (w.attr >= 0) {
            EXPECT_EQ(cellat(w.from, w.row).attr, w.attr) << screendump();
        }
    }
}

// The runs of a small known screen, written on row 1 in light grey on black unless changed.
TEST(ScreenPicture, RunsOfAKnownRow)
{
    struct runcase {
        const char *what;
        void (*draw)();
        std::vector<std::string> texts; // the row's <text> elements from their x attribute on
    };
    const runcase cases[] = {
        {"one blank keeps a run", [] { cprintf("a b"); }, {"x=\"0\" y=\"16\" fill=\"#AAAAAA\" textLength=\"30\" lengthAdjust=\"spacingAndGlyphs\">a b<"}},
        {"two blanks end it", [] { cprintf("a  b"); },
         {"x=\"0\" y=\"16\" fill=\"#AAAAAA\" textLength=\"10\" lengthAdjust=\"spacingAndGlyphs\">a<",
          "x=\"30\" y=\"16\" fill=\"#AAAAAA\" textLength=\"10\" lengthAdjust=\"spacingAndGlyphs\">b<"}},
        {"a new colour ends it",
         [] {
             cprintf("a");
             textcolor(14);
             cprintf("b");
         },
         {"x=\"0\" y=\"16\" fill=\"#AAAAAA\" textLength=\"10\" lengthAdjust=\"spacingAndGlyphs\">a<",
          "x=\"10\" y=\"16\" fill=\"#FFFF55\" textLength=\"10\" lengthAdjust=\"spacingAndGlyphs\">b<"}},
        {"a blank's colour does not count",
         [] {
             cprintf("a");
             textcolor(12);
             cprintf(" ");
             textcolor(7);
             cprintf("b");
         },
         {"x=\"0\" y=\"16\" fill=\"#AAAAAA\" textLength=\"30\" lengthAdjust=\"spacingAndGlyphs\">a b<"}},
        {"bytes 0 and 255 are blanks",
         [] {
             // Column 5 starts at x 40. Byte 0 is a single blank and stays inside the run of three
             // cells; the two bytes 255 end it, so c in column 10 gets x 90. Byte 0 needs putch,
             // as it would end a cprintf string.
             gotoxy(5, 1);
             putch('a');
             putch(0x00);
             putch('b');
             putch(0xFF);
             putch(0xFF);
             putch('c');
         },
         {"x=\"40\" y=\"16\" fill=\"#AAAAAA\" textLength=\"30\" lengthAdjust=\"spacingAndGlyphs\">a b<",
          "x=\"90\" y=\"16\" fill=\"#AAAAAA\" textLength=\"10\" lengthAdjust=\"spacingAndGlyphs\">c<"}},
        {"code page glyphs and XML's own characters",
         [] {
             gotoxy(80, 1);
             putch(0xC9); // the last column
             gotoxy(1, 1);
             cprintf("<&>\x18\x98");
         },
         {"x=\"0\" y=\"16\" fill=\"#AAAAAA\" textLength=\"50\" lengthAdjust=\"spacingAndGlyphs\">&lt;&amp;&gt;↑ÿ<",
          "x=\"790\" y=\"16\" fill=\"#AAAAAA\" textLength=\"10\" lengthAdjust=\"spacingAndGlyphs\">╔<"}},
        {"nothing but blanks", [] { cprintf("      "); }, {}},
    };
    for (const runcase &c : cases) {
        SCOPED_TRACE(c.what);
        // The cases expect to start in light grey on black at the top left. Without the restart
        // the yellow set in the third case would still colour the first letter of the fourth.
        scriptstart();
        c.draw();
        const std::string svg = screensvg("rij");
        std::vector<std::string> texts;
        for (size_t i = svg.find("<text "); i != std::string::npos; i = svg.find("<text ", i + 1))
            texts.push_back(svg.substr(i + 6, svg.find("</text>", i) - i - 5));
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(differences(parse(svg)), "");
    }
}

TEST(ScreenPicture, BackgroundRunsCursorAndTitle)
{
    scriptstart();
    textbackground(1);
    gotoxy(11, 2);
    cprintf("    ");
    textbackground(4);
    gotoxy(80, 3);
    putch(' ');
    gotoxy(3, 4);
    _setcursortype(2);
    std::string svg = screensvg("a <b> & \"c\"");
    picture p = parse(svg);
    EXPECT_EQ(differences(p), "");
    EXPECT_EQ(p.title, "a &lt;b&gt; &amp; &quot;c&quot;");
    // 25 rows of one rect each, three on row 2 and two on row 3.
    size_t rects = 0;
    // The cursor's rect has its class before x, so this search leaves it out. Row 2 splits into
    // columns 1 to 10, 11 to 14 and 15 to 80, row 3 into 1 to 79 and 80, which makes 28 rects in
    // all.
    for (size_t i = svg.find("<rect x"); i != std::string::npos; i = svg.find("<rect x", i + 1))
        rects++;
    EXPECT_EQ(rects, 25u + 2 + 1);
    EXPECT_NE(svg.find("<rect x=\"100\" y=\"20\" width=\"40\" height=\"20\" fill=\"#0000AA\"/>"),
              std::string::npos);
    EXPECT_NE(svg.find("<rect x=\"790\" y=\"40\" width=\"10\" height=\"20\" fill=\"#AA0000\"/>"),
              std::string::npos);
    EXPECT_EQ(p.cursors, 1);
    EXPECT_NE(svg.find("<rect class=\"cursor\" x=\"20\" y=\"77\""), std::string::npos);
    EXPECT_TRUE(p.texts.empty());

    _setcursortype(0);
    EXPECT_EQ(parse(screensvg("")).cursors, 0);
}

// The pictures in docs/screens are those the tool draws now.
TEST(ScreenPicture, CheckedInPicturesAreCurrent)
{
    for (const scene &s : scenes()) {
        SCOPED_TRACE(s.name);
        const std::string path = std::string(SCREENS_DIR) + "/" + s.name + ".svg";
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << path << " is missing: cmake --build build --target screenshots";
        std::ostringstream file;
        file << in.rdbuf();
        std::string error;
        ASSERT_TRUE(runscene(s, BOOKS_DIR, error)) << error;
        // Compared inside EXPECT_TRUE so that a failure does not print two whole pictures. It also
        // lets the loop go on to the next scene, while a missing file ends the test.
        EXPECT_TRUE(file.str() == screensvg(s.title))
            << path << " is out of date: cmake --build build --target screenshots";
    }
}

} // namespace
