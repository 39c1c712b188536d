// A program on a pseudo-terminal of the test's own, for the terminal conditions tmux cannot
// make: a terminal whose output is not read for a while, or read a few bytes at a time, a
// terminal file left non-blocking, and keys typed ahead while the program was stopped. What
// the program sends is kept by a small terminal emulator (vt.h).
#pragma once

#include "vt.h"

#include <string>
#include <sys/types.h>
#include <termios.h>
#include <vector>

struct ptyrun {
    pid_t pid = -1;
    int master = -1;       // the terminal's side: keys in, the program's output out
    int slave = -1;        // the program's side, kept open to look at its modes and input
    struct termios before; // the modes before the program started
    vt::terminal screen{25, 80, vt::traits{vt::fill::background}}; // xterm-256color
    size_t received = 0;   // bytes of output read so far

    ptyrun() = default;
    ptyrun(const ptyrun &) = delete;
    ptyrun &operator=(const ptyrun &) = delete;
    ~ptyrun(); // kills the program if it still runs
};

// Starts argv (argv[0] a path) in dir on a new 80x25 pseudo-terminal as TERM=xterm-256color in
// UTF-8; with nonblocking the terminal's file is non-blocking, as another program may leave it;
// with terminfo the terminal's description is looked for in that folder first.
bool ptystart(ptyrun &r, const std::vector<std::string> &argv, const std::string &dir,
              bool nonblocking = false, const std::string &terminfo = "");
// Writes key bytes to the program's input.
void ptysend(const ptyrun &r, const std::string &bytes);
// The bytes the program has read so far, from files and the terminal alike.
long long ptyreadbytes(const ptyrun &r);
// Waits up to ms until the program has read n more bytes than before; false when it has not.
bool ptytaken(const ptyrun &r, long long before, size_t n, int ms);
// Waits until the program's input queue holds n bytes (keys sent while it is stopped);
// false when that does not come within a few seconds.
bool ptyqueued(const ptyrun &r, size_t n);
// Fills the room the terminal has left for output with bytes of the test's own, until it
// takes no more for a while: from then on the program can send nothing either.
void ptyfill(const ptyrun &r);
// Reads the output that is there, at most chunk bytes a read, into the emulator.
void ptydrain(ptyrun &r, size_t chunk = 65536);
// Reads the output until the program waits for a key with nothing left to send; false when
// that does not come within ms.
bool ptysettle(ptyrun &r, int ms = 20000, size_t chunk = 65536);
// Waits up to ms for the program's end, reading none of its output; its wait status, or -1
// when it still runs.
int ptyend(ptyrun &r, int ms);
// The modes the terminal has now.
struct termios ptymodes(const ptyrun &r);
// Whether two emulated screens agree in every cell as it is seen (a blank's foreground is
// not); where not, the first row that differs (1-based) in row, else 0.
bool samecells(const vt::terminal &a, const vt::terminal &b, int *row = nullptr);
// Rows of an emulated screen as text, for messages.
std::string screentext(const vt::terminal &t);
