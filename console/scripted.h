// The scripted backend for tests: keys come from a queue, the screen stays in memory, and the
// end of a program becomes an exception that the test can look at.
#pragma once

#include "keycodes.h"

#include <functional>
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
// Appends keys to the queue: plain bytes 0..255, and extended keys made with extkey.
void scriptlist(const std::vector<int> &keys);
// A paste of bytes as the terminal sends them between its markers (UTF-8 letters, CR for a
// line break): returns the key that delivers it, for the queue or a source, in the order the
// pastes were made; the program gets it as scanpaste with its text in pastedtext().
int scriptpaste(const std::string &bytes);
// Whether the terminal takes text for the clipboard (true at scriptstart), and the text it
// took last (code page 437).
void scriptclipboard(bool takes);
std::string scriptcopied();
// Takes the keys from source instead of the queue (a key value each, as scriptlist's);
// source is asked each time the program waits for a key, so it can look at the screen first.
// An empty source goes back to the queue; scriptstart clears it.
void scriptsource(std::function<int()> source);
// Keys still queued.
int scriptpending();
// The number of bells sounded since scriptstart.
int scriptbells();
// One row of the screen as UTF-8, columns from..to.
std::string rowtext(int row, int from = 1, int to = 80);
// A readable dump of the screen with the colour byte of every cell, for failure messages.
std::string screendump();
