// The state file: where it lives, a bounded read, and the atomic replacement. Nothing here may
// stop the program: every failure is a result, and the caller at most shows a notice.
#include "keep.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string filename;  // the state file's name in the folder; "" keeps nothing
int runs = 0;          // calls of keepon

bool
absolute(const char *path)
{
    return path && path[0] == '/';
}

// Makes the folder and those above it that are missing, for this user only; true when it is
// a folder in the end (a file of that name is not one).
bool
makefolder(const std::string &path)
{
    for (std::size_t at = 1; at <= path.size(); at++) {
        if (at < path.size() && path[at] != '/')
            continue;
        std::string part = path.substr(0, at);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool
writeall(int fd, const std::string &text)
{
    const char *p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = write(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// The folder's own entry synced, so that the rename outlives a power cut.
void
syncfolder(const std::string &folder)
{
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

} // namespace

void
keepon(const char *name)
{
    filename = name;
    runs++;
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
    const char *off = std::getenv("VELMARIS_STATE");
    if (filename.empty() || (off && std::strcmp(off, "off") == 0))
        return "";
    const char *state = std::getenv("XDG_STATE_HOME");
    if (absolute(state))
        return std::string(state) + "/velmaris";
    const char *home = std::getenv("HOME");
    if (absolute(home))
        return std::string(home) + "/.local/state/velmaris";
    return "";
}

keepstatus
keepread(std::string *text)
{
    text->clear();
    std::string folder = keepfolder();
    if (folder.empty())
        return keptnothing;
    // Not blocking: a FIFO put there must not stop the start.
    int fd = open((folder + "/" + filename).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? keptnothing : keptdamaged;
    struct stat st;
    keepstatus status = keptwhole;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return keptdamaged;
    }
    char buf[4096];
    for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            status = keptdamaged;
        if (n <= 0)
            break;
        std::size_t room = keepmaxbytes - text->size();
        text->append(buf, std::min(static_cast<std::size_t>(n), room));
        if (static_cast<std::size_t>(n) > room) {
            status = keptdamaged; // too large to be ours: the rest stays unread
            break;
        }
    }
    close(fd);
    return status;
}

bool
keepwrite(const std::string &text)
{
    std::string folder = keepfolder();
    if (folder.empty())
        return true;
    if (!makefolder(folder))
        return false;
    std::string path = folder + "/" + filename;
    // A name of this process's own; whatever a killed run left under it goes first, and the
    // new file is never opened through a link.
    std::string temp = path + ".tmp" + std::to_string(getpid());
    unlink(temp.c_str());
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    bool ok = writeall(fd, text) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    if (!ok || rename(temp.c_str(), path.c_str()) != 0) {
        unlink(temp.c_str());
        return false;
    }
    syncfolder(folder);
    return true;
}
