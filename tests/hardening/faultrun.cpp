/*
 * Runs a program in a scratch folder under a shell that leaves its findings there as small files,
 * which the later calls read back. startrecorded comes first; recordedpid, recordedstatus and
 * modeskept then wait for those files. The pid feeds the processor time helpers, which sample the
 * process's stat fields twice and subtract.
 */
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
    // mkdtemp replaces the X's in place, so it needs the string's own writable buffer.
    if (!mkdtemp(pattern.data()))
        std::abort();
    dir = pattern;
    // mkdtemp makes the folder with mode 0700, which would keep other users out.
    chmod(dir.c_str(), 0755);
}

scratchfolder::~scratchfolder()
{
    std::error_code ec;
    // A folder or entry without owner permissions could block the removal; the error_code
    // overloads keep the destructor from throwing.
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
realbook(const std::string &name)
{
    return slurp(std::string(BOOKS_DIR) + "/" + name);
}

term
startrecorded(const std::string &command, const scratchfolder &folder, int cols, int rows)
{
    // With exec the program takes over the inner shell's process, so $$ is its pid. A death by
    // SIGTERM is recorded as 143 (128 + 15). The command stands inside single quotes and must hold
    // none itself. The final sleep keeps the terminal open for captures.
    return termstart("stty -g > before; sh -c 'echo $$ > pid; " + command +
                         "'; echo $? > status; stty -g > after; exec sleep 60",
                     folder.path(), cols, rows);
}

int
recordedstatus(const scratchfolder &folder, int ms)
{
    std::string s = waitfile(folder.file("status"), ms);
    return s.empty() ? -1 : std::atoi(s.c_str());
}

int
recordedpid(const scratchfolder &folder)
{
    std::string s = waitfile(folder.file("pid"));
    return s.empty() ? -1 : std::atoi(s.c_str());
}

bool
modeskept(const scratchfolder &folder)
{
    std::string before = waitfile(folder.file("before"));
    std::string after = waitfile(folder.file("after"));
    // Two empty results would compare equal, so a missing recording counts as failure.
    return !before.empty() && before == after;
}

long
cputicks(int pid)
{
    // Fields from the third on: state, ppid, pgrp, session, tty, tpgid, flags, minflt,
    // cminflt, majflt, cmajflt, utime, stime.
    std::vector<std::string> f = procstat(pid);
    if (f.size() < 13)
        return -1;
    // Index 0 is the third stat field, so 11 and 12 are utime and stime.
    return std::atol(f[11].c_str()) + std::atol(f[12].c_str());
}

long
ticksover(int pid, int ms)
{
    long before = cputicks(pid);
    pause(ms);
    long after = cputicks(pid);
    return before < 0 || after < 0 ? -1 : after - before;
}

long
idleticks(int pid)
{
    for (int waited = 0;; waited += 10) {
        std::vector<std::string> f = procstat(pid);
        if (f.empty())
            return -1;
        if (f[0] == "S")
            break;
        // Reached after 500 pauses of 10 ms.
        if (waited >= 5000)
            return -2;
        pause(10);
    }
    return ticksover(pid, idlems);
}

void
repeatkey(const term &t, const std::string &key, int times)
{
    tmuxcmd(t, "send-keys -t e2e -N " + std::to_string(times) + " " + key);
}
