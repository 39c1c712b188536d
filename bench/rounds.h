// Commands measured in rounds, each command once a round, so that a change in the load of the
// machine touches them all alike: the median and slowest time from the start of each process
// to its exit, its peak memory, the bytes it printed into a pipe read to the end (its standard
// error goes to /dev/null).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct measured {
    double median = 0, slowest = 0;
    long peakkb = 0;
    std::size_t bytes = 0;
    int status = 0;
};

// Runs each command (argv, the program first, found on PATH) runs times in dir; false when one
// cannot be started.
bool measure(const std::string &dir, const std::vector<std::vector<std::string>> &commands,
             int runs, std::vector<measured> *ms);

// An option of a benchmark that takes a word: --name WORD sets *value.
struct wordoption {
    const char *name;
    std::string *value;
};
// Reads the benchmark's options: the words, and --runs N (at least 1). False on anything else.
bool readrunoptions(int argc, char **argv, const std::vector<wordoption> &words, int *runs);
// A command: the program and its first words, then args.
std::vector<std::string> withargs(std::vector<std::string> command,
                                  const std::vector<std::string> &args);
// "memory ok", or "MEMORY OVER n MB" when peakkb is not under limitkb.
std::string memoryverdict(long peakkb, long limitkb);
// The times beside another program's, for a verdict: ", 1.23 x who", and " (target)" when
// the target is not met.
std::string ratioverdict(double ratio, std::string_view who, bool met, std::string_view target);
