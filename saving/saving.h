// When the programs write what they keep, and what they tell the reader about it. The state
// is written after a key once no other key waits, at most four times a second (a write held
// back is made by the key wait, or by the end), and at the end. Every failure is told in a
// notice that says what failed and what is kept, once a run for each kind of failure.
#pragma once

#include "keep.h"

#include <functional>
#include <string>
#include <string_view>

// The start of keeping in a run. status is what keepread said; taken the version line and the
// lines the program took from the file (keeplines), mine the state it made of them, whole
// whether every line made sense; keyof says what a line is about. Shows the notice of what is
// wrong, if anything; after a file that is refused or of a later version nothing is written.
void keepbegin(std::string_view program, keepstatus status, const std::string &taken,
               const std::string &mine, bool whole, keepkeyof keyof);
// After a key: mine, the program's state now, is written when it changed and no key waits,
// unless the last write was less than a quarter of a second ago; then it is held back until
// then. The screen goes to the terminal first.
void keepidle(const std::string &mine);
// At the end: mine written now unless the file has it already.
void keepfinal(const std::string &mine);
// Takes in what other runs wrote meanwhile of the keys that pick chooses, without writing: the
// file is read as it is now and merged with mine, the program's state now, as the next write
// would merge it; take gets that text, makes the program's state of those keys from it, and
// gives back the program's state now. Those keys then count as read from the file, so that
// the next write applies only this run's later changes to them. False, with nothing taken,
// when nothing is kept or the file cannot be read; that is told (once a run for each kind of
// failure) unless quiet.
bool keeptakein(const std::string &mine, bool (*pick)(std::string_view key), bool quiet,
                const std::function<std::string(const std::string &merged)> &take);

// What the notice of a problem says: what failed, with which file, and what is kept.
std::string keepnoticetext(const keepproblem &p);
// The notice of a file of which a part made no sense.
std::string damagednoticetext(const std::string &path);
