// The screen as an SVG picture, and the scenes of the documentation.
#include "screenshot.h"

#include "bible.h"
#include "console.h"
#include "cp437.h"
#include "scripted.h"
#include "tract.h"

#include <cstdio>
#include <filesystem>

namespace {

// Runs a program on the scripted console until its keys run out and draws the screen it leaves
// behind. runscene takes the exception for a missing key as success and a normal return as
// failure; screensvg then reads the cells as they stand, so it has to be called before the next
// scene starts. The drawing goes in layers, backgrounds, cursor bar and glyphs, because later SVG
// elements paint over earlier ones. Rows and columns count from 1, pixels from 0.
constexpr int down = extkey(scandown);
constexpr int enter = keyenter;

const char *const pccolours[16] = {
    "#000000", "#0000AA", "#00AA00", "#00AAAA", "#AA0000", "#AA00AA", "#AA5500", "#AAAAAA",
    "#555555", "#5555FF", "#55FF55", "#55FFFF", "#FF5555", "#FF55FF", "#FFFF55", "#FFFFFF",
};

// A glyph as XML character data.
void
appendglyph(std::string &s, char32_t u)
{
    // A bare "&" or "<" would be read as markup and break the document; quotes may stand as they
    // are between tags.
    switch (u) {
    case U'&': s += "&amp;"; break;
    case U'<': s += "&lt;"; break;
    case U'>': s += "&gt;"; break;
    default: appendutf8(s, u); break;
    }
}

std::string
escaped(const std::string &text)
{
    // Going byte by byte is enough for UTF-8, as the bytes of a multibyte character lie above 0x7F
    // and match no case here.
    std::string s;
    for (char c : text) {
        switch (c) {
        case '&': s += "&amp;"; break;
        case '<': s += "&lt;"; break;
        case '>': s += "&gt;"; break;
        case '"': s += "&quot;"; break;
        default: s += c; break;
        }
    }
    return s;
}

// A cell that shows nothing but its background.
bool
blank(const cell &c)
{
    // Asks for the glyph, not the byte, so the no-break space counts as blank as well.
    char32_t u = cp437glyph(c.ch);
    return u == U' ' || u == U'\u00A0';
}

int
fg(const cell &c)
{
    return c.attr & 0x0F;
}

int
bg(const cell &c)
{
    // The top bit is left out: attribute 0x9E has background 1 and foreground 14.
    return (c.attr >> 4) & 0x07;
}

std::string
number(int n)
{
    return std::to_string(n);
}

// The background runs of one row (1-based).
void
appendrects(std::string &out, int row)
{
    int y = (row - 1) * svgcellheight;
    for (int col = 1; col <= screencols;) {
        int colour = bg(cellat(col, row)), end = col;
        // end is the last column of the run, and the test against screencols comes first so that
        // no cell beyond the row is read. Columns 1 to 8 in one colour give x 0 and width 80, and
        // the next run starts at column 9.
        while (end < screencols && bg(cellat(end + 1, row)) == colour)
            end++;
        out += "<rect x=\"" + number((col - 1) * svgcellwidth) + "\" y=\"" + number(y) +
               "\" width=\"" + number((end - col + 1) * svgcellwidth) + "\" height=\"" +
               number(svgcellheight) + "\" fill=\"" + pccolours[colour] + "\"/>\n";
        col = end + 1;
    }
}

void
appendtext(std::string &out, int row, int from, int to)
{
    // textLength pins the run to its cells whatever width the viewer's font has: columns 3 to 5
    // give x 20 and length 30, and row 1 has its baseline at 16.
    out += "<text x=\"" + number((from - 1) * svgcellwidth) + "\" y=\"" +
           number((row - 1) * svgcellheight + svgbaseline) + "\" fill=\"" +
           pccolours[fg(cellat(from, row))] + "\" textLength=\"" +
           number((to - from + 1) * svgcellwidth) + "\" lengthAdjust=\"spacingAndGlyphs\">";
    for (int col = from; col <= to; col++) {
        const cell c = cellat(col, row);
        appendglyph(out, blank(c) ? U' ' : cp437glyph(c.ch));
    }
    out += "</text>\n";
}

// The foreground runs of one row: glyphs of one colour, at most one blank between two of them.
// The colour of a blank cell does not show and does not break a run.
void
appendtexts(std::string &out, int row)
{
    int from = 0, to = 0; // the open run's first and last glyph, 0 when none is open
    for (int col = 1; col <= screencols; col++) {
        const cell c = cellat(col, row);
        if (blank(c))
            continue;
        // With to at 5, a glyph of the same colour in column 7 joins over one blank, and one in
        // column 8 opens a new run.
        if (from && fg(c) == fg(cellat(from, row)) && col - to <= 2) {
            to = col;
            continue;
        }
        if (from)
            appendtext(out, row, from, to);
        from = to = col;
    }
    if (from)
        appendtext(out, row, from, to);
}

} // namespace

