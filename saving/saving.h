// When the programs write what they keep, and what they tell the reader about it: the state
// is written after a key once no other key waits, and at the end; a failure costs a notice.
#pragma once

#include <string>

// Takes text as what the file holds: the state at start, which needs no write until it changes.
void keepknown(const std::string &text);
// Writes text unless it is what the file holds already or a key is waiting; the screen goes to
// the terminal first. Shows the notice when the write fails.
void keepidle(const std::string &text);
// Writes text now unless the file holds it already (at the program's end).
void keepfinal(const std::string &text);

// The notice that a state file is damaged, and that it cannot be written.
extern const char damagednotice[];
extern const char unwritablenotice[];
