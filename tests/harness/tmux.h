// A real terminal for end-to-end tests: a program runs in a detached tmux session, the test
// sends keys and reads the screen back as cells with the PC colours.
#pragma once

#include <functional>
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

// A terminal of its own tmux server. It is stopped when it goes out of scope, so that a test
// that fails half-way, or returns early from a failed assertion, leaves no server and no
// program behind.
struct term {
    std::string socket;  // the tmux server of this terminal; empty once stopped
    std::string dir;     // a scratch folder of its own
    int serverpid = -1;  // the tmux server
    int panepid = -1;    // the pane's shell, which leads the session of everything run in it

    term() = default;
    term(term &&other) noexcept;
    term &operator=(term &&other) noexcept;
    term(const term &) = delete;
    term &operator=(const term &) = delete;
    ~term();
};

// Whether tmux can be run here.
bool tmuxavailable();
// Starts command (run by sh in folder cwd, or in the terminal's own scratch folder when cwd is
// empty) in a terminal of the given size and type, with XDG_STATE_HOME in the scratch folder
// (the programs' state files go there) and VELMARIS_STATE unset. The screen stays after the program ends so
// its last screen and exit status can be read. Should the test process die without stopping
// the terminal (a test run killed for its time), the server ends itself soon after.
term termstart(const std::string &command, const std::string &cwd, int cols = 80, int rows = 25,
               const std::string &termtype = "tmux-256color");
// Sends tmux key names ("Down", "PageUp", "Escape", "i", "C-c").
void termkeys(const term &t, const std::vector<std::string> &keys);
// Sends bytes as they are.
void termbytes(const term &t, const std::string &bytes);
// Waits until the screen shows text (polling, up to ms); false on timeout.
bool termwait(const term &t, const std::string &text, int ms = 5000);
// Waits until the screen satisfies a condition (polling, up to ms); false on timeout.
bool termwaitfor(const term &t, const std::function<bool(const termscreen &)> &ok,
                 int ms = 5000);
// Whether two screens agree in every cell (glyph and colours) of the 80 x 25 program screen.
bool samescreen(const termscreen &a, const termscreen &b);
// Waits until the program has ended; its exit status, or -1 on timeout. The end writes the
// state file through fsync, which a disk busy with other work (a package build beside the
// tests) may hold for seconds, so the bound is wide; a program that ends returns at once.
int termexit(const term &t, int ms = 20000);
// The screen now.
termscreen termcapture(const term &t);
// Resizes the terminal.
void termresize(const term &t, int cols, int rows);
// Ends every process of the pane's session (the program under test and the shell around it),
// then the tmux server, and removes the scratch folder. Safe to call more than once.
void termstop(term &t);
// Runs a tmux command on the terminal's server; its output.
std::string tmuxcmd(const term &t, const std::string &args);

// The bytes of a file; empty when it cannot be read.
std::string slurp(const std::string &path);
// What a shell command prints on its standard output, whole.
std::string commandoutput(const std::string &command);
// Waits until a file that a shell writes holds one whole line or more; its contents, or "" on
// timeout.
std::string waitfile(const std::string &path, int ms = 5000);
// The fields of /proc/PID/stat from the third (the state) on; empty when the process is gone.
std::vector<std::string> procstat(int pid);
