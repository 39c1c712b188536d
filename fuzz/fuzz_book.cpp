// Fuzz target: a book file of any bytes is loaded with loadbook, and the pane is then scrolled
// and sent to chapters by steps taken from the input. After the load the text and the chapter
// table must agree with the file. After every step the line table must be ordered, the status
// line untouched, and the row the step drew, with one more row, must show its line; after the
// last step every pane row must show the line that its entry names. (Drawing all 24 rows anew
// after every step would take most of the time and find little more: a row that a step leaves
// wrong stays wrong until the end, or is drawn anew by a later step.)
//
// Input: byte 0 picks the book (its low five bits modulo 5; the heading letter follows from
// it); its value 0xFF asks for a full buffer (below). Byte 1 modulo 32 is the number of step
// bytes that follow (more steps find little that fewer do not, and each costs some drawing);
// the rest is the book file.
//
// A full buffer: the file's bytes come after plain rows of filler, so many that only the
// first byte-1 (0..255) of them fit into the text buffer; the buffer's end falls inside what
// the fuzzer writes, a heading and its marker too. No steps follow: the pane at the start of a
// full buffer is the pane of any other text. Such a load costs as much as a hundred small
// ones, so only one random input in 256 makes one; and the filler, the same in each, gives
// the fuzzer no new coverage for which to keep more of them.
#include "check.h"
#include "scratch.h"
#include "bible.h"
#include "console.h"
#include "loadbook.h"
#include "content/texts.h"
#include "scripted.h"
#include "state.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

constexpr char ctrlz = '\x1A';

// The loaded text must be the file's text (carriage returns dropped, up to the first Ctrl-Z)
// with a marker before each of the first 30 headings, cut only where the buffer is full. The
// text between two markers is compared with the file a run at a time, from one carriage
// return to the next: a load is as large as the buffer.
void
checkload(const std::string &file, char letter)
{
    expect(textend >= 0 && textend <= static_cast<std::int32_t>(textsize) - 1,
           "textend out of the buffer");
    expect(textbuf[textend] == '\0', "no NUL at textend");
    expect(nchapters >= 0 && nchapters <= maxchapters, "nchapters out of range");
    for (int j = 0; j < nchapters; j++) {
        std::int32_t p = chapterpos[j];
        expect(p >= 2 && p + 3 < textend, "chapter entry outside the text");
        expect(j == 0 || p > chapterpos[j - 1], "chapter table not ascending");
        expect(std::memcmp(textbuf + p - 2, "\n\n\n ~", 5) == 0 && textbuf[p + 3] == letter,
               "chapter entry not before a marked heading line");
    }
    const size_t fileend = std::min(file.find(ctrlz), file.size());
    size_t f = 0;
    std::int32_t i = 0;
    for (int k = 0; k <= nchapters; k++) {
        const std::int32_t stop = k < nchapters ? chapterpos[k] + 2 : textend;
        while (i < stop) {
            while (f < fileend && file[f] == '\r')
                f++;
            const void *ret = std::memchr(file.data() + f, '\r', fileend - f);
            size_t run = ret ? static_cast<const char *>(ret) - file.data() - f : fileend - f;
            run = std::min(run, static_cast<size_t>(stop - i));
            expect(run > 0 && std::memcmp(textbuf + i, file.data() + f, run) == 0,
                   "the loaded text is not the file's text");
            i += static_cast<std::int32_t>(run);
            f += run;
        }
        i++; // the marker
    }
    while (f < fileend && file[f] == '\r')
        f++;
    if (f < fileend) {
        // Cut: at the buffer's last byte, or one before where a heading's marker and letter
        // would not both fit.
        const std::int32_t last = static_cast<std::int32_t>(textsize) - 1;
        bool full = textend == last;
        bool nomarker = textend == last - 1 && file[f] == letter && nchapters < maxchapters &&
                        std::memcmp(textbuf + textend - 4, "\n\n\n ", 4) == 0;
        expect(full || nomarker, "the text was cut before the buffer was full");
    }
    // Past the first 30, a heading stays unmarked; before, none may.
    const std::string heading = std::string("\n\n\n ") + letter;
    const std::string_view text(textbuf, static_cast<size_t>(textend));
    bool unmarked = text.find(heading) != std::string_view::npos;
    expect(!unmarked || nchapters == maxchapters, "a heading without a marker");
}

bool
samecell(const cell &a, const cell &b)
{
    if (a.ch != b.ch)
        return false;
    // A blank shows only its background; a cleared row keeps whatever foreground was current.
    return a.ch == ' ' ? (a.attr & 0x70) == (b.attr & 0x70) : a.attr == b.attr;
}

