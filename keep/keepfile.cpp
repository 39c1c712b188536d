// The state file: where it lives, whether it may be trusted, a bounded read, and the
// replacement under the folder's lock. Nothing here may stop the program: every failure is a
// result, and the caller at most shows a notice.
#include "keep.h"
#include "writeall.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

constexpr char foldername[] = "velmaris";
constexpr int lockwaitms = 2000; // another run's write takes milliseconds; more is a stuck one

std::string filename; // the state file's name in the folder; "" keeps nothing
int runs = 0;         // calls of keepon
keepproblem problem = {keepfine, 0, {}};

bool
absolute(const char *path)
{
    return path && path[0] == '/';
}

// Whether a setting says no: off, 0, no or false, in any case.
bool
saysno(const char *value)
{
    if (!value)
        return false;
    for (const char *no : {"off", "0", "no", "false"})
        if (strcasecmp(value, no) == 0)
            return true;
    return false;
}

bool
fail(keepfault fault, int error, const std::string &path)
{
    problem = {fault, error, path};
    return false;
}

// An open folder or file, closed when it goes.
struct fdholder {
    int fd = -1;
    fdholder() = default;
    explicit fdholder(int f) : fd(f) {}
    fdholder(const fdholder &) = delete;
    fdholder &operator=(const fdholder &) = delete;
    ~fdholder()
    {
        if (fd >= 0)
            close(fd);
    }
};

