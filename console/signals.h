// The signals that concern the terminal. Every signal that would end the program puts the
// terminal back first (the restore bytes, written as far as the terminal takes them at once,
// and the modes found at start) and then ends it by that signal. A stop (Ctrl-Z), a continue
// and a resize are only noted: the handler writes a byte to the wake pipe and the key loop
// does the work.
#pragma once

#include <string>
#include <termios.h>

// What the handlers have noted since the last signalsnoted().
struct signalnotes {
    bool stop;     // SIGTSTP: the user asked for a stop
    bool resumed;  // SIGCONT: running again after a stop, caught or not
    bool resized;  // SIGWINCH
};

// Installs the handlers on an alternate stack; wakefd is the pipe's end they write to.
void signalsinstall(int wakefd);
// The terminal's state the ending handlers put back: the modes of the output's and the
// input's terminal and the bytes that undo the program's screen state. armed false: the
// terminal is the shell's and the handlers touch nothing. The bytes may be replaced at any
// time; a handler never sees them half changed.
void signalsarm(bool armed);
void signalsmodes(const struct termios &out, const struct termios &in);
void signalsrestore(const std::string &bytes);
// Writes the restore bytes (as far as the terminal takes them at once) and puts the modes back.
void signalsputback();
// The task an ending signal runs before the end, set while the program waits for a key, when
// what the program does is only that wait (consoleidle); null otherwise.
void signalswaiting(int (*task)(bool now));
// Takes the notes; each is reported once.
signalnotes signalsnoted();
// Stops the program as SIGTSTP would have; returns once it runs again (or at once, when the
// stop is refused, as in an orphaned process group).
void signalsstop();
