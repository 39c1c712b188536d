// Helpers for the fault tests in a real terminal: a scratch folder for book files, a program
// run under a shell that records the terminal's modes before and after it and its exit status,
// and the processor time a process has used.
#pragma once

#include "tmux.h"

#include <string>

// A folder of its own under the temporary directory, removed with its contents at the end;
// readable by every user, so that a program run as another user can enter it.
class scratchfolder {
  public:
    scratchfolder();
    ~scratchfolder();
    scratchfolder(const scratchfolder &) = delete;
    scratchfolder &operator=(const scratchfolder &) = delete;
    const std::string &path() const { return dir; }
    std::string file(const std::string &name) const { return dir + "/" + name; }
    void write(const std::string &name, const std::string &bytes) const;
    void copybooks() const; // the five real book files

  private:
    std::string dir;
};

// A real book file's bytes.
std::string realbook(const std::string &name);

// Starts command in a terminal with folder as its current directory. The shell around it
// writes "before" and "after" (stty -g), "pid" (the program's process id, when the command
// starts with exec) and "status" into the folder.
term startrecorded(const std::string &command, const scratchfolder &folder, int cols = 80,
                   int rows = 25);
// The recorded exit status, or -1 when the program has not ended in time. An end writes the
// state file through an fsync, which a disk busy with other work (a package being built
// beside) may hold for seconds: the bound is wide.
int recordedstatus(const scratchfolder &folder, int ms = 30000);
// The recorded program's process id, or -1.
int recordedpid(const scratchfolder &folder);
// Whether the terminal's modes after the program are those it had before.
bool modeskept(const scratchfolder &folder);

// The processor time (user and system, in clock ticks) that a process has used; -1 if gone.
long cputicks(int pid);
// The clock ticks a process uses over ms milliseconds; -1 if it went away.
long ticksover(int pid, int ms);
// The clock ticks a process that waits for a key uses over idlems, measured from the moment it
// is seen asleep, so that the rest of the work for the last key or signal is not counted; -1
// if it went away, -2 if it did not go to sleep within five seconds (a busy loop never does).
long idleticks(int pid);
// The window is long, so that a few milliseconds of work in it (a state file written after a
// key, a repaint) stay far below the tolerance on a busy machine, while a busy loop would use
// the whole window (200 ticks at 100 a second), and on a machine whose processors all have
// ten times the work, still 20.
constexpr int idlems = 2000;
constexpr long idletolerance = 5;

// Sends one tmux key name repeatedly, in one command.
void repeatkey(const term &t, const std::string &key, int times);
