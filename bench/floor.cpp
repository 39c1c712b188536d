/*
 * Saves each reply's length in the machine's own byte order, as floor.c reads it back, and carries
 * one success flag through to the close.
 */
#include "floor.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace ptybench {

bool
writereplies(const std::string &path, const std::vector<std::string> &replies, std::string &error)
{
    std::FILE *f = std::fopen(path.c_str(), "we");
    bool ok = f != nullptr;
    for (const std::string &r : replies) {
        std::uint64_t n = r.size();
        ok = ok && std::fwrite(&n, sizeof n, 1, f) == 1 &&
             std::fwrite(r.data(), 1, r.size(), f) == r.size();
    }
    // Closing flushes the buffered bytes, so a full disk may show only here.
    if (f && std::fclose(f) != 0)
        ok = false;
    if (!ok)
        error = "cannot write " + path + ": " + std::strerror(errno);
    return ok;
}

} // namespace ptybench
