// The pseudo-terminal side of the benchmark.
//
// When is a burst of output complete? A terminal cannot know, so two signs are combined:
//  - The program waits for input again: /proc/PID/status shows it asleep (state S) and its count
//    of voluntary context switches has grown since the key was sent, so it has woken for the key,
//    done its work and gone back to sleep. Both programs measured only ever sleep to wait for a
//    key; their output is a few kilobytes, far below what would make a write to the terminal
//    block.
//  - A settling time: the kernel hands what the program wrote to the master side a moment after
//    the write, so once the program waits, the output must also have been quiet for a few
//    milliseconds (5 by default). Any byte in that time starts the wait over.
// The time of a key is taken from the write of its bytes to the arrival of the last byte of its
// output, so neither the polling nor the settling time is counted. Where /proc cannot be read (or
// when asked), silence alone ends a burst: quietms without a byte, measured again to the last
// byte, so the quiet time is not counted either.
//
// The start-up is timed the same way, from just before the fork to the last byte of the first
// screen: it covers starting the process, loading the program and its libraries, curses'
// set-up, reading the text and drawing the screen. At least one byte must have arrived.
#include "session.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

namespace ptybench {

namespace {

struct procinfo {
    bool ok = false;
    char state = 0;
    long long voluntary = -1;
    long hwmkb = -1;
};

const char *
field(const char *text, const char *name)
{
    const char *p = std::strstr(text, name);
    return p ? p + std::strlen(name) : nullptr;
}

procinfo
readproc(pid_t pid)
{
    procinfo info;
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/status", static_cast<int>(pid));
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return info;
    char text[8192];
    size_t len = 0;
    for (;;) {
        ssize_t n = read(fd, text + len, sizeof text - 1 - len);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        len += static_cast<size_t>(n);
        if (len == sizeof text - 1)
            break;
    }
    close(fd);
    text[len] = '\0';
    const char *state = field(text, "\nState:");
    const char *switches = field(text, "\nvoluntary_ctxt_switches:");
    if (!state || !switches)
        return info;
    while (*state == ' ' || *state == '\t')
        state++;
    info.state = *state;
    info.voluntary = std::strtoll(switches, nullptr, 10);
    if (const char *hwm = field(text, "\nVmHWM:"))
        info.hwmkb = std::strtol(hwm, nullptr, 10);
    info.ok = true;
    return info;
}

double
millis(clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

timespec
span(clock::duration d)
{
    if (d < clock::duration::zero())
        d = clock::duration::zero();
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(d).count();
    return timespec{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
}

} // namespace

const char *
keyname(key k)
{
    switch (k) {
    case key::down: return "Down";
    case key::up: return "Up";
    case key::pgdn: return "PgDn";
    case key::pgup: return "PgUp";
    }
    return "?";
}

session::~session()
{
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0)
        close(master_);
}

bool
session::start(const launch &what, std::string &error)
{
    struct winsize size = {};
    size.ws_row = static_cast<unsigned short>(what.rows);
    size.ws_col = static_cast<unsigned short>(what.cols);
    int slave = -1;
    if (openpty(&master_, &slave, nullptr, nullptr, &size) != 0) {
        error = std::string("no pseudo-terminal: ") + std::strerror(errno);
        return false;
    }
    fcntl(master_, F_SETFD, FD_CLOEXEC);
    view_ = vt::terminal(what.rows, what.cols, vt::traits{});
    std::vector<char *> argv;
    for (const std::string &a : what.argv)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);

