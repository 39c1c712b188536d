// The pseudo-terminal's own floor: a program that computes nothing and answers each key with the
// bytes the Bible reader sent for it, so that its times are what the terminal alone costs.
#pragma once

#include <string>
#include <vector>

namespace ptybench {

// Writes the replies (the first screen first, then one per key in the order the keys come) to
// path for floormain; false (and error set) when it cannot.
bool writereplies(const std::string &path, const std::vector<std::string> &replies,
                  std::string &error);
// Runs as the floor on the terminal of standard input and output: puts it in raw mode, writes the
// first reply, then the next one for each read of key bytes, until a read holds a q or the
// terminal closes. The replies after the first are read while the first screen is shown.
int floormain(const char *path);

} // namespace ptybench