cell statusrow[screencols];

// The line table is ordered and the status line untouched.
void
checktable()
{
    for (int i = 0; i < panerows; i++) {
        expect(linepos[i] >= 0 && linepos[i] <= textend, "linepos outside the text");
        if (i > 0)
            expect(linepos[i] > linepos[i - 1] ||
                       (linepos[i - 1] == textend && linepos[i] == textend),
                   "linepos not ordered");
    }
    expect(nextpos <= textend, "nextpos beyond textend");
    expect(nextpos > linepos[panerows - 1] ||
               (nextpos == textend && linepos[panerows - 1] == textend),
           "nextpos not after the bottom row's line");
    expect(std::memcmp(statusrow, con.cells[0], sizeof statusrow) == 0,
           "the pane drew on the status line");
}

// Pane rows first..last show the lines of their entries: each is drawn again from its entry
// on a copy of the console, and compared.
void
checkrows(int first, int last)
{
    const consolestate shown = con;
    for (int i = first; i <= last; i++) {
        window(1, 1, screencols, screenrows);
        textcolor(14);
        textbackground(1);
        gotoxy(1, i + 2);
        clreol();
        if (linepos[i] < textend)
            drawline(linepos[i]);
        for (int c = 0; c < screencols; c++)
            if (!samecell(con.cells[i + 1][c], shown.cells[i + 1][c])) {
                std::fprintf(stderr, "row %d column %d differs from its line at %d\n", i + 2, c + 1,
                             static_cast<int>(linepos[i]));
                broken("a pane row does not show its line");
            }
    }
    con = shown;
}

void
checkpane()
{
    checktable();
    checkrows(0, panerows - 1);
}

// Rows of plain text, more than the buffer holds: no heading, no carriage return, no Ctrl-Z.
const std::string &
filler()
{
    static const std::string rows = [] {
        std::string s;
        while (s.size() < textsize)
            s += std::string(77, 'v') + "\n";
        return s;
    }();
    return rows;
}

// Takes one step; the pane row that it drew last (0..23), or -1 when it drew none.
int
step(unsigned char s)
{
    int count = ((s >> 3) & 7) + 1;
    switch (s & 7) {
    case 0: linedown(); return panerows - 1;
    case 1: lineup(); return 0;
    case 2: pagedown(); return panerows - 1;
    case 3: pageup(); return panerows - 1;
    case 4:
        if (nchapters == 0)
            return -1;
        fillpane(chapterpos[(s >> 3) % nchapters]);
        return panerows - 1;
    case 5: fillpane(0); return panerows - 1;
    case 6:
        while (count-- > 0)
            linedown();
        return panerows - 1;
    default:
        while (count-- > 0)
            lineup();
        return 0;
    }
}

} // namespace

extern "C" int
LLVMFuzzerInitialize(int *, char ***)
{
    scratch::make("fuzz_book");
    textbuf = static_cast<char *>(std::malloc(textsize));
    return 0;
}

extern "C" int
LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    book = static_cast<std::int16_t>((data[0] & 0x1F) % nbooks);
    const bool full = data[0] == 0xFF;
    constexpr std::size_t moststeps = 31;
    std::size_t nsteps = full ? 0 : std::min<std::size_t>(data[1] & moststeps, size - 2);
    const std::uint8_t *steps = data + 2;
    std::string file;
    if (full) {
        file = filler().substr(0, textsize - 1 - data[1]);
        file.back() = '\n';
    }
    file.append(reinterpret_cast<const char *>(data + 2 + nsteps), size - 2 - nsteps);
    scratch::enter();
    std::FILE *f = std::fopen(bookfile[book], "wb");
    if (!f || std::fwrite(file.data(), 1, file.size(), f) != file.size() || std::fclose(f) != 0)
        broken("cannot write the book file");

    scriptstart();
    redraw();
    if (!loadorrefuse()) {
        std::remove(bookfile[book]);
        scratch::leave();
        return 0;
    }
    std::remove(bookfile[book]);
    scratch::leave();
    checkload(file, bookfile[book][0]);
    if (full)
        return 0;
    std::memcpy(statusrow, con.cells[0], sizeof statusrow);
    fillpane(0);
    checkpane();
    for (std::size_t i = 0; i < nsteps; i++) {
        int drawn = step(steps[i]);
        checktable();
        if (drawn >= 0)
            checkrows(drawn, drawn);
        int other = static_cast<int>(i % panerows);
        checkrows(other, other);
    }
    if (nsteps > 0)
        checkpane();
    return 0;
}
