// A screen's keys as one table: each line names the keys that do one thing, the thing they do,
// and how the key help and --help tell it. The screen's key loop, its key help and --help all
// read the same table, so that a key is added in one line.
#pragma once

#include "keycodes.h"

#include <cstddef>
#include <string>

constexpr int keysperline = 10; // "P L J H R" in both cases

// One line of a key table. keys are key values (a plain byte, or extkey(scan)); 0 ends them.
// action is the screen's own (0: nothing). label and help are the key help's two columns; a
// line without a label is told by the line above it. shelllabel starts the line in --help
// (none: not there); shellhelp is its text there, rows parted by '\n' (none: help).
struct keyline {
    int keys[keysperline];
    int action;
    const char *label;
    const char *help;
    const char *shelllabel = nullptr;
    const char *shellhelp = nullptr;
};

struct keytable {
    const keyline *lines;
    int count;
};

// The table of a constant array of lines.
template <std::size_t n>
constexpr keytable
keysof(const keyline (&lines)[n])
{
    return {lines, static_cast<int>(n)};
}

int nextkey(); // waits for a key: its key value, an extended key as extkey(scan)
int keyaction(const keytable &table, int key); // what the key does on that screen, 0 nothing
std::string shellkeys(const keytable &table); // the table's lines for --help, one a key
