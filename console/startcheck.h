// What the terminal backend looks at before it takes the terminal: whether both ends are
// terminals, the terminal's description (with the message that refuses one that will not do),
// the locale's character set and the wait for the rest of an escape sequence.
#pragma once

// What is not a terminal, for the message that refuses to start (one line within 80 columns);
// null when both are terminals.
const char *redirected();
// Loads the terminal's description; false, after a message that names the program, when it is
// missing or the terminal cannot place the cursor and clear the screen, as a full screen needs.
bool loadterminal(const char *name);
// The locale's character set, in which the glyphs are sent (the locale's LC_CTYPE is set).
const char *localecharset();
// The ms to wait for the rest of an escape sequence: ESCDELAY as curses takes it (a number,
// kept within 5 to 1000), or 50 when it is unset or not a number.
int escapewait();
