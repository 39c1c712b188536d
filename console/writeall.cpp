// Writing every byte to a file descriptor: a terminal, a pipe or a file.
#include "writeall.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace {

// Waits until fd takes bytes again; false when it has gone.
bool
waitwritable(int fd)
{
    for (;;) {
        struct pollfd p = {fd, POLLOUT, 0};
        int r = poll(&p, 1, -1);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0 || (p.revents & (POLLERR | POLLHUP | POLLNVAL)))
            return false;
        if (p.revents & POLLOUT)
            return true;
    }
}

} // namespace

bool
writeall(int fd, const char *p, std::size_t n)
{
    while (n > 0) {
        ssize_t w = write(fd, p, n);
        if (w > 0) {
            p += w;
            n -= static_cast<std::size_t>(w);
        } else if (w < 0 && errno == EINTR) {
            continue;
        } else if (w < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!waitwritable(fd))
                return false;
        } else {
            return false; // EIO after a hangup, or a write of nothing at all
        }
    }
    return true;
}
