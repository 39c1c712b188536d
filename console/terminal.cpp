// The terminal backend: the terminal's modes, its size, the signals that concern it and the keys
// read from standard input by our own decoder (so that Esc is quick and unknown sequences are
// dropped). The bytes that show the screen come from the output picture (output.h), one write
// per update.
#include "console.h"
#include "keys.h"
#include "output.h"
#include "state.h"
#include "terminfo.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <initializer_list>
#include <langinfo.h>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr int defaultescwait = 50; // ms to wait for the rest of an escape sequence
constexpr int ctrll = 12;          // Ctrl-L: paint the whole terminal again

struct terminalstate {
    bool started;               // the terminal is in program mode
    struct termios saved;       // the terminal modes found at start
    struct termios program;     // the modes while the program runs
    struct termios savedout;    // the same of the output's terminal, as a rule the input's own
    struct termios programout;
    unsigned char in[256];      // bytes read but not yet decoded
    int inlen;
    int wakefd[2];              // signal handlers write here: 'w' resize, 'c' continued
    bool toosmall;              // the terminal is smaller than 80x25
    bool noticeshown;           // the too-small notice is on the terminal
    char restore[128];          // bytes that reset attributes, region, cursor and its place
    int restorelen;
    std::string out;            // the bytes of one update
    int escwait;                // ms to wait for the rest of an escape sequence
};

terminalstate tty = {};

void
writeall(int fd, const char *p, size_t n)
{
    while (n > 0) {
        ssize_t w = write(fd, p, n);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return;
        p += w;
        n -= static_cast<size_t>(w);
    }
}

void
flush()
{
    writeall(STDOUT_FILENO, tty.out.data(), tty.out.size());
    tty.out.clear();
}

// The bytes that undo the program's terminal state, built while it is safe to call terminfo,
// so that a signal handler only has to write them.
void
buildrestore()
{
    std::string r = outputrestore();
    tty.restorelen = static_cast<int>(std::min(r.size(), sizeof tty.restore));
    memcpy(tty.restore, r.data(), static_cast<size_t>(tty.restorelen));
}

void
wake(char c)
{
    int saved = errno;
    if (tty.wakefd[1] > 0) {
        ssize_t ignored = write(tty.wakefd[1], &c, 1);
        (void)ignored;
    }
    errno = saved;
}

// Puts the output's and the input's terminal into the given modes (async-signal-safe).
void
setmodes(int when, const struct termios &out, const struct termios &in)
{
    tcsetattr(STDOUT_FILENO, when, &out);
    tcsetattr(STDIN_FILENO, when, &in);
}

void
onfatal(int sig)
{
    if (tty.started) {
        writeall(STDOUT_FILENO, tty.restore, static_cast<size_t>(tty.restorelen));
        setmodes(TCSANOW, tty.savedout, tty.saved);
    }
    signal(sig, SIG_DFL);
    raise(sig);
}

void installhandlers();

void
onstop(int)
{
    writeall(STDOUT_FILENO, tty.restore, static_cast<size_t>(tty.restorelen));
    setmodes(TCSANOW, tty.savedout, tty.saved);
    signal(SIGTSTP, SIG_DFL);
    // The handler runs with SIGTSTP blocked: unblock it, or the stop would only come after
    // the handler had put itself back, and it would catch its own signal again and again.
    sigset_t tstp;
    sigemptyset(&tstp);
    sigaddset(&tstp, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
    raise(SIGTSTP);
    // Running again: back into program mode, and the screen is painted anew.
    setmodes(TCSANOW, tty.programout, tty.program);
    installhandlers();
    wake('c');
}

void
onresize(int)
{
    wake('w');
}

void
handle(int sig, void (*f)(int))
{
    struct sigaction sa = {};
    sa.sa_handler = f;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_ONSTACK;
    sigaction(sig, &sa, nullptr);
}

// A continue after any stop, also one the program could not catch (SIGSTOP): the shell may
// have put its own modes on the terminal meanwhile.
void
oncontinue(int)
{
    if (tty.started)
        setmodes(TCSANOW, tty.programout, tty.program);
    wake('c');
}

// Every signal whose default action ends the process: the terminal is put back first.
constexpr int endingsignals[] = {
    SIGHUP,  SIGINT,  SIGQUIT, SIGILL,    SIGTRAP, SIGABRT, SIGBUS,  SIGFPE,  SIGUSR1,
    SIGSEGV, SIGUSR2, SIGPIPE, SIGALRM,   SIGTERM, SIGSTKFLT, SIGXCPU, SIGXFSZ, SIGVTALRM,
    SIGPROF, SIGIO,   SIGPWR,  SIGSYS,
};

void
installhandlers()
{
    for (int sig : endingsignals)
        handle(sig, onfatal);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; sig++)
        handle(sig, onfatal);
    handle(SIGTSTP, onstop);
    handle(SIGCONT, oncontinue);
    handle(SIGWINCH, onresize);
}

