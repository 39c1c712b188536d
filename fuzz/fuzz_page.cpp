// Fuzz target: any page text, rendered with showtext over the reader's frame. Nothing may be
// drawn outside the page area (9,4)-(72,21) and the page-number field (60,22)-(66,22); the
// renderer must leave the field as the active window in light cyan on red, show the page
// number there, and draw the same page again when called a second time.
//
// Input: bytes 0 and 1 are the page number (a signed 16-bit value); the rest, copied with a
// closing NUL, is the page text.
#include "check.h"
#include "console.h"
#include "scripted.h"
#include "state.h"
#include "tract.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

bool
mayrender(int col, int row)
{
    bool page = col >= 9 && col <= 72 && row >= 4 && row <= 21;
    bool field = col >= 60 && col <= 66 && row == 22;
    return page || field;
}

bool
samescreen(const consolestate &a, const consolestate &b)
{
    return std::memcmp(a.cells, b.cells, sizeof a.cells) == 0;
}

} // namespace

extern "C" int
LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    std::int16_t number;
    std::memcpy(&number, data, 2);
    std::size_t n = size - 2;
    std::unique_ptr<char[]> text(new char[n + 1]);
    std::memcpy(text.get(), data + 2, n);
    text[n] = '\0';

    scriptstart();
    drawframe();
    const consolestate frame = con;
    showtext(text.get(), number);
    for (int row = 1; row <= screenrows; row++)
        for (int col = 1; col <= screencols; col++)
            if (!mayrender(col, row)) {
                const cell &now = con.cells[row - 1][col - 1];
                const cell &was = frame.cells[row - 1][col - 1];
                if (now.ch != was.ch || now.attr != was.attr) {
                    std::fprintf(stderr, "cell %d,%d changed\n", col, row);
                    broken("drawn outside the page area and the page-number field");
                }
            }
    expect(windowleft() == 60 && windowtop() == 22 && windowright() == 66 && windowbottom() == 22,
           "the page-number field is not the active window afterwards");
    expect(currentattr() == 0x4B, "not light cyan on red afterwards");
    if (number >= 1 && number <= 9999)
        expect(rowtext(22, 60, 66).find(std::to_string(number)) != std::string::npos,
               "the page number is not in its field");

    const consolestate first = con;
    showtext(text.get(), number);
    expect(samescreen(first, con), "the same page drawn twice differs");
    return 0;
}