// Whether what fd is open on belongs to this user alone: owned by the user, and neither group
// nor others may write it.
bool
alone(const struct stat &st)
{
    return st.st_uid == geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool
ownedalone(int fd)
{
    struct stat st;
    return fstat(fd, &st) == 0 && alone(st);
}

// Whether the entry name in the folder is a link.
bool
islink(int at, const char *name)
{
    struct stat st;
    return fstatat(at, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
}

int
openfolderat(int at, const char *name, bool nofollow)
{
    int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (nofollow ? O_NOFOLLOW : 0);
    return openat(at, name, flags);
}

// Opens the folder of the state files into *held; make: the missing folders are made (for
// this user only), below $XDG_STATE_HOME's first existing folder or below HOME, which is never
// made itself. keptnothing when it is not there and make is false.
keepstatus
openfolder(bool make, fdholder *held)
{
    std::string folder = keepfolder();
    if (folder.empty())
        return keptnothing;
    const char *state = std::getenv("XDG_STATE_HOME");
    // The base that must be there already, and the folders below it that may be made.
    std::string base = absolute(state) ? "/" : std::getenv("HOME");
    std::string below = folder.substr(absolute(state) ? 1 : base.size() + 1);
    fdholder at(open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (at.fd < 0)
        return fail(keepnofolder, errno, base), keptrefused;
    std::string walked = base == "/" ? "" : base;
    for (std::size_t start = 0; start < below.size();) {
        std::size_t slash = below.find('/', start);
        std::size_t end = slash == std::string::npos ? below.size() : slash;
        std::string part = below.substr(start, end - start);
        start = end + 1;
        if (part.empty())
            continue;
        walked += "/" + part;
        bool last = start >= below.size();
        // Only the programs' own folder is held to the strict rules: the ones above it may be
        // links of the user's own (a home set up with links) or shared.
        int fd = openfolderat(at.fd, part.c_str(), last);
        if (fd < 0 && errno == ENOENT && make) {
            if (mkdirat(at.fd, part.c_str(), 0700) != 0 && errno != EEXIST)
                return fail(keepnofolder, errno, walked), keptrefused;
            fd = openfolderat(at.fd, part.c_str(), last);
        }
        if (fd < 0) {
            int error = errno;
            if (error == ENOENT && !make)
                return keptnothing;
            if (last && islink(at.fd, part.c_str()))
                return fail(keepnotown, 0, walked), keptrefused;
            return fail(keepnofolder, error, walked), keptrefused;
        }
        close(at.fd);
        at.fd = fd;
    }
    if (!ownedalone(at.fd))
        return fail(keepnotown, 0, folder), keptrefused;
    std::swap(held->fd, at.fd);
    return keptwhole;
}

// Opens the state file in the folder for reading: keptnothing when there is none.
keepstatus
openfile(int folder, fdholder *held)
{
    std::string path = keeppath();
    // Not blocking: a FIFO put there must not stop the start.
    int fd = openat(folder, filename.c_str(),
                    O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return keptnothing;
        return fail(errno == ELOOP ? keepnotfile : keepunread, errno, path), keptrefused;
    }
    held->fd = fd;
    struct stat st;
    if (fstat(fd, &st) != 0)
        return fail(keepunread, errno, path), keptrefused;
    if (!S_ISREG(st.st_mode))
        return fail(keepnotfile, 0, path), keptrefused;
    if (!ownedalone(fd))
        return fail(keepnotown, 0, path), keptrefused;
    return keptwhole;
}

// Reads at most keepmaxbytes of the open file; keptdamaged when there was more.
keepstatus
readbounded(int fd, std::string *text)
{
    text->clear();
    char buf[4096];
    for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return fail(keepunread, errno, keeppath()), keptrefused;
        if (n == 0)
            return keptwhole;
        std::size_t room = keepmaxbytes - text->size();
        text->append(buf, std::min(static_cast<std::size_t>(n), room));
        if (static_cast<std::size_t>(n) > room)
            return keptdamaged; // too large to be ours: the rest stays unread
    }
}

// Whether a state text's version line, "velmaris NAME N", is of a later version than this
// build's, whatever the program's name (a module's file has the reader's).
bool
laterversion(std::string_view text)
{
    std::string_view line = text.substr(0, text.find('\n'));
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    std::size_t blank = line.rfind(' ');
    if (line.substr(0, 9) != "velmaris " || blank == std::string_view::npos || blank < 9)
        return false;
    return keepversionof(text, line.substr(9, blank - 9)) > keepversion;
}

// The whole read of the file in an open folder: what readbounded says, keptlater for a file
// of a later version.
keepstatus
readin(int folder, std::string *text)
{
    text->clear();
    fdholder file;
    keepstatus status = openfile(folder, &file);
    if (status != keptwhole)
        return status;
    status = readbounded(file.fd, text);
    if (status != keptrefused && laterversion(*text))
        return fail(keeplater, 0, keeppath()), keptlater;
    return status;
}

// The folder's lock (on the folder itself, so that no lock file is left about), taken for
// the time of one read and write, so that two runs never merge into the same old file. A run
// that holds it too long (stopped with Ctrl-Z in the middle of a write) costs this write, not
// the program.
struct folderlock {
    int fd;
    bool held = false;
    explicit folderlock(int folder) : fd(folder)
    {
        held = flock(fd, LOCK_EX | LOCK_NB) == 0 || (errno == EWOULDBLOCK && waitfor());
        if (!held)
            fail(errno == EWOULDBLOCK || errno == EINTR ? keeplocked : keepunwritten, errno,
                 keeppath());
    }
    // Waits in turn with the other runs (a waiting lock is handed on in order), at most
    // lockwaitms: a timer of the wait's own breaks it off. Its signal has a handler of its
    // own for the time of the wait, so that it ends nothing.
    bool waitfor()
    {
        struct sigaction quiet = {}, before;
        quiet.sa_handler = [](int) {};
        sigemptyset(&quiet.sa_mask);
        sigaction(SIGALRM, &quiet, &before);
        struct itimerval limit = {{0, 0}, {lockwaitms / 1000, (lockwaitms % 1000) * 1000}};
        struct itimerval none = {}, saved;
        setitimer(ITIMER_REAL, &limit, &saved);
        bool got = flock(fd, LOCK_EX) == 0;
        int error = errno;
        setitimer(ITIMER_REAL, &none, nullptr);
        sigaction(SIGALRM, &before, nullptr);
        errno = error;
        return got;
    }
    ~folderlock()
    {
        if (held)
            flock(fd, LOCK_UN);
    }
};

// The signals the programs catch to end, held back while the file is replaced, so that the
// write finishes or its temporary file goes.
struct holdsignals {
    sigset_t before;
    holdsignals()
    {
        sigset_t set;
        sigemptyset(&set);
        for (int sig : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2,
                        SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO, SIGPWR})
            sigaddset(&set, sig);
        sigprocmask(SIG_BLOCK, &set, &before);
    }
    ~holdsignals() { sigprocmask(SIG_SETMASK, &before, nullptr); }
};

// Removes the temporary files of this program that runs now gone left under the names older
// builds gave them, the file's name with ".tmp" and the run's number.
void
sweep(int folder)
{
    int fd = dup(folder);
    DIR *dir = fd >= 0 ? fdopendir(fd) : nullptr;
    if (!dir) {
        if (fd >= 0)
            close(fd);
        return;
    }
    std::string prefix = filename + ".tmp";
    while (const dirent *e = readdir(dir)) {
        std::string_view name = e->d_name;
        if (name.substr(0, prefix.size()) != prefix || name.size() == prefix.size() ||
            name.size() > prefix.size() + 9)
            continue;
        std::string_view digits = name.substr(prefix.size());
        if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        // A run of this number that is gone, or this very process's number left by an
        // earlier run that had it.
        pid_t pid = static_cast<pid_t>(std::atol(std::string(digits).c_str()));
        if (pid == getpid() || (pid > 0 && kill(pid, 0) != 0 && errno == ESRCH))
            unlinkat(folder, e->d_name, 0);
    }
    closedir(dir);
}

// Replaces the file in the open folder by text; the lock is held.
bool
replace(int folder, const std::string &text)
{
    sweep(folder);
    // What stands under the file's name must be a file of this user's alone: a link, or a
    // file that others may write, is not replaced.
    struct stat st;
    if (fstatat(folder, filename.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!S_ISREG(st.st_mode))
            return fail(keepnotfile, 0, keeppath());
        if (!alone(st))
            return fail(keepnotown, 0, keeppath());
    }
    holdsignals held;
    // One temporary name for every run: only the holder of the lock uses it, and whatever a
    // killed run left under it goes first. The new file is never opened through a link.
    std::string temp = filename + ".tmp";
    unlinkat(folder, temp.c_str(), 0);
    int fd = openat(folder, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    0600);
    if (fd < 0)
        return fail(keepunwritten, errno, keeppath());
    bool ok = writeall(fd, text.data(), text.size()) && fsync(fd) == 0;
    int error = errno;
    ok = close(fd) == 0 && ok;
    if (ok && renameat(folder, temp.c_str(), folder, filename.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        unlinkat(folder, temp.c_str(), 0);
        return fail(keepunwritten, error, keeppath());
    }
    fsync(folder); // the folder's entry too, so that the rename outlives a power cut
    return true;
}

// Opens the folder for a write and, under its lock, hands it to write. True without writing
// when nothing is kept; false when the folder cannot be used or its lock is not taken.
template <class writer>
bool
lockedwrite(writer write)
{
    problem = {keepfine, 0, {}};
    fdholder folder;
    keepstatus status = openfolder(true, &folder);
    if (status == keptnothing)
        return true;
    if (status != keptwhole)
        return false;
    folderlock lock(folder.fd);
    return lock.held && write(folder.fd);
}

} // namespace

void
keepon(const char *name)
{
    filename = name;
    runs++;
    problem = {keepfine, 0, {}};
    historyclear();
}

void
keepoff()
{
    keepon("");
}

int
keepruns()
{
    return runs;
}

std::string
keepfolder()
{
    if (filename.empty() || saysno(std::getenv("VELMARIS_STATE")))
        return "";
    const char *state = std::getenv("XDG_STATE_HOME");
    if (absolute(state))
        return std::string(state) + "/" + foldername;
    const char *home = std::getenv("HOME");
    if (absolute(home))
        return std::string(home) + "/.local/state/" + foldername;
    return "";
}

std::string
keeppath()
{
    std::string folder = keepfolder();
    return folder.empty() ? folder : folder + "/" + filename;
}

const keepproblem &
keeplastproblem()
{
    return problem;
}

keepstatus
keepread(std::string *text)
{
    problem = {keepfine, 0, {}};
    text->clear();
    fdholder folder;
    keepstatus status = openfolder(false, &folder);
    if (status != keptwhole)
        return status;
    return readin(folder.fd, text);
}

bool
keepwrite(const std::string &text)
{
    return lockedwrite([&](int folder) { return replace(folder, text); });
}

bool
keepsave(std::string_view program, std::string_view base, std::string_view mine,
         keepkeyof keyof)
{
    return lockedwrite([&](int folder) {
        std::string disk;
        keepstatus status = readin(folder, &disk);
        if (status == keptrefused || status == keptlater)
            return false;
        return replace(folder, keepmerge(program, base, mine, disk, keyof));
    });
}
