// A real terminal for end-to-end tests: a program runs in a detached tmux session, the test
// sends keys and reads the screen back as cells with the PC colours.
#pragma once

#include <string>
#include <vector>

struct termcell {
    std::string ch; // the glyph as UTF-8
    int fg;         // PC colour 0..15
    int bg;         // PC colour 0..7
};

struct termscreen {
    std::vector<std::vector<termcell>> rows; // rows of cells as tmux shows them
    int cursorx = 0, cursory = 0;            // 1-based
    bool cursorshown = false;
    std::string row(int r, int from = 1, int to = 80) const; // text of a row, 1-based
    const termcell &at(int col, int r) const;
};

struct term {
    std::string socket;  // the tmux server of this terminal
    std::string dir;     // a scratch folder of its own
};

// Whether tmux can be run here.
bool tmuxavailable();
// Starts command (run by sh in folder cwd, or in the terminal's own scratch folder when empty) in a terminal of the given size and type. The
// screen stays after the program ends so its last screen and exit status can be read.
term termstart(const std::string &command, const std::string &cwd, int cols = 80, int rows = 25,
               const std::string &termtype = "tmux-256color");
// Sends tmux key names ("Down", "PageUp", "Escape", "i", "C-c").
void termkeys(const term &t, const std::vector<std::string> &keys);
// Sends bytes as they are.
void termbytes(const term &t, const std::string &bytes);
// Waits until the screen shows text (polling, up to ms); false on timeout.
bool termwait(const term &t, const std::string &text, int ms = 5000);
// Waits until the program has ended; its exit status, or -1 on timeout.
int termexit(const term &t, int ms = 5000);
// The screen now.
termscreen termcapture(const term &t);
// Resizes the terminal.
void termresize(const term &t, int cols, int rows);
// Ends the tmux server and removes the scratch folder.
void termstop(term &t);
// Runs a tmux command on the terminal's server; its output.
std::string tmuxcmd(const term &t, const std::string &args);
