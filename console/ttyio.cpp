/*
 * Wraps write, tcsetattr and poll so that a call broken off by a signal is made again. writenow
 * and a successful setmodes leave errno as they found it, since a handler may interrupt code about
 * to read it. waitinput folds poll's event bits into one ready value.
 */
#include "ttyio.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

void
writenow(int fd, const char *p, std::size_t n)
{
    int saved = errno;
    int flags = fcntl(fd, F_GETFL);
    if (flags >= 0 && !(flags & O_NONBLOCK))
        fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    while (n > 0) {
        ssize_t w = write(fd, p, n);
        if (w < 0 && errno == EINTR)
            continue;
        // A full terminal (EAGAIN) ends here too, dropping the rest.
        if (w <= 0)
            break;
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    // The flag is shared with the shell and whatever else uses the terminal: put it back.
    if (flags >= 0 && !(flags & O_NONBLOCK))
        fcntl(fd, F_SETFL, flags);
    errno = saved;
}

bool
setmodes(int fd, int when, const struct termios &t)
{
    int saved = errno;
    int r;
    while ((r = tcsetattr(fd, when, &t)) != 0 && errno == EINTR) {
    }
    // On failure errno keeps tcsetattr's reason for the caller.
    errno = r == 0 ? saved : errno;
    return r == 0;
}

ready
waitinput(int fd, int wakefd, int ms)
{
    for (;;) {
        struct pollfd p[2] = {{fd, POLLIN, 0}, {wakefd, POLLIN, 0}};
        int r = poll(p, 2, ms);
        if (r < 0 && errno == EINTR)
            continue;
        // poll counts a descriptor that is not open as a result, not an error, so POLLNVAL needs
        // its own test.
        if (r < 0 || ((p[0].revents | p[1].revents) & POLLNVAL))
            return ready::gone;
        if (r == 0)
            return ready::timeout;
        // A hangup counts as input, so that the caller's read finds the end.
        bool in = p[0].revents & (POLLIN | POLLHUP | POLLERR);
        bool wake = p[1].revents & POLLIN;
        if (in && wake)
            return ready::both;
        if (in)
            return ready::input;
        if (wake)
            return ready::wake;
        return ready::gone; // the wake pipe hung up or failed: nothing more will wake us
    }
}
