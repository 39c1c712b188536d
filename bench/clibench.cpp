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
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using clock = std::chrono::steady_clock;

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

struct measured {
    double median = 0, slowest = 0;
    long peakkb = 0;
    std::size_t bytes = 0;
    int status = 0;
};

// Runs a program once with its output into a pipe read to the end; false if it cannot start.
bool
runonce(const std::string &dir, const std::vector<std::string> &argv, double *took,
        long *peakkb, std::size_t *bytes, int *status)
{
    int out[2];
    if (pipe(out) != 0)
        return false;
    clock::time_point start = clock::now();
    pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        if (chdir(dir.c_str()) != 0)
            _exit(127);
        std::vector<char *> args;
        for (const std::string &a : argv)
            args.push_back(const_cast<char *>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    close(out[1]);
    char buf[65536];
    *bytes = 0;
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) != 0;)
        if (n > 0)
            *bytes += static_cast<std::size_t>(n);
        else if (errno != EINTR)
            break;
    close(out[0]);
    int st = 0;
    rusage use{};
    if (wait4(pid, &st, 0, &use) != pid)
        return false;
    *took = std::chrono::duration<double, std::milli>(clock::now() - start).count();
    *peakkb = use.ru_maxrss;
    *status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    return *status != 127;
}

// Measures the commands in rounds, each command once a round, so that a change in the load of
// the machine touches them all alike and the comparison with grep stays fair.
bool
measure(const std::string &dir, const std::vector<std::vector<std::string>> &commands, int runs,
        std::vector<measured> *ms)
{
    std::vector<std::vector<double>> times(commands.size());
    ms->assign(commands.size(), measured{});
    for (int i = 0; i < runs; i++)
        for (std::size_t c = 0; c < commands.size(); c++) {
            double t;
            long kb;
            measured &m = (*ms)[c];
            if (!runonce(dir, commands[c], &t, &kb, &m.bytes, &m.status))
                return false;
            times[c].push_back(t);
            m.peakkb = std::max(m.peakkb, kb);
        }
    for (std::size_t c = 0; c < commands.size(); c++) {
        std::sort(times[c].begin(), times[c].end());
        (*ms)[c].median = times[c][times[c].size() / 2];
        (*ms)[c].slowest = times[c].back();
    }
    return true;
}

bool
readoptions(int argc, char **argv, options *o)
{
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        bool more = i + 1 < argc;
        if (a == "--bible" && more)
            o->bible = argv[++i];
        else if (a == "--books" && more)
            o->books = argv[++i];
        else if (a == "--grep" && more)
            o->grep = argv[++i];
        else if (a == "--runs" && more)
            o->runs = std::max(1, std::atoi(argv[++i]));
        else
            return false;
    }
    return !o->bible.empty() && !o->books.empty();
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
    for (const benchcase &c : cases) {
        commands.push_back({o.bible});
        commands.back().insert(commands.back().end(), c.args.begin(), c.args.end());
    }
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
        std::string verdict = m.peakkb < memorylimitkb ? "memory ok" : "MEMORY OVER 4 MB";
        memoryok = memoryok && m.peakkb < memorylimitkb;
        if (c.limitms > 0)
            verdict += m.median <= c.limitms ? ", time ok" : ", time over target";
        if (c.search) {
            double ratio = m.median / floor.median;
            char text[64];
            std::snprintf(text, sizeof text, ", %.2f x grep%s", ratio,
                          ratio <= 2.0 ? "" : " (target 2)");
            verdict += text;
        }
        std::printf("%-18s %-22s %7.2fms %7.2fms %6ldkB %9zu  status %d, %s\n", c.what,
                    shown.c_str(), m.median, m.slowest, m.peakkb, m.bytes, m.status,
                    verdict.c_str());
    }
    return memoryok ? 0 : 3;
}
