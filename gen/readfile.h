// Reading a whole file into a string, for the tools.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

// The file's bytes in out; false when it cannot be read.
inline bool
readfile(const std::string &path, std::string &out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}
