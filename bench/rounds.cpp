// Running commands in rounds and measuring each run.
#include "rounds.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using clock = std::chrono::steady_clock;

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
        int quiet = open("/dev/null", O_WRONLY); // a command's notices are no part of the table
        if (quiet >= 0)
            dup2(quiet, STDERR_FILENO);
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

} // namespace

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
readrunoptions(int argc, char **argv, const std::vector<wordoption> &words, int *runs)
{
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        if (i + 1 == argc)
            return false;
        if (a == "--runs") {
            *runs = std::max(1, std::atoi(argv[++i]));
            continue;
        }
        auto w = std::find_if(words.begin(), words.end(),
                              [&](const wordoption &o) { return a == std::string("--") + o.name; });
        if (w == words.end())
            return false;
        *w->value = argv[++i];
    }
    return true;
}

std::vector<std::string>
withargs(std::vector<std::string> command, const std::vector<std::string> &args)
{
    command.insert(command.end(), args.begin(), args.end());
    return command;
}

std::string
memoryverdict(long peakkb, long limitkb)
{
    return peakkb < limitkb ? "memory ok" : "MEMORY OVER " + std::to_string(limitkb / 1024) + " MB";
}

std::string
ratioverdict(double ratio, std::string_view who, bool met, std::string_view target)
{
    char text[32];
    std::snprintf(text, sizeof text, ", %.2f x ", ratio);
    std::string verdict = text + std::string(who);
    if (!met)
        verdict += " (" + std::string(target) + ")";
    return verdict;
}
