// The terminal's file descriptors at the lowest level: writes that finish, mode changes that
// finish, and the wait for input. A terminal's file may be non-blocking (the flag belongs to
// the terminal's open file, which other programs share), may take a few bytes at a time, and
// may go away; each call here says which, so that no byte is dropped without a word.
#pragma once

#include "writeall.h"

#include <cstddef>
#include <termios.h>

// Writes what the terminal takes at once, never waiting, whatever its file's flags; safe in a
// signal handler. The bytes it does not take are dropped.
void writenow(int fd, const char *p, std::size_t n);
// Sets a terminal's modes, again after a signal broke the call off; false on failure. Safe in
// a signal handler.
bool setmodes(int fd, int when, const struct termios &t);

enum class ready { input, wake, both, timeout, gone };
// Waits up to ms milliseconds (-1: no limit) until fd has input or wakefd has a byte; gone when
// fd has hung up or poll itself fails (a bad descriptor, no memory), so that a caller never
// spins on an error.
ready waitinput(int fd, int wakefd, int ms);
