// clibench: bijbel on the command line, beside grep over the same five book files.
//
// Each command runs as its own process in the books' folder, standard output into a pipe that
// is read to its end (as a reader's pipe would take it), many times, in rounds of every command
// once, grep among them; the median and slowest time from the start of the process to its exit
// are shown, and the peak memory the kernel reports for it. grep -ci on the five files is the floor for a search: it reads the same bytes
// and counts the matching lines. Targets: a verse printed within 5 ms; "-z en" within 30 ms and
// no slower than 2 x grep; under 4 MB of memory for every command. The times vary with the
// load of the machine and are reported; a command over the memory target ends the run with
// status 3.
#include "rounds.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr long memorylimitkb = 4096;

struct benchcase {
    const char *what;
    std::vector<std::string> args; // after the program
    double limitms;                // 0: none of its own
    bool search;                   // compared with grep
};

struct options {
    std::string bible;
    std::string books;
    std::string grep = "grep";
    int runs = 101;
};

bool
readoptions(int argc, char **argv, options *o)
{
    return readrunoptions(argc, argv,
                          {{"bible", &o->bible}, {"books", &o->books}, {"grep", &o->grep}},
                          &o->runs) &&
           !o->bible.empty() && !o->books.empty();
}

} // namespace

int
main(int argc, char **argv)
{
    options o;
    if (!readoptions(argc, argv, &o)) {
        std::fprintf(stderr, "usage: clibench --bible PROGRAM --books DIR [--grep PROGRAM] "
                             "[--runs N]\n");
        return 2;
    }
    const benchcase cases[] = {
        {"one verse", {"-p", "joh", "3:16"}, 5, false},
        {"a chapter", {"ps", "23"}, 5, false},
        {"search, all hits", {"-z", "en"}, 30, true},
        {"search, count", {"-c", "-z", "en"}, 30, true},
        {"list", {"-l"}, 0, false},
    };
    std::vector<std::string> grep = {o.grep, "-ci", "en", "PSALMEN", "LUKAS", "JOHANNES",
                                     "HANDELIN.GEN", "ROMEINEN"};
    std::vector<std::vector<std::string>> commands = {grep};
    for (const benchcase &c : cases)
        commands.push_back(withargs({o.bible}, c.args));
    std::vector<measured> ms;
    if (!measure(o.books, commands, o.runs, &ms)) {
        std::fprintf(stderr, "clibench: cannot run %s or %s\n", o.grep.c_str(), o.bible.c_str());
        return 2;
    }
    const measured &floor = ms[0];
    std::printf("%-18s %-22s %9s %9s %8s %9s  %s\n", "case", "arguments", "median", "slowest",
                "memory", "bytes", "targets");
    std::printf("%-18s %-22s %7.2fms %7.2fms %6ldkB %9zu\n", "grep -ci en", "(the five files)",
                floor.median, floor.slowest, floor.peakkb, floor.bytes);
    bool memoryok = true;
    for (std::size_t k = 0; k < sizeof cases / sizeof *cases; k++) {
        const benchcase &c = cases[k];
        const measured &m = ms[k + 1];
        std::string shown;
        for (const std::string &a : c.args)
            shown += (shown.empty() ? "" : " ") + a;
        std::string verdict = memoryverdict(m.peakkb, memorylimitkb);
        memoryok = memoryok && m.peakkb < memorylimitkb;
        if (c.limitms > 0)
            verdict += m.median <= c.limitms ? ", time ok" : ", time over target";
        if (c.search) {
            double ratio = m.median / floor.median;
            verdict += ratioverdict(ratio, "grep", ratio <= 2.0, "target 2");
        }
        std::printf("%-18s %-22s %7.2fms %7.2fms %6ldkB %9zu  status %d, %s\n", c.what,
                    shown.c_str(), m.median, m.slowest, m.peakkb, m.bytes, m.status,
                    verdict.c_str());
    }
    return memoryok ? 0 : 3;
}
