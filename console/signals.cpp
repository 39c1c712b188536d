#include "signals.h"
#include "ttyio.h"

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace {

// What the handlers read. The restore bytes have two slots: a new text is written into the
// one not in use and then made current in one store, so a handler always reads a whole text
// that does not change under it.
struct handlerstate {
    volatile sig_atomic_t armed;
    volatile sig_atomic_t wakefd;
    struct termios out, in;
    std::string restore[2];
    volatile sig_atomic_t current;
    volatile sig_atomic_t stop, resumed, resized;
    int (*volatile task)(bool now);
};

handlerstate hs = {0, -1, {}, {}, {}, 0, 0, 0, 0, nullptr};

// Whether a signal ends the program from outside (a hangup, Ctrl-C, kill), not from a fault of
// its own, after which nothing more of the program may run.
bool
fromoutside(int sig)
{
    for (int fault : {SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE, SIGSEGV, SIGSYS})
        if (sig == fault)
            return false;
    return true;
}

void
wake()
{
    int saved = errno;
    if (hs.wakefd >= 0) {
        char c = 's';
        ssize_t ignored = write(hs.wakefd, &c, 1);
        (void)ignored;
    }
    errno = saved;
}

void
onfatal(int sig)
{
    // The program only waits for a key, in a system call: its own state is whole, and the
    // task (the state file's last write) may run here. Once: a second signal ends at once.
    int (*task)(bool) = hs.task;
    hs.task = nullptr;
    if (task && fromoutside(sig))
        task(true);
    if (hs.armed)
        signalsputback();
    signal(sig, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);
}

void
onstop(int)
{
    hs.stop = 1;
    wake();
}

void
oncontinue(int)
{
    hs.resumed = 1;
    wake();
}

void
onresize(int)
{
    hs.resized = 1;
    wake();
}

// flags: SA_RESTART for the noting handlers, so that a read or a wait of the program's own
// goes on after them; the ending handlers do not return.
void
handle(int sig, void (*f)(int), int flags)
{
    struct sigaction sa = {};
    sa.sa_handler = f;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_ONSTACK | flags;
    sigaction(sig, &sa, nullptr);
}

// Every signal whose default action ends the process.
constexpr int endingsignals[] = {
    SIGHUP,  SIGINT,  SIGQUIT, SIGILL,    SIGTRAP, SIGABRT, SIGBUS,  SIGFPE,  SIGUSR1,
    SIGSEGV, SIGUSR2, SIGPIPE, SIGALRM,   SIGTERM, SIGSTKFLT, SIGXCPU, SIGXFSZ, SIGVTALRM,
    SIGPROF, SIGIO,   SIGPWR,  SIGSYS,
};

void
setupaltstack()
{
    static char stack[64 * 1024];
    stack_t ss = {};
    ss.ss_sp = stack;
    ss.ss_size = sizeof stack;
    sigaltstack(&ss, nullptr);
}

} // namespace

void
signalsinstall(int wakefd)
{
    hs.wakefd = wakefd;
    setupaltstack();
    for (int sig : endingsignals)
        handle(sig, onfatal, 0);
    for (int sig = SIGRTMIN, last = SIGRTMAX; sig <= last; sig++)
        handle(sig, onfatal, 0);
    handle(SIGTSTP, onstop, SA_RESTART);
    handle(SIGCONT, oncontinue, SA_RESTART);
    handle(SIGWINCH, onresize, SA_RESTART);
}

void
signalsarm(bool armed)
{
    hs.armed = armed;
}

void
signalsmodes(const struct termios &out, const struct termios &in)
{
    hs.out = out;
    hs.in = in;
}

void
signalsrestore(const std::string &bytes)
{
    int next = 1 - hs.current;
    hs.restore[next] = bytes;
    hs.current = next;
}

void
signalsputback()
{
    const std::string &r = hs.restore[hs.current];
    writenow(STDOUT_FILENO, r.data(), r.size());
    setmodes(STDOUT_FILENO, TCSANOW, hs.out);
    setmodes(STDIN_FILENO, TCSANOW, hs.in);
}

void
signalswaiting(int (*task)(bool now))
{
    hs.task = task;
}

signalnotes
signalsnoted()
{
    signalnotes n = {hs.stop != 0, hs.resumed != 0, hs.resized != 0};
    hs.stop = 0;
    hs.resumed = 0;
    hs.resized = 0;
    return n;
}

void
signalsstop()
{
    signal(SIGTSTP, SIG_DFL);
    raise(SIGTSTP);
    handle(SIGTSTP, onstop, SA_RESTART);
}
