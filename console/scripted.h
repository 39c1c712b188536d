// The scripted backend for tests: keys come from a queue, the screen stays in memory, and the
// end of a program becomes an exception that the test can look at.
#pragma once

#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

// Thrown by getch when the key script has run out: the program wanted another key.
struct keysexhausted : std::runtime_error {
    keysexhausted() : std::runtime_error("the key script ran out: the program waits for a key") {}
};

// Thrown by consoleexit: the program ended with this status and message.
struct programexit : std::runtime_error {
    int status;
    std::string text;
    programexit(int s, std::string t)
        : std::runtime_error("program ended with status " + std::to_string(s)), status(s),
          text(std::move(t)) {}
};

// Switches the console to the scripted backend and resets the screen and the key queue.
void scriptstart();
// Appends key bytes (0..255) to the queue.
void scriptkeys(std::initializer_list<int> keys);
// Appends the bytes of a text, one key each.
void scripttext(const std::string &text);
// Appends an extended key: 0 and the scan code.
void scriptextended(int scan);
// An extended key as one value of a key list: 0x100 + scan code.
constexpr int extkey(int scan)
{
    return 0x100 + scan;
}
// Appends a list of keys: plain bytes, and extended keys made with extkey.
void scriptlist(const std::vector<int> &keys);
// Takes the keys from source instead of the queue (a key list value each, as scriptlist's);
// source is asked each time the program waits for a key, so it can look at the screen first.
// An empty source goes back to the queue; scriptstart clears it.
void scriptsource(std::function<int()> source);
// Keys still queued.
int scriptpending();
// The number of bells sounded since scriptstart.
int scriptbells();
// The screen as text, one line a row, with the glyphs as UTF-8.
std::string screentext();
// One row of the screen as UTF-8, columns from..to.
std::string rowtext(int row, int from = 1, int to = 80);
// A readable dump of the screen with the colour byte of every cell, for failure messages.
std::string screendump();
