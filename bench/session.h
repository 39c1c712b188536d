// One program in a pseudo-terminal: started, fed keys one at a time, its output collected until
// each burst is complete, and ended and reaped.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <sys/types.h>

#include "vt.h"

namespace ptybench {

using clock = std::chrono::steady_clock;

enum class key { down, up, pgdn, pgup };

// How the end of a burst of output is recognised (see session.cpp).
struct completion {
    bool quietonly = false; // recognise the end by silence alone
    int quietms = 30;       // the silence that ends a burst when quietonly (or /proc is missing)
    int settlems = 5;       // the silence still asked for once the program waits for input
    int limitms = 3000;     // a burst that takes longer is cut off and flagged
};

// The output of a start or of one key.
struct response {
    std::string bytes;
    double ms = 0;          // from the start or the key until its last byte arrived
    bool timedout = false;  // the output did not come to an end within the limit
    bool gone = false;      // the program closed the terminal meanwhile
};

struct ending {
    bool exited = false;    // the program ended by itself after the quitting key
    int status = -1;        // wait status from wait4
    long maxrsskb = -1;     // ru_maxrss of the child from wait4
    long hwmkb = -1;        // VmHWM from /proc just before the quitting key, -1 unknown
};

struct launch {
    std::string dir;                                          // working directory
    std::vector<std::string> argv;                            // argv[0] is the path to run
    std::vector<std::pair<std::string, std::string>> setenv;  // variables to set
    std::vector<std::string> unsetenv;                        // variables to remove
    int rows = 25;
    int cols = 80;
};

class session {
public:
    explicit session(completion how) : how_(how) {}
    ~session();
    session(const session &) = delete;
    session &operator=(const session &) = delete;

    // Starts the program; false (and error set) when the pseudo-terminal could not be made.
    bool start(const launch &what, std::string &error);
    // The output of the start, until the first full screen is complete.
    response firstscreen();
    // Sends a key as the terminal would and collects the output it causes.
    response press(key k);
    // Sends bytes as typed (letters, Enter) and collects the output they cause.
    response type(std::string_view bytes);
    // Sends many bytes at once (a paste), reading the program's output meanwhile so that neither
    // side waits on a full terminal, then reads on until done(view) holds or limitms has passed
    // (timedout). ms runs from the first byte written to the read that made done true.
    response pour(std::string_view bytes, const std::function<bool(const vt::terminal &)> &done,
                  int limitms);
    // Sends the quitting key, reads until the program closes the terminal and reaps it (killing
    // it with SIGTERM if it does not end in time).
    ending finish(std::string_view quitkey);

    // True when the end of a burst is recognised by the program waiting for input again.
    bool watchesprocess() const { return useproc_; }
    // The screen as the terminal shows it after the output read so far.
    const vt::terminal &view() const { return view_; }

private:
    response collect(clock::time_point from, long long switchesbefore, bool needbytes);
    void track(const char *p, size_t n);
    void absorb(response &r, const char *p, size_t n);
    bool send(std::string_view bytes);

    completion how_;
    pid_t pid_ = -1;
    int master_ = -1;
    bool useproc_ = false;
    bool appcursor_ = false; // the program asked for application cursor keys (ESC [ ? 1 h)
    std::string tail_;       // the last bytes seen, for sequences split between reads
    vt::terminal view_{25, 80, vt::traits{}};
    clock::time_point started_;
};

const char *keyname(key k);

} // namespace ptybench