    started_ = clock::now();
    pid_ = fork();
    if (pid_ < 0) {
        error = std::string("cannot fork: ") + std::strerror(errno);
        close(slave);
        return false;
    }
    if (pid_ == 0) {
        close(master_);
        if (login_tty(slave) != 0)
            _exit(126);
        for (const auto &[name, value] : what.setenv)
            ::setenv(name.c_str(), value.c_str(), 1);
        for (const std::string &name : what.unsetenv)
            ::unsetenv(name.c_str());
        if (chdir(what.dir.c_str()) != 0) {
            std::fprintf(stderr, "ptybench: cannot enter %s: %s\r\n", what.dir.c_str(),
                         std::strerror(errno));
            _exit(127);
        }
        execv(argv[0], argv.data());
        std::fprintf(stderr, "ptybench: cannot run %s: %s\r\n", argv[0], std::strerror(errno));
        _exit(127);
    }
    close(slave);
    useproc_ = !how_.quietonly && readproc(pid_).ok;
    return true;
}

bool
session::send(std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t n = write(master_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Follows the cursor-key mode as a terminal does: ESC [ ? 1 h asks for ESC O A and the like,
// ESC [ ? 1 l for ESC [ A. (A mode set together with others in one sequence is not seen; neither
// program measured does that.)
void
session::track(const char *p, size_t n)
{
    std::string seen = tail_;
    seen.append(p, n);
    size_t on = seen.rfind("\x1b[?1h");
    size_t off = seen.rfind("\x1b[?1l");
    if (on != std::string::npos || off != std::string::npos)
        appcursor_ = on != std::string::npos && (off == std::string::npos || on > off);
    tail_ = seen.size() > 4 ? seen.substr(seen.size() - 4) : seen;
}

// Output read: kept, watched for the cursor-key mode and shown on the screen.
void
session::absorb(response &r, const char *p, size_t n)
{
    r.bytes.append(p, n);
    track(p, n);
    view_.feed(std::string_view(p, n));
}

response
session::collect(clock::time_point from, long long switchesbefore, bool needbytes)
{
    using std::chrono::milliseconds;
    const auto settle = milliseconds(how_.settlems);
    const auto quiet = milliseconds(how_.quietms);
    const auto limit = milliseconds(how_.limitms);
    response r;
    clock::time_point last = from;
    clock::time_point waitingsince{};
    bool waiting = false;
    for (;;) {
        clock::time_point now = clock::now();
        if (now - from > limit) {
            r.timedout = true;
            break;
        }
        clock::duration pause;
        if (useproc_)
            pause = waiting ? settle - (now - waitingsince) : std::chrono::microseconds(200);
        else if (needbytes && r.bytes.empty())
            pause = milliseconds(1);
        else
            pause = quiet - (now - last);
        struct pollfd p = {master_, POLLIN, 0};
        timespec ts = span(pause);
        int ready = ppoll(&p, 1, &ts, nullptr);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready > 0) {
            char buf[65536];
            ssize_t n = read(master_, buf, sizeof buf);
            if (n > 0) {
                absorb(r, buf, static_cast<size_t>(n));
                last = clock::now();
                waiting = false;
                continue;
            }
            if (n < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            r.gone = true; // EIO: the program's side of the terminal is closed
            break;
        }
        now = clock::now();
        bool enough = !needbytes || !r.bytes.empty();
        if (useproc_) {
            if (!waiting) {
                procinfo info = readproc(pid_);
                if (enough && info.ok && info.state == 'S' &&
                    (switchesbefore < 0 || info.voluntary > switchesbefore)) {
                    waiting = true;
                    waitingsince = now;
                }
            } else if (now - waitingsince >= settle) {
                break;
            }
        } else if (enough && now - last >= quiet) {
            break;
        }
    }
    if (!r.bytes.empty())
        r.ms = millis(last - from);
    else if (waiting)
        r.ms = millis(waitingsince - from);
    else if (!useproc_ && !r.timedout)
        r.ms = std::max(0.0, millis(clock::now() - from) - how_.quietms);
    else
        r.ms = millis(clock::now() - from);
    return r;
}

response
session::firstscreen()
{
    return collect(started_, -1, true);
}

response
session::press(key k)
{
    std::string_view bytes;
    switch (k) {
    case key::down: bytes = appcursor_ ? "\x1bOB" : "\x1b[B"; break;
    case key::up: bytes = appcursor_ ? "\x1bOA" : "\x1b[A"; break;
    case key::pgdn: bytes = "\x1b[6~"; break;
    case key::pgup: bytes = "\x1b[5~"; break;
    }
    return type(bytes);
}

response
session::type(std::string_view bytes)
{
    long long before = -1;
    if (useproc_) {
        procinfo info = readproc(pid_);
        if (!info.ok) {
            response r;
            r.gone = true;
            return r;
        }
        before = info.voluntary;
    }
    clock::time_point from = clock::now();
    if (!send(bytes)) {
        response r;
        r.gone = true;
        return r;
    }
    return collect(from, before, false);
}

response
session::pour(std::string_view bytes, const std::function<bool(const vt::terminal &)> &done,
              int limitms)
{
    response r;
    const clock::time_point from = clock::now();
    const clock::time_point until = from + std::chrono::milliseconds(limitms);
    bool answered = false;
    // Without blocking, so that a write never waits on a terminal whose output is full.
    int flags = fcntl(master_, F_GETFL);
    fcntl(master_, F_SETFL, flags | O_NONBLOCK);
    while (!answered) {
        if (clock::now() > until) {
            r.timedout = true;
            break;
        }
        struct pollfd p = {master_, static_cast<short>(POLLIN | (bytes.empty() ? 0 : POLLOUT)),
                           0};
        int ready = poll(&p, 1, 50);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            continue;
        if (p.revents & POLLIN) {
            char buf[65536];
            ssize_t n = read(master_, buf, sizeof buf);
            if (n > 0) {
                absorb(r, buf, static_cast<size_t>(n));
                answered = bytes.empty() && done(view_);
                continue;
            }
            if (n < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            r.gone = true;
            break;
        }
        if (p.revents & POLLOUT) {
            // Small writes, so that a full terminal never blocks the loop for long.
            ssize_t n = write(master_, bytes.data(), std::min<size_t>(bytes.size(), 4096));
            if (n > 0)
                bytes.remove_prefix(static_cast<size_t>(n));
            else if (n < 0 && errno != EINTR && errno != EAGAIN) {
                r.gone = true;
                break;
            }
            answered = bytes.empty() && done(view_);
        } else if (p.revents & (POLLHUP | POLLERR)) {
            r.gone = true;
            break;
        }
    }
    fcntl(master_, F_SETFL, flags);
    r.ms = millis(clock::now() - from);
    return r;
}

ending
session::finish(std::string_view quitkey)
{
    ending e;
    if (pid_ <= 0)
        return e;
    if (procinfo info = readproc(pid_); info.ok)
        e.hwmkb = info.hwmkb;
    send(quitkey);
    // Read until the program closes the terminal, so it never blocks on a full one.
    const clock::time_point from = clock::now();
    while (clock::now() - from < std::chrono::seconds(3)) {
        struct pollfd p = {master_, POLLIN, 0};
        int ready = poll(&p, 1, 100);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            continue;
        char buf[65536];
        ssize_t n = read(master_, buf, sizeof buf);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0)
            break;
    }
    struct rusage usage = {};
    int status = 0;
    pid_t got = 0;
    for (int i = 0; i < 2000 && got == 0; i++) {
        got = wait4(pid_, &status, WNOHANG, &usage);
        if (got == 0)
            usleep(1000);
    }
    if (got == pid_) {
        e.exited = true;
    } else {
        kill(pid_, SIGTERM);
        for (int i = 0; i < 1000 && got != pid_; i++) {
            got = wait4(pid_, &status, WNOHANG, &usage);
            if (got != pid_)
                usleep(1000);
        }
        if (got != pid_) {
            kill(pid_, SIGKILL);
            got = wait4(pid_, &status, 0, &usage);
        }
    }
    if (got == pid_) {
        e.status = status;
        e.maxrsskb = usage.ru_maxrss;
    }
    pid_ = -1;
    close(master_);
    master_ = -1;
    return e;
}

} // namespace ptybench
