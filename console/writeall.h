// Writing every byte to a file descriptor, whatever it takes at a time.
#pragma once

#include <cstddef>

// Writes all n bytes, waiting (poll) when the descriptor takes no more for now, as a
// non-blocking terminal may, and going on after a signal; false when it has gone or refuses the
// bytes.
bool writeall(int fd, const char *p, std::size_t n);