void
setupaltstack()
{
    static char stack[64 * 1024];
    stack_t ss = {};
    ss.ss_sp = stack;
    ss.ss_size = sizeof stack;
    sigaltstack(&ss, nullptr);
}

void
shownotice()
{
    static const char *const lines[] = {"Venster te klein:", "maak het minstens 80 x 25 groot,",
                                        "of druk op E om te stoppen."};
    outputnotice(lines, static_cast<int>(std::size(lines)), tty.out);
    flush();
    tty.noticeshown = true;
}

void
present()
{
    if (!tty.started)
        return;
    if (tty.toosmall) {
        if (!tty.noticeshown)
            shownotice();
        return;
    }
    outputupdate(con.cells, cursorcol(), cursorrow(), cursorvisible(), tty.out);
    flush();
}

void
moved(int left, int top, int right, int bottom, int by)
{
    outputmoved(left, top, right, bottom, by);
}

// Reads the terminal's size; any change, and a continue after a stop, repaints everything.
void
checksize()
{
    struct winsize ws = {};
    int rows = screenrows, cols = screencols;
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
        rows = ws.ws_row;
        cols = ws.ws_col;
    }
    tty.toosmall = rows < screenrows || cols < screencols;
    tty.noticeshown = false;
    outputresize(rows, cols);
    buildrestore();
}

void
onwake()
{
    char buf[64];
    ssize_t n = read(tty.wakefd[0], buf, sizeof buf);
    for (ssize_t i = 0; i < n; i++)
        if (buf[i] == 'w' || buf[i] == 'c')
            checksize();
}

// An exit key while the program cannot be shown: the program ends as it would by itself,
// with the whole screen as window and the cursor shown at column 1 of row 25.
[[noreturn]] void
endfromnotice()
{
    window(1, 1, screencols, screenrows);
    gotoxy(1, screenrows);
    _setcursortype(2);
    consoleexit(0, nullptr);
}

// What the console does with a key before the program sees it: false when it is not for the
// program.
bool
forprogram(int key)
{
    if (key < 0)
        return false;
    if (key == ctrll) {
        outputforget();
        tty.noticeshown = false;
        present();
        return false;
    }
    if (!tty.toosmall)
        return true;
    if (key < 256 && con.exitkeys && key != 0 && strchr(con.exitkeys, key))
        endfromnotice();
    return false;
}

// The input has ended, or the terminal has gone: the cursor is shown again for the output
// terminal that may still be there.
[[noreturn]] void
lost()
{
    _setcursortype(2);
    consoleexit(1, nullptr);
}

