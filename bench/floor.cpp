/*
 * Stores terminal replies as length-prefixed records and plays them back without computing
 * anything. writereplies must finish the file before floormain opens it. Lengths are in the
 * machine's own byte order, so the file is not portable.
 */
#include "floor.h"
#include "ttyio.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <termios.h>
#include <unistd.h>

namespace ptybench {

namespace {

// A reply in the file: its length as 8 bytes, then its bytes.
bool
readreply(std::FILE *f, std::string &reply)
{
    std::uint64_t n = 0;
    // End of file, a cut-off length and one above 16 MiB all give false, before anything is
    // allocated.
    if (std::fread(&n, sizeof n, 1, f) != 1 || n > (1u << 24))
        return false;
    reply.resize(n);
    return n == 0 || std::fread(reply.data(), 1, n, f) == n;
}

} // namespace

bool
writereplies(const std::string &path, const std::vector<std::string> &replies, std::string &error)
{
    std::FILE *f = std::fopen(path.c_str(), "we");
    bool ok = f != nullptr;
    for (const std::string &r : replies) {
        std::uint64_t n = r.size();
        // Once ok is false, the short circuit skips all further writes, including those to a null
        // f.
        ok = ok && std::fwrite(&n, sizeof n, 1, f) == 1 &&
             std::fwrite(r.data(), 1, r.size(), f) == r.size();
    }
    // Buffered bytes may reach the disk only here, so a failed close counts as a failed write.
    if (f && std::fclose(f) != 0)
        ok = false;
    if (!ok)
        error = "cannot write " + path + ": " + std::strerror(errno);
    return ok;
}

int
floormain(const char *path)
{
    termios mode;
    if (tcgetattr(STDIN_FILENO, &mode) == 0) {
        cfmakeraw(&mode);
        tcsetattr(STDIN_FILENO, TCSANOW, &mode);
    }
    std::FILE *f = std::fopen(path, "re");
    std::vector<std::string> replies(1);
    if (!f || !readreply(f, replies[0]))
        return 1;
    // Written before the other replies are loaded, so their number does not delay the first
    // screen.
    writeall(STDOUT_FILENO, replies[0].data(), replies[0].size());
    for (std::string r; readreply(f, r);)
        replies.push_back(std::move(r));
    std::fclose(f);
    size_t next = 1;
    char buf[256];
    for (;;) {
        ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 || std::memchr(buf, 'q', static_cast<size_t>(n)))
            return 0;
        if (replies.size() > 1) {
            writeall(STDOUT_FILENO, replies[next].data(), replies[next].size());
            // Wraps to 1, not 0, which is the first screen: three replies give 1, 2, 1, 2.
            next = next + 1 < replies.size() ? next + 1 : 1;
        }
    }
}

} // namespace ptybench
