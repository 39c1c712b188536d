// Commands measured in rounds, each command once a round, so that a change in the load of the
// machine touches them all alike: the median and slowest time from the start of each process
// to its exit, its peak memory, the bytes it printed into a pipe read to the end (its standard
// error goes to /dev/null).
#pragma once

#include <cstddef>
#include <string>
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
