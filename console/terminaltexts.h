// What the terminal backend tells the reader: the notice in a window too small for the screen,
// and the messages on standard error when the terminal cannot be used (the program's name for
// the first %s).
#pragma once

constexpr int toosmallrows = 3;
extern const char *const toosmall[toosmallrows];

extern const char termnomemory[];    // terminfo could not be read for want of memory
extern const char termunknown[];     // no terminfo description: TERM for the second %s
extern const char termempty[];       // what an empty TERM is called in it
extern const char termtoopoor[];     // it cannot place the cursor or clear the screen
extern const char termnotty[];       // standard input or output is no terminal: which, below
extern const char bothredirected[];
extern const char inputredirected[];
extern const char outputredirected[];
extern const char termnosettings[];  // its settings cannot be read: the system's reason
extern const char termnosetup[];     // its settings cannot be changed: the system's reason
