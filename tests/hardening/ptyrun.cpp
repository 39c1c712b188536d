/*
 * Starts a child process on a new pseudo-terminal and follows it from outside, through the
 * terminal's two ends and the kernel's records under /proc. Keys go in at the master end; output
 * comes back there and passes through ptydrain into the emulator. ptystart has to succeed first,
 * since the other calls on a ptyrun work on the descriptors and process id it stores. The waiting
 * functions check again and again against a deadline on the steady clock, so a change of the
 * system time does not disturb them.
 */
#include "ptyrun.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <stdlib.h>
#include <fstream>
#include <poll.h>
#include <pty.h>
#include <sstream>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using clock = std::chrono::steady_clock;

void
pause(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Bytes waiting to be read at this end, without taking them; a failed query counts as none.
int
pending(int fd)
{
    int n = 0;
    return ioctl(fd, FIONREAD, &n) == 0 ? n : 0;
}

// Whether the process sleeps in poll (waiting for a key, or for the terminal to take output);
// where the kernel does not say where a process waits, whether it sleeps at all.
bool
inpoll(pid_t pid)
{
    std::ifstream w("/proc/" + std::to_string(pid) + "/wchan");
    std::string wchan;
    std::getline(w, wchan);
    std::ifstream s("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(s)), std::istreambuf_iterator<char>());
    // The name in parentheses may itself hold spaces or a parenthesis, so the last one counts: in
    // "12 (a) b) S 1" the state letter S stands two places after it.
    size_t paren = stat.rfind(')');
    bool hidden = wchan.empty() || wchan == "0";
    return paren != std::string::npos && stat.compare(paren + 2, 1, "S") == 0 &&
           (hidden || wchan.find("poll") != std::string::npos);
}

} // namespace

ptyrun::~ptyrun()
{
    // ptyend sets pid to -1 once it has collected the child, so a number the system may have given
    // out again is not killed here. The waitpid after the kill leaves no zombie.
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    if (master >= 0)
        close(master);
    if (slave >= 0)
        close(slave);
}

bool
ptystart(ptyrun &r, const std::vector<std::string> &argv, const std::string &dir,
         bool nonblocking, const std::string &terminfo)
{
    struct winsize ws = {25, 80, 0, 0};
    if (openpty(&r.master, &r.slave, nullptr, nullptr, &ws) != 0)
        return false;
    tcgetattr(r.slave, &r.before);
    // The flag belongs to the open file, which fork and dup2 share, so the child finds its
    // standard input and output non-blocking too.
    if (nonblocking)
        fcntl(r.slave, F_SETFL, fcntl(r.slave, F_GETFL) | O_NONBLOCK);
    r.pid = fork();
    if (r.pid < 0)
        return false;
    if (r.pid == 0) {
        // Only a session leader can take a controlling terminal, so setsid has to come before
        // TIOCSCTTY.
        setsid();
        ioctl(r.slave, TIOCSCTTY, 0);
        dup2(r.slave, 0);
        dup2(r.slave, 1);
        close(r.master);
        close(r.slave);
        if (chdir(dir.c_str()) != 0)
            _exit(127);
        setenv("TERM", "xterm-256color", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        setenv("VELMARIS_STATE", "off", 1); // these runs keep no place, least of all the user's
        if (!terminfo.empty())
            setenv("TERMINFO", terminfo.c_str(), 1);
        std::vector<char *> args;
        for (const std::string &a : argv)
            args.push_back(const_cast<char *>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        // Reached only when execv fails; _exit skips the exit handlers and buffered output copied
        // from the test process.
        _exit(127);
    }
    // ptydrain relies on this: its read loop ends when the master has nothing more to give,
    // instead of blocking.
    fcntl(r.master, F_SETFL, fcntl(r.master, F_GETFL) | O_NONBLOCK);
    return true;
}

void
ptysend(const ptyrun &r, const std::string &bytes)
{
    size_t at = 0;
    while (at < bytes.size()) {
        ssize_t w = write(r.master, bytes.data() + at, bytes.size() - at);
        if (w > 0) {
            at += static_cast<size_t>(w);
            continue;
        }
        // A full input queue or an interrupted call is tried again after at most 100 ms; on
        // another error the rest of the bytes is dropped.
        if (w < 0 && errno != EAGAIN && errno != EINTR)
            return;
        struct pollfd p = {r.master, POLLOUT, 0};
        poll(&p, 1, 100);
    }
}

long long
ptyreadbytes(const ptyrun &r)
{
    std::ifstream io("/proc/" + std::to_string(r.pid) + "/io");
    std::string field;
    long long n = -1;
    while (io >> field)
        if (field == "rchar:" && io >> n)
            break;
    return n;
}

bool
ptytaken(const ptyrun &r, long long before, size_t n, int ms)
{
    auto end = clock::now() + std::chrono::milliseconds(ms);
    // With before at 100 and n at 3 this waits for a count of 103. An unreadable count is -1,
    // which stays below the goal until the time is up.
    while (ptyreadbytes(r) < before + static_cast<long long>(n)) {
        if (clock::now() > end)
            return false;
        pause(1);
    }
    return true;
}

bool
ptyqueued(const ptyrun &r, size_t n)
{
    auto end = clock::now() + std::chrono::seconds(5);
    while (static_cast<size_t>(pending(r.slave)) < n) {
        if (clock::now() > end)
            return false;
        pause(1);
    }
    return true;
}

void
ptyfill(const ptyrun &r)
{
    // An open file of its own: the program's shares its flags with the test's slave end.
    int fd = open(ptsname(r.master), O_WRONLY | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return;
    const std::string blanks(256, ' ');
    auto end = clock::now() + std::chrono::seconds(5);
    // The terminal makes room now and then as it moves bytes along inside: full means full
    // several times in a row.
    for (int full = 0; full < 5 && clock::now() < end;) {
        bool took = false;
        while (write(fd, blanks.data(), blanks.size()) > 0)
            took = true;
        // One write that gets through starts the count again, so the loop ends early only after
        // five rounds, 10 ms apart, in which nothing went in.
        full = took ? 0 : full + 1;
        pause(10);
    }
    close(fd);
}

void
ptydrain(ptyrun &r, size_t chunk)
{
    std::string buf(chunk, '\0');
    for (ssize_t n; (n = read(r.master, buf.data(), chunk)) > 0;) {
        r.screen.feed(std::string_view(buf.data(), static_cast<size_t>(n)));
        r.received += static_cast<size_t>(n);
    }
}

bool
ptysettle(ptyrun &r, int ms, size_t chunk)
{
    auto end = clock::now() + std::chrono::milliseconds(ms);
    int quiet = 0; // checks in a row that found the program waiting with nothing to send
    while (clock::now() < end) {
        ptydrain(r, chunk);
        // Sleeping in poll is not enough: the program may be waiting for room to write, or may not
        // yet have woken for a key just sent. Both queues must be empty as well, three checks in a
        // row; a single busy check sets the count back to 0.
        if (pending(r.slave) == 0 && pending(r.master) == 0 && inpoll(r.pid))
            quiet++;
        else
            quiet = 0;
        if (quiet == 3)
            return true;
        struct pollfd p = {r.master, POLLIN, 0};
        poll(&p, 1, 10);
    }
    return false;
}

int
ptyend(ptyrun &r, int ms)
{
    auto end = clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        int status = 0;
        if (waitpid(r.pid, &status, WNOHANG) == r.pid) {
            r.pid = -1;
            // This is the raw wait status, to be taken apart with WIFEXITED and WEXITSTATUS; an
            // exit code of 1 arrives as 256.
            return status;
        }
        if (clock::now() > end)
            return -1;
        pause(5);
    }
}

struct termios
ptymodes(const ptyrun &r)
{
    struct termios t = {};
    // Both ends share one set of modes, so the slave end kept open here shows what the program has
    // set.
    tcgetattr(r.slave, &t);
    return t;
}

bool
samecells(const vt::terminal &a, const vt::terminal &b, int *row)
{
    // The size of a sets the bounds, so b must have at least as many rows and columns.
    for (int y = 0; y < a.rows(); y++)
        for (int x = 0; x < a.cols(); x++) {
            const vt::cell &p = a.at(y, x), &q = b.at(y, x);
            // The foreground of a blank is not seen, and the output does not keep it.
            bool blank = p.ch == U' ' && q.ch == U' ' && !p.reverse && !q.reverse;
            // Two plain blanks on the same background agree even if one has foreground 7 and the
            // other 14. A reversed blank shows its foreground as a filled cell, so there the
            // colours are compared.
            if (p.ch != q.ch || p.bg != q.bg || p.reverse != q.reverse ||
                (!blank && (p.fg != q.fg || p.bold != q.bold))) {
                if (row)
                    *row = y + 1;
                return false;
            }
        }
    if (row)
        *row = 0;
    return true;
}

std::string
screentext(const vt::terminal &t)
{
    std::string s;
    for (int y = 0; y < t.rows(); y++) {
        for (int x = 0; x < t.cols(); x++)
            appendutf8(s, t.at(y, x).ch);
        s += '\n';
    }
    return s;
}
