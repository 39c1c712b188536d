#include "faultrun.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>

namespace {

void
pause(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace

scratchfolder::scratchfolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "faultsXXXXXX").string();
    if (!mkdtemp(pattern.data()))
        std::abort();
    dir = pattern;
    chmod(dir.c_str(), 0755);
}

scratchfolder::~scratchfolder()
{
    std::error_code ec;
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    for (const auto &e : std::filesystem::directory_iterator(dir, ec))
        std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(dir, ec);
}

void
scratchfolder::write(const std::string &name, const std::string &bytes) const
{
    std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
    out << bytes;
}

void
scratchfolder::copybooks() const
{
    for (const char *name : {"PSALMEN", "LUKAS", "JOHANNES", "HANDELIN.GEN", "ROMEINEN"})
        std::filesystem::copy_file(std::string(BOOKS_DIR) + "/" + name, file(name),
                                   std::filesystem::copy_options::overwrite_existing);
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
realbook(const std::string &name)
{
    return slurp(std::string(BOOKS_DIR) + "/" + name);
}

term
startrecorded(const std::string &command, const scratchfolder &folder, int cols, int rows)
{
    return termstart("stty -g > before; sh -c 'echo $$ > pid; " + command +
                         "'; echo $? > status; stty -g > after; exec sleep 60",
                     folder.path(), cols, rows);
}

std::string
waitfile(const scratchfolder &folder, const std::string &name, int ms)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        std::string s = slurp(folder.file(name));
        if (!s.empty() && s.back() == '\n')
            return s;
        if (std::chrono::steady_clock::now() >= deadline)
            return "";
        pause(20);
    }
}

int
recordedstatus(const scratchfolder &folder, int ms)
{
    std::string s = waitfile(folder, "status", ms);
    return s.empty() ? -1 : std::atoi(s.c_str());
}

int
recordedpid(const scratchfolder &folder)
{
    std::string s = waitfile(folder, "pid");
    return s.empty() ? -1 : std::atoi(s.c_str());
}

bool
modeskept(const scratchfolder &folder)
{
    std::string before = waitfile(folder, "before");
    std::string after = waitfile(folder, "after");
    return !before.empty() && before == after;
}

long
cputicks(int pid)
{
    std::string stat = slurp("/proc/" + std::to_string(pid) + "/stat");
    size_t paren = stat.rfind(')'); // the command name may hold blanks
    if (paren == std::string::npos)
        return -1;
    std::istringstream fields(stat.substr(paren + 2));
    std::string f;
    long utime = 0, stime = 0;
    // Fields from the third on: state, ppid, pgrp, session, tty, tpgid, flags, minflt,
    // cminflt, majflt, cmajflt, utime, stime.
    for (int i = 3; i <= 15 && fields >> f; i++) {
        if (i == 14)
            utime = std::atol(f.c_str());
        if (i == 15)
            stime = std::atol(f.c_str());
    }
    return utime + stime;
}

long
ticksover(int pid, int ms)
{
    long before = cputicks(pid);
    pause(ms);
    long after = cputicks(pid);
    return before < 0 || after < 0 ? -1 : after - before;
}

bool
waitscreen(const term &t, const std::function<bool(const termscreen &)> &ok, int ms)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        if (ok(termcapture(t)))
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        pause(20);
    }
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

void
repeatkey(const term &t, const std::string &key, int times)
{
    tmuxcmd(t, "send-keys -t e2e -N " + std::to_string(times) + " " + key);
}
