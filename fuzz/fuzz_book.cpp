// Fuzz target: a book file of any bytes is loaded with loadbook, and the pane is then scrolled
// and sent to chapters by steps taken from the input. After the load the text and the chapter
// table must agree with the file; after every step the line table must be ordered and every
// pane row must show the line that its entry names.
//
// Input: byte 0 picks the book (its low five bits modulo 5; the heading letter follows from
// it) and, with its top three bits all set, repeats the file's bytes until the file is larger
// than the text buffer (rarely, since such a load is slow);
// byte 1 is the number of step bytes that follow; the rest is the book file.
#include "check.h"
#include "bible.h"
#include "console.h"
#include "content/texts.h"
#include "scripted.h"
#include "state.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

// The bytes of the file as the loader is to read them: carriage returns dropped, the text
// ending at the first Ctrl-Z.
std::string
textmode(const std::string &file)
{
    std::string t;
    t.reserve(file.size());
    for (char c : file) {
        if (c == '\x1A')
            break;
        if (c != '\r')
            t += c;
    }
    return t;
}

// The loaded text must be the file's text with one marker before each of the first 30
// headings, cut only where the buffer is full.
void
checkload(const std::string &file, char letter)
{
    expect(textend >= 0 && textend <= static_cast<std::int32_t>(textsize) - 1,
           "textend out of the buffer");
    expect(textbuf[textend] == '\0', "no NUL at textend");
    expect(nchapters >= 0 && nchapters <= maxchapters, "nchapters out of range");
    std::string stripped;
    stripped.reserve(static_cast<size_t>(textend));
    int k = 0;
    for (std::int32_t i = 0; i < textend; i++) {
        if (k < nchapters && i == chapterpos[k] + 2) {
            expect(textbuf[i] == '~', "no marker where the chapter table points");
            k++;
            continue;
        }
        stripped += textbuf[i];
    }
    for (int j = 0; j < nchapters; j++) {
        std::int32_t p = chapterpos[j];
        expect(p >= 2 && p + 3 < textend, "chapter entry outside the text");
        expect(j == 0 || p > chapterpos[j - 1], "chapter table not ascending");
        expect(textbuf[p] == '\n' && textbuf[p + 1] == ' ' && textbuf[p + 3] == letter,
               "chapter entry not before a heading line");
    }
    std::string expected = textmode(file);
    expect(expected.compare(0, stripped.size(), stripped) == 0,
           "the loaded text is not the file's text");
    if (stripped.size() < expected.size())
        expect(textend >= static_cast<std::int32_t>(textsize) - 2,
               "the text was cut before the buffer was full");
    // Every heading in the loaded text, up to the table's size, has its marker.
    int headings = 0;
    for (size_t i = 4; i < stripped.size(); i++)
        if (stripped[i] == letter && stripped.compare(i - 4, 4, "\n\n\n ") == 0)
            headings++;
    expect(nchapters == (headings < maxchapters ? headings : maxchapters),
           "a heading without a marker, or a marker without a heading");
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

void
checkpane()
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
    // Draw each row again from its entry on a copy of the console, and compare.
    const consolestate shown = con;
    for (int i = 0; i < panerows; i++) {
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
step(unsigned char s)
{
    int count = ((s >> 3) & 7) + 1;
    switch (s & 7) {
    case 0: linedown(); break;
    case 1: lineup(); break;
    case 2: pagedown(); break;
    case 3: pageup(); break;
    case 4:
        if (nchapters > 0)
            fillpane(chapterpos[(s >> 3) % nchapters]);
        break;
    case 5: fillpane(0); break;
    case 6:
        while (count-- > 0)
            linedown();
        break;
    default:
        while (count-- > 0)
            lineup();
        break;
    }
}

// The scratch folder that holds the book file, and the folder to return to (libFuzzer keeps
// its corpus paths relative to it).
int scratchdir = -1;
int homedir = -1;

} // namespace

extern "C" int
LLVMFuzzerInitialize(int *, char ***)
{
    char dir[] = "/tmp/fuzz_bookXXXXXX";
    if (!mkdtemp(dir))
        broken("no scratch folder");
    scratchdir = open(dir, O_RDONLY | O_DIRECTORY);
    homedir = open(".", O_RDONLY | O_DIRECTORY);
    if (scratchdir < 0 || homedir < 0)
        broken("no scratch folder");
    textbuf = static_cast<char *>(std::malloc(textsize));
    return 0;
}

extern "C" int
LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    book = static_cast<std::int16_t>((data[0] & 0x1F) % nbooks);
    bool repeat = (data[0] & 0xE0) == 0xE0;
    std::size_t nsteps = data[1] < size - 2 ? data[1] : size - 2;
    const std::uint8_t *steps = data + 2;
    std::string file(reinterpret_cast<const char *>(data + 2 + nsteps), size - 2 - nsteps);
    if (repeat && !file.empty()) {
        const std::string once = file;
        while (file.size() <= textsize)
            file += once;
    }
    if (fchdir(scratchdir) != 0)
        broken("cannot enter the scratch folder");
    std::FILE *f = std::fopen(bookfile[book], "wb");
    if (!f || std::fwrite(file.data(), 1, file.size(), f) != file.size() || std::fclose(f) != 0)
        broken("cannot write the book file");

    scriptstart();
    redraw();
    try {
        loadbook();
    } catch (const programexit &) {
        broken("loadbook ended the program");
    }
    checkload(file, bookfile[book][0]);
    std::memcpy(statusrow, con.cells[0], sizeof statusrow);
    fillpane(0);
    checkpane();
    for (std::size_t i = 0; i < nsteps; i++) {
        step(steps[i]);
        checkpane();
    }
    if (fchdir(homedir) != 0)
        broken("cannot leave the scratch folder");
    return 0;
}
