/*
 * Stands in for the terminal in tests: the console asks it for keys through the backend table, and
 * its answers come from variables that the script functions fill. Bells and clipboard text are
 * recorded for the test to read. Drawing needs no work, since rowtext and screendump read the
 * console's cells directly. scriptstart has to come first, as it installs the table and clears
 * what an earlier test left.
 */
#include "scripted.h"

#include "cp437.h"
#include "console.h"
#include "paste.h"
#include "state.h"

#include <cstdio>
#include <deque>

namespace {

std::deque<int> queue;
std::deque<std::string> pastes; // the bytes of each pastestartkey to come, in order
std::function<int()> source;
int bells = 0;
bool clipboard = true;
std::string copied;

int
readkey()
{
    int k = 0;
    if (source) {
        k = source();
    } else {
        if (queue.empty()) {
            if (idletask) // the program waits as long as a task could want
                idletask(true);
            throw keysexhausted();
        }
        k = queue.front();
        queue.pop_front();
    }
    // Applies to keys from the queue and from a source alike. With no stored paste left, the start
    // key is returned unchanged.
    if (k == pastestartkey && !pastes.empty()) {
        // The end marker is added here because scriptpaste stores only the bytes between the
        // markers.
        std::string bytes = pastes.front() + "\x1b[201~";
        pastes.pop_front();
        static pastereader p;
        pastebegin(p);
        bool done = false;
        pastetake(p, reinterpret_cast<const unsigned char *>(bytes.data()),
                  static_cast<int>(bytes.size()), &done);
        // The text is handed over before the key is returned, so it is in place when the program
        // meets scanpaste.
        consolepasted(p.text, p.len);
        return extkey(scanpaste);
    }
    return k;
}

void
present()
{
}

void
bell()
{
    bells++;
}

void
stop()
{
}

[[noreturn]] void
leave(int status, const char *text)
{
    // The exception takes the place of exit, so this never returns to the console. A null text
    // becomes an empty string, as std::string cannot be built from null.
    throw programexit(status, text ? text : "");
}

// Keys waiting: those still queued; a source gives its keys only when asked.
bool
waiting()
{
    return !source && !queue.empty();
}

bool
copy(const char *text, int len)
{
    // A refused copy leaves the text taken earlier as it was.
    if (clipboard)
        copied.assign(text, static_cast<std::size_t>(len));
    return clipboard;
}

const backend scriptedbackend = {readkey, present, nullptr, bell, stop, leave, waiting, copy};

} // namespace

void
scriptstart()
{
    setbackend(&scriptedbackend);
    consolereset();
    queue.clear();
    pastes.clear();
    source = nullptr;
    bells = 0;
    clipboard = true;
    copied.clear();
}

void
scriptclipboard(bool takes)
{
    clipboard = takes;
}

std::string
scriptcopied()
{
    return copied;
}

void
scriptsource(std::function<int()> s)
{
    source = std::move(s);
}

void
scriptlist(const std::vector<int> &keys)
{
    for (int k : keys)
        queue.push_back(k);
}

int
scriptpaste(const std::string &bytes)
{
    // The returned key carries no text; pastes are matched by order alone, so keys queued in
    // another order than they were made would deliver each other's text.
    pastes.push_back(bytes);
    return pastestartkey;
}

int
scriptpending()
{
    return static_cast<int>(queue.size());
}

int
scriptbells()
{
    return bells;
}

std::string
rowtext(int row, int from, int to)
{
    std::string s;
    // Columns are screen positions, whatever the window. A glyph such as ═ takes three bytes, so
    // the string's length is not its column count.
    for (int c = from; c <= to; c++)
        appendutf8(s, cp437glyph(cellat(c, row).ch));
    return s;
}

std::string
screendump()
{
    std::string s = "cursor " + std::to_string(cursorcol()) + "," + std::to_string(cursorrow()) +
                    (cursorvisible() ? " shown\n" : " hidden\n");
    for (int r = 1; r <= screenrows; r++) {
        char num[8];
        snprintf(num, sizeof num, "%2d|", r);
        s += num + rowtext(r) + "|\n   ";
        for (int c = 1; c <= screencols; c++) {
            char hex[4];
            // The colour byte is split over two lines, one hex digit a cell: 0x1E shows 1 under
            // background and E under foreground. The three leading blanks match the width of the
            // row number and bar, so digits line up with their cells.
            snprintf(hex, sizeof hex, "%X", cellat(c, r).attr >> 4);
            s += hex;
        }
        s += " background\n   ";
        for (int c = 1; c <= screencols; c++) {
            char hex[4];
            snprintf(hex, sizeof hex, "%X", cellat(c, r).attr & 15);
            s += hex;
        }
        s += " foreground\n";
    }
    return s;
}