const char *
pccolourhex(int colour)
{
    return pccolours[colour & 15];
}

std::string
screensvg(const std::string &title)
{
    const int width = screencols * svgcellwidth, height = screenrows * svgcellheight;
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      number(width) + "\" height=\"" + number(height) + "\" viewBox=\"0 0 " +
                      number(width) + " " + number(height) + "\">\n<title>" + escaped(title) +
                      "</title>\n<g shape-rendering=\"crispEdges\">\n";
    for (int row = 1; row <= screenrows; row++)
        appendrects(out, row);
    if (cursorvisible()) {
        const int col = cursorcol(), row = cursorrow();
        // The bar is two pixels high and ends one pixel above the cell's bottom edge: in row 1 it
        // runs from y 17 to 19.
        out += "<rect class=\"cursor\" x=\"" + number((col - 1) * svgcellwidth) + "\" y=\"" +
               number(row * svgcellheight - 3) + "\" width=\"" + number(svgcellwidth) +
               "\" height=\"2\" fill=\"" + pccolours[fg(cellat(col, row))] + "\"/>\n";
    }
    out += "</g>\n<g font-family=\"'DejaVu Sans Mono', 'Liberation Mono', Consolas, Menlo, "
           "monospace\" font-size=\"" +
           number(svgfontsize) + "\" xml:space=\"preserve\">\n";
    for (int row = 1; row <= screenrows; row++)
        appendtexts(out, row);
    out += "</g>\n</svg>\n";
    return out;
}

const std::vector<scene> &
scenes()
{
    // A script ends at the moment the picture shows; "bible-hits" is "bible-search" with enter
    // added.
    static const std::vector<scene> all = {
        {"tract-reader", "tract: the reader with page 1", program::tract, "", {}},
        {"tract-page", "tract: a page of the booklet", program::tract, "", {down, down}},
        {"tract-contents", "tract: the contents screen", program::tract, "", {'i', down, down}},
        {"bible-text", "bible: the text pane, Johannes 3", program::bible, "J",
         {'h', down, down, enter}},
        {"bible-chapters", "bible: the chapter menu of Lukas", program::bible, "L",
         {'h', down, down}},
        {"bible-guide", "bible: the guide, Johannes 3:16", program::bible, "R",
         {'g', down, down, down, down}},
        {"bible-info", "bible: the first info page", program::bible, "", {'i'}},
        {"bible-search", "bible: the search box", program::bible, "L",
         {'z', 'v', 'e', 'r', 'l', 'o', 'r', 'e', 'n'}},
        {"bible-hits", "bible: the hits of a search", program::bible, "L",
         {'z', 'v', 'e', 'r', 'l', 'o', 'r', 'e', 'n', enter}},
    };
    return all;
}

bool
runscene(const scene &s, const std::string &booksdir, std::string &error)
{
    // Each program starts from its own start state, also after a scene whose script ran out
    // inside a box.
    scriptstart();
    scriptlist(s.keys);
    if (s.prog == program::tract) {
        try {
            tractmain();
        } catch (const keysexhausted &) {
            return true;
        }
        error = s.name + ": tract ended before its key script ran out";
        return false;
    }

    std::error_code ec;
    // The working folder belongs to the whole process, so it is put back after the run; a caller's
    // relative paths would otherwise point into booksdir.
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(booksdir, ec);
    if (ec) {
        error = s.name + ": cannot enter " + booksdir + ": " + ec.message();
        return false;
    }
    std::string name = "bible", argument = s.argument;
    std::vector<char *> argv = {name.data()};
    if (!argument.empty())
        argv.push_back(argument.data());
    // C programs may expect a null pointer after the arguments, and it is not counted: "bible" and
    // "J" make three entries and an argc of 2.
    argv.push_back(nullptr);
    bool ok = false;
    try {
        biblemain(static_cast<int>(argv.size()) - 1, argv.data());
        // Reached only when biblemain returns, as an exception jumps past it; ok then stays false.
        error = s.name + ": bible ended before its key script ran out";
    } catch (const keysexhausted &) {
        ok = true;
    } catch (const programexit &e) {
        error = s.name + ": bible stopped with status " + std::to_string(e.status) + ":" +
                e.text;
    }
    std::filesystem::current_path(here, ec);
    return ok;
}
