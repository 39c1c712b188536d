// The scratch folder of a fuzz target that writes book files: one per process, on a memory
// file system where there is one. The files go after each input and the folder at the end of
// the run; a folder that a crashed run left behind goes at the start of the next.
#pragma once

#include "check.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace scratch {

namespace fs = std::filesystem;

inline fs::path folder;
inline fs::path home; // libFuzzer keeps its corpus paths relative to it

inline void
removefolder()
{
    std::error_code ec;
    fs::remove_all(folder, ec);
}

// Makes the folder of this process, named prefix.PID, after removing those of dead processes.
inline void
make(const std::string &prefix)
{
    std::error_code ec;
    const fs::path root =
        fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    for (const auto &e : fs::directory_iterator(root, ec)) {
        std::string name = e.path().filename().string();
        if (name.rfind(prefix + ".", 0) != 0)
            continue;
        int pid = std::atoi(name.c_str() + prefix.size() + 1);
        if (pid > 0 && kill(pid, 0) != 0 && errno == ESRCH)
            fs::remove_all(e.path(), ec);
    }
    folder = root / (prefix + "." + std::to_string(getpid()));
    home = fs::current_path(ec);
    if (!fs::create_directory(folder, ec) || ec)
        broken("no scratch folder");
    std::atexit(removefolder);
}

inline void
enter()
{
    if (chdir(folder.c_str()) != 0)
        broken("cannot enter the scratch folder");
}

inline void
leave()
{
    if (chdir(home.c_str()) != 0)
        broken("cannot leave the scratch folder");
}

} // namespace scratch
