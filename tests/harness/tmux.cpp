#include "tmux.h"

#include "cells.h"
#include "utf8.h"
#include "vt.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

std::string
commandoutput(const std::string &command)
{
    std::string out;
    FILE *p = popen(command.c_str(), "r");
    if (!p)
        return out;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0)
        out.append(buf.data(), n);
    pclose(p);
    return out;
}

namespace {


std::string
quote(const std::string &s)
{
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// The PC colour of an ANSI colour number (0..15): the table that turns one into the other
// swaps red and blue both ways.
int
pccolour(int ansi)
{
    return ansicolour[ansi & 7] + (ansi & 8);
}

termcell
makecell(const vt::cell &c)
{
    int fg = c.fg < 0 ? 7 : pccolour(c.fg);
    int bg = c.bg < 0 ? 0 : pccolour(c.bg) & 7;
    if (c.bold)
        fg |= 8;
    if (c.reverse)
        std::swap(fg, bg);
    std::string ch;
    appendutf8(ch, c.ch);
    return {ch, fg, bg & 7};
}

// The lines of capture-pane -e as cells: each line is written on a row of its own of the
// tests' terminal emulator, wider than any line, which reads their colours (tmux carries the
// attributes of one line over to the next without repeating them).
std::vector<std::vector<termcell>>
parsecapture(const std::string &out)
{
    std::vector<std::string> lines;
    size_t widest = 1;
    for (size_t start = 0; start < out.size();) {
        size_t end = out.find('\n', start);
        if (end == std::string::npos)
            end = out.size();
        lines.push_back(out.substr(start, end - start));
        widest = std::max(widest, end - start + 1);
        start = end + 1;
    }
    vt::terminal t(static_cast<int>(std::max<size_t>(lines.size(), 1)), static_cast<int>(widest),
                   {});
    std::vector<std::vector<termcell>> rows;
    for (size_t r = 0; r < lines.size(); r++) {
        t.feed("\033[" + std::to_string(r + 1) + "H");
        t.feed(lines[r]);
        std::vector<termcell> &row = rows.emplace_back();
        for (int c = 0; c < t.cursorcol(); c++)
            row.push_back(makecell(t.at(static_cast<int>(r), c)));
    }
    return rows;
}

void
pause(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The session of a process; -1 when it is gone or a zombie, which only waits for its parent.
int
sessionof(int pid)
{
    // Fields from the third on: state, ppid, pgrp, session.
    std::vector<std::string> f = procstat(pid);
    return f.size() > 3 && f[0] != "Z" ? std::atoi(f[3].c_str()) : -1;
}

// Kills every process of a session; whether any was found.
bool
killsession(int session)
{
    bool found = false;
    std::error_code ec;
    for (const auto &e : std::filesystem::directory_iterator("/proc", ec)) {
        const std::string name = e.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        int pid = std::stoi(name);
        if (sessionof(pid) == session) {
            kill(pid, SIGKILL);
            found = true;
        }
    }
    return found;
}

} // namespace

term::term(term &&other) noexcept
    : socket(std::move(other.socket)), dir(std::move(other.dir)), serverpid(other.serverpid),
      panepid(other.panepid)
{
    other.socket.clear();
}

term &
term::operator=(term &&other) noexcept
{
    if (this != &other) {
        termstop(*this);
        socket = std::move(other.socket);
        dir = std::move(other.dir);
        serverpid = other.serverpid;
        panepid = other.panepid;
        other.socket.clear();
    }
    return *this;
}

term::~term()
{
    termstop(*this);
}

std::string
termscreen::row(int r, int from, int to) const
{
    std::string s;
    for (int c = from; c <= to; c++)
        s += at(c, r).ch;
    return s;
}

const termcell &
termscreen::at(int col, int r) const
{
    static const termcell blank = {" ", 7, 0};
    if (r < 1 || r > static_cast<int>(rows.size()))
        return blank;
    const auto &line = rows[r - 1];
    return col >= 1 && col <= static_cast<int>(line.size()) ? line[col - 1] : blank;
}

bool
tmuxavailable()
{
    return system("tmux -V >/dev/null 2>&1") == 0;
}

std::string
tmuxcmd(const term &t, const std::string &args)
{
    return commandoutput("tmux -L " + t.socket + " " + args + " 2>/dev/null");
}

term
termstart(const std::string &command, const std::string &cwd, int cols, int rows,
          const std::string &termtype)
{
    static std::atomic<int> serial{0};
    term t;
    t.socket = "e2e" + std::to_string(getpid()) + "_" + std::to_string(serial++);
    t.dir = (std::filesystem::temp_directory_path() / t.socket).string();
    std::filesystem::create_directories(t.dir);
    std::ofstream conf(t.dir + "/tmux.conf");
    conf << "set -g default-terminal " << termtype
         << "\nset -sg escape-time 0\nset -g status off\n";
    conf.close();
    // A watch in the pane removes the folder and ends the server once the test process is
    // gone, should that happen before termstop (a test killed for its time runs no destructor).
    std::string watch = "(while kill -0 " + std::to_string(getpid()) +
                        "; do sleep 1; done; rm -rf " + quote(t.dir) + "; tmux -L " + t.socket +
                        " kill-server) >/dev/null 2>&1 &";
    // What the programs keep between runs goes to the scratch folder, never to the real
    // ~/.local/state, and no two terminals share it; a test that wants a state to outlive its
    // terminal sets XDG_STATE_HOME in its command.
    std::string state = " export XDG_STATE_HOME=" + quote(t.dir + "/state") +
                        "; unset VELMARIS_STATE;";
    // The shell stays after the program, silent, so its last screen is left as it was.
    std::string inner = watch + state + " cd " + quote(cwd.empty() ? t.dir : cwd) + " && (" + command +
                        "); echo $? > " + quote(t.dir + "/.status") + "; exec sleep 3600";
    commandoutput("tmux -L " + t.socket + " -f " + quote(t.dir + "/tmux.conf") +
        " new-session -d -s e2e -x " + std::to_string(cols) + " -y " + std::to_string(rows) +
        " " + quote("sh -c " + quote(inner)) + " 2>&1");
    std::istringstream pids(tmuxcmd(t, "display -p -t e2e '#{pid} #{pane_pid}'"));
    pids >> t.serverpid >> t.panepid;
    return t;
}

void
termkeys(const term &t, const std::vector<std::string> &keys)
{
    for (const std::string &k : keys)
        tmuxcmd(t, "send-keys -t e2e " + quote(k));
}

void
termbytes(const term &t, const std::string &bytes)
{
    std::string hex;
    char buf[8];
    for (unsigned char c : bytes) {
        snprintf(buf, sizeof buf, " 0x%02x", c);
        hex += buf;
    }
    tmuxcmd(t, "send-keys -t e2e -H" + hex);
}

termscreen
termcapture(const term &t)
{
    termscreen s;
    s.rows = parsecapture(tmuxcmd(t, "capture-pane -p -e -N -t e2e"));
    std::string c = tmuxcmd(t, "display -p -t e2e '#{cursor_x} #{cursor_y} #{cursor_flag}'");
    int x = 0, y = 0, flag = 0;
    if (sscanf(c.c_str(), "%d %d %d", &x, &y, &flag) == 3) {
        s.cursorx = x + 1;
        s.cursory = y + 1;
        s.cursorshown = flag != 0;
    }
    return s;
}

bool
termwait(const term &t, const std::string &text, int ms)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    do {
        if (tmuxcmd(t, "capture-pane -p -t e2e").find(text) != std::string::npos)
            return true;
        pause(20);
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

bool
termwaitfor(const term &t, const std::function<bool(const termscreen &)> &ok, int ms)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    do {
        if (ok(termcapture(t)))
            return true;
        pause(20);
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

bool
samescreen(const termscreen &a, const termscreen &b)
{
    for (int r = 1; r <= 25; r++)
        for (int c = 1; c <= 80; c++) {
            const termcell &x = a.at(c, r), &y = b.at(c, r);
            // A blank shows no foreground: the terminal may hold any there.
            bool blank = x.ch == y.ch && (x.ch == " " || x.ch.empty());
            if (x.ch != y.ch || (!blank && x.fg != y.fg) || x.bg != y.bg)
                return false;
        }
    return true;
}

int
termexit(const term &t, int ms)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    do {
        std::ifstream in(t.dir + "/.status");
        int status = -1;
        if (in >> status)
            return status;
        pause(20);
    } while (std::chrono::steady_clock::now() < deadline);
    return -1;
}

void
termresize(const term &t, int cols, int rows)
{
    tmuxcmd(t, "resize-window -t e2e -x " + std::to_string(cols) + " -y " + std::to_string(rows));
}

void
termstop(term &t)
{
    if (t.socket.empty())
        return;
    // The pane's shell leads a session of its own: the program under test, the shell around
    // it and anything they started. A shell that ignores the hangup would outlive the server.
    // While any process is in the session, its number cannot have gone to another process.
    for (int tries = 0; t.panepid > 0 && tries < 50 && killsession(t.panepid); tries++)
        pause(10);
    tmuxcmd(t, "kill-server");
    // The server, should it not end: checked by its command line, which names the socket, so
    // that no other process that got its number is hit.
    auto serverruns = [&] {
        return t.serverpid > 0 &&
               slurp("/proc/" + std::to_string(t.serverpid) + "/cmdline").find(t.socket) !=
                   std::string::npos;
    };
    for (int tries = 0; serverruns() && tries < 100; tries++)
        pause(10);
    if (serverruns())
        kill(t.serverpid, SIGKILL);
    std::error_code ec;
    std::filesystem::remove_all(t.dir, ec);
    t.socket.clear();
}

std::string
slurp(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string
waitfile(const std::string &path, int ms)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        std::string s = slurp(path);
        if (!s.empty() && s.back() == '\n')
            return s;
        if (std::chrono::steady_clock::now() >= deadline)
            return "";
        pause(20);
    }
}

std::vector<std::string>
procstat(int pid)
{
    std::string stat = slurp("/proc/" + std::to_string(pid) + "/stat");
    size_t paren = stat.rfind(')'); // the command name may hold blanks and parentheses
    std::vector<std::string> fields;
    if (paren == std::string::npos)
        return fields;
    std::istringstream in(stat.substr(paren + 1));
    for (std::string f; in >> f;)
        fields.push_back(f);
    return fields;
}