// Waits for input for at most ms milliseconds (-1: no limit); false when none came in time.
bool
fill(int ms)
{
    for (;;) {
        struct pollfd p[2] = {{STDIN_FILENO, POLLIN, 0}, {tty.wakefd[0], POLLIN, 0}};
        int r = poll(p, 2, ms);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return false;
        if (p[1].revents & POLLIN) {
            onwake();
            present();
        }
        if (p[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            ssize_t n = read(STDIN_FILENO, tty.in + tty.inlen,
                             sizeof tty.in - static_cast<size_t>(tty.inlen));
            if (n < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            if (n <= 0)
                lost(); // the terminal has gone, or its input has ended
            tty.inlen += static_cast<int>(n);
            return true;
        }
    }
}

int
readkey()
{
    for (;;) {
        int key = -1, used = 0;
        if (tty.inlen > 0)
            used = decodekey(tty.in, tty.inlen, false, &key);
        if (used == 0 && tty.inlen > 0 && (tty.inlen == sizeof tty.in || !fill(tty.escwait)))
            used = decodekey(tty.in, tty.inlen, true, &key);
        if (used > 0) {
            tty.inlen -= used;
            memmove(tty.in, tty.in + used, static_cast<size_t>(tty.inlen));
            if (forprogram(key))
                return key;
            continue;
        }
        if (tty.inlen == 0) {
            present();
            fill(-1);
        }
    }
}

void
ring()
{
    if (!tty.started)
        return;
    std::string bell = outputbell();
    writeall(STDOUT_FILENO, bell.data(), bell.size());
}

// Puts the terminal back; with lineend the shell's prompt comes on a row of its own, which
// a message's own line ends do otherwise.
void
finish(bool lineend)
{
    if (!tty.started)
        return;
    present();
    outputfinish(cursorcol(), cursorrow(), cursorvisible(), lineend, tty.out);
    flush();
    tty.started = false;
    setmodes(TCSADRAIN, tty.savedout, tty.saved);
}

void
stop()
{
    finish(true);
}

[[noreturn]] void
leave(int status, const char *text)
{
    finish(text == nullptr);
    if (text) {
        for (const char *p = text; *p; p++) {
            if (*p == '\n')
                fputc('\r', stdout);
            fputc(*p, stdout);
        }
        fflush(stdout);
    }
    exit(status);
}

const backend terminalbackend = {readkey, present, moved, ring, stop, leave};

// The locale's character set, in which the glyphs are sent. Only the character set matters
// here: the other categories would cost a file each.
const char *
localecharset()
{
    setlocale(LC_CTYPE, "");
    return nl_langinfo(CODESET);
}

// The wait for the rest of an escape sequence: ESCDELAY in ms as curses takes it, if set.
int
escapewait()
{
    const char *s = getenv("ESCDELAY");
    if (!s || !*s)
        return defaultescwait;
    char *end = nullptr;
    long ms = strtol(s, &end, 10);
    if (*end)
        return defaultescwait;
    return static_cast<int>(std::clamp(ms, 5L, 1000L));
}

// Whether there is memory left at all: a failed terminfo load says little about why.
bool
outofmemory()
{
    void *p = malloc(1 << 20);
    free(p);
    return p == nullptr;
}

// Loads the terminal's description; false, after a message, when it is missing or the
// terminal cannot place the cursor and clear the screen, as a full screen needs.
bool
loadterminal(const char *name)
{
    const char *term = getenv("TERM");
    int found = terminfoload(nullptr, STDOUT_FILENO);
    if (found != 1 && outofmemory()) {
        fprintf(stderr, "%s: niet genoeg geheugen\n", name);
        return false;
    }
    if (found != 1) {
        fprintf(stderr, "%s: dit soort terminal is onbekend (TERM=%s)\n", name,
                term && *term ? term : "leeg");
        return false;
    }
    if (terminfostring("cup").empty() || terminfostring("clear").empty()) {
        fprintf(stderr,
                "%s: deze terminal (TERM=%s) kan de cursor niet plaatsen of het scherm niet "
                "wissen; kies een volwaardige terminal\n",
                name, term ? term : "");
        return false;
    }
    return true;
}

// The program's modes: keys one at a time without echo, Enter as CR, Ctrl-C and Ctrl-Z as
// signals, Ctrl-S and Ctrl-Q as keys (no flow control); output unprocessed, so a line feed
// only moves down.
struct termios
programmodes(struct termios t)
{
    t.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    t.c_iflag &= static_cast<tcflag_t>(~(ICRNL | INLCR | IGNCR | IXON | IXOFF));
    t.c_oflag &= static_cast<tcflag_t>(~OPOST);
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    return t;
}

} // namespace

// Bytes read but not yet decoded, or bytes the terminal has sent that are not read yet.
bool
backendkeywaiting()
{
    struct pollfd p = {STDIN_FILENO, POLLIN, 0};
    return tty.inlen > 0 || (tty.started && poll(&p, 1, 0) > 0 && (p.revents & POLLIN));
}

bool
consolestart()
{
    const char *name = program_invocation_short_name;
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        fprintf(stderr, "%s: dit programma moet in een terminal draaien "
                        "(invoer en uitvoer zijn omgeleid)\n", name);
        return false;
    }
    const char *charset = localecharset();
    if (!loadterminal(name))
        return false;
    tty.escwait = escapewait();
    keycharset(charset);
    tcgetattr(STDIN_FILENO, &tty.saved);
    tcgetattr(STDOUT_FILENO, &tty.savedout);
    if (pipe(tty.wakefd) != 0)
        return false;
    fcntl(tty.wakefd[0], F_SETFL, O_NONBLOCK);
    fcntl(tty.wakefd[1], F_SETFL, O_NONBLOCK);
    tty.program = programmodes(tty.saved);
    tty.programout = programmodes(tty.savedout);
    outputsetup(screenrows, screencols);
    outputcharset(charset);
    checksize();
    setmodes(TCSADRAIN, tty.programout, tty.program);
    tty.started = true;
    setupaltstack();
    installhandlers();
    consolereset();
    setbackend(&terminalbackend);
    atexit(consolestop);
    std::set_terminate([] {
        consolestop();
        abort();
    });
    return true;
}
