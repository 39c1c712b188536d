// The replies of the pseudo-terminal's floor (floor.c): the bytes the Bible reader sent for its
// first screen and for each key, which the floor sends in its place, computing nothing.
#pragma once

#include <string>
#include <vector>

namespace ptybench {

// Writes the replies (the first screen first, then one per key in the order the keys come) to
// path for the floor, each as its length in 8 bytes and then its bytes; false (and error set)
// when it cannot.
bool writereplies(const std::string &path, const std::vector<std::string> &replies,
                  std::string &error);

} // namespace ptybench
