// The terminal backend: shows the in-memory screen through ncursesw and reads the keys from
// standard input with its own decoder, so that Esc is quick and unknown sequences are dropped.
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>

#include "cp437.h"
#include "keys.h"
#include "state.h"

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
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr int escwait = 50; // ms to wait for the rest of an escape sequence
// Yellow on blue, the colours of most cells, is curses' pair 0: curses puts pair 0 back after
// every update, which then costs nothing.
constexpr int commonattr = 0x1E;

struct terminalstate {
    bool started;               // curses is running and the terminal is in program mode
    struct termios saved;       // the terminal modes found at start
    struct termios program;     // the modes while the program runs
    struct termios savedout;    // the same of the output's terminal, where curses sets its
    struct termios programout;  // modes; as a rule the input's own
    unsigned char in[256];      // bytes read but not yet decoded
    int inlen;
    int wakefd[2];              // signal handlers write here: 'w' resize, 'c' continued
    bool colours16;             // 16 foregrounds; otherwise bright ones as bold
    bool toosmall;              // the terminal is smaller than 80x25
    int shownshape;             // cursor visibility last sent, -1 unknown
    char restore[128];          // bytes that reset attributes, cursor and its place
    int restorelen;
};

terminalstate tty = {};

// The curses colour of a PC colour.
constexpr short cursescolour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN, COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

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
appendrestore(const char *s)
{
    if (!s || s == reinterpret_cast<const char *>(-1))
        return;
    size_t n = strlen(s);
    if (tty.restorelen + n >= sizeof tty.restore)
        return;
    memcpy(tty.restore + tty.restorelen, s, n);
    tty.restorelen += static_cast<int>(n);
}

// The bytes that undo the program's terminal state, built while it is safe to call terminfo,
// so that a signal handler only has to write them.
void
buildrestore()
{
    tty.restorelen = 0;
    appendrestore(tigetstr("sgr0"));
    appendrestore(tigetstr("cnorm"));
    const char *cup = tigetstr("cup");
    if (cup && cup != reinterpret_cast<const char *>(-1))
        appendrestore(tiparm(cup, screenrows - 1, 0));
    appendrestore("\r");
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

void
installhandlers()
{
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        handle(sig, onfatal);
    handle(SIGTSTP, onstop);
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
setupcolours()
{
    if (!has_colors())
        return;
    start_color();
    tty.colours16 = COLORS >= 16 && COLOR_PAIRS > 128;
    if (tty.colours16) {
        assume_default_colors(cursescolour[commonattr & 7] + 8, cursescolour[commonattr >> 4]);
        for (int bg = 0; bg < 8; bg++)
            for (int fg = 0; fg < 16; fg++)
                init_pair(static_cast<short>(1 + bg * 16 + fg),
                          static_cast<short>(cursescolour[fg & 7] + (fg & 8)), cursescolour[bg]);
        return;
    }
    assume_default_colors(COLOR_BLACK, COLOR_BLACK);
    for (int bg = 0; bg < 8; bg++)
        for (int fg = 0; fg < 8; fg++)
            if (bg * 8 + fg > 0 && bg * 8 + fg < COLOR_PAIRS)
                init_pair(static_cast<short>(bg * 8 + fg), cursescolour[fg], cursescolour[bg]);
}

// A cell's glyph with the curses pair of a colour byte.
void
cellchar(unsigned char ch, int attr, cchar_t *out)
{
    int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
    attr_t attrs = A_NORMAL;
    short pair = 0;
    if (!has_colors())
        attrs = bg != 0 ? A_REVERSE : A_NORMAL;
    else if (tty.colours16)
        pair = attr == commonattr ? 0 : static_cast<short>(1 + bg * 16 + fg);
    else {
        pair = static_cast<short>(bg * 8 + (fg & 7));
        if (fg & 8)
            attrs |= A_BOLD;
    }
    wchar_t text[2] = {static_cast<wchar_t>(cp437glyph(ch)), 0};
    setcchar(out, text, attrs, pair, nullptr);
}

bool
blank(unsigned char ch)
{
    return ch == ' ' || ch == 0x00 || ch == 0xFF;
}

// The colours a row is sent with. A blank shows no foreground, so it takes the foreground of
// the cell before it (leading blanks that of the first glyph): the terminal then needs fewer
// colour changes, and a row looks the same.
void
sentattrs(const cell *row, int *attrs)
{
    int fg = commonattr & 0x0F;
    for (int c = 0; c < screencols; c++)
        if (!blank(row[c].ch)) {
            fg = row[c].attr & 0x0F;
            break;
        }
    for (int c = 0; c < screencols; c++) {
        if (!blank(row[c].ch))
            fg = row[c].attr & 0x0F;
        attrs[c] = (row[c].attr & 0x70) | fg;
    }
}

void
shownotice()
{
    erase();
    mvaddstr(0, 0, "Venster te klein:");
    mvaddstr(1, 0, "maak het minstens 80 x 25 groot.");
    curs_set(0);
    tty.shownshape = -1;
    refresh();
}

void
present()
{
    if (!tty.started)
        return;
    if (tty.toosmall) {
        shownotice();
        return;
    }
    cchar_t cc;
    int attrs[screencols];
    for (int r = 0; r < screenrows; r++) {
        sentattrs(con.cells[r], attrs);
        for (int c = 0; c < screencols; c++) {
            cellchar(con.cells[r][c].ch, attrs[c], &cc);
            mvadd_wch(r, c, &cc);
        }
    }
    int visible = cursorvisible() ? 1 : 0;
    if (visible != tty.shownshape) {
        curs_set(visible);
        tty.shownshape = visible;
    }
    move(cursorrow() - 1, cursorcol() - 1);
    refresh();
}

void
checksize()
{
    struct winsize ws = {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
        resizeterm(ws.ws_row, ws.ws_col);
    tty.toosmall = LINES < screenrows || COLS < screencols;
    clearok(curscr, TRUE);
}

void
onwake()
{
    char buf[64];
    ssize_t n = read(tty.wakefd[0], buf, sizeof buf);
    for (ssize_t i = 0; i < n; i++) {
        if (buf[i] == 'c') {
            // The stop showed the cursor behind curses' back: tell curses, so the next
            // present hides it again if the program has it hidden.
            curs_set(1);
            tty.shownshape = 1;
        }
        if (buf[i] == 'w' || buf[i] == 'c')
            checksize();
    }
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
        if (used == 0 && tty.inlen > 0 && (tty.inlen == sizeof tty.in || !fill(escwait)))
            used = decodekey(tty.in, tty.inlen, true, &key);
        if (used > 0) {
            tty.inlen -= used;
            memmove(tty.in, tty.in + used, static_cast<size_t>(tty.inlen));
            if (key >= 0 && !tty.toosmall)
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
    if (tty.started)
        beep();
}

void
stop()
{
    if (!tty.started)
        return;
    present();
    // endwin would blank the bottom row and move the cursor; its output goes nowhere and the
    // terminal is put back by hand instead.
    fflush(stdout);
    int keep = dup(STDOUT_FILENO);
    int null = open("/dev/null", O_WRONLY);
    if (keep >= 0 && null >= 0)
        dup2(null, STDOUT_FILENO);
    endwin();
    fflush(stdout);
    if (keep >= 0 && null >= 0)
        dup2(keep, STDOUT_FILENO);
    if (null >= 0)
        close(null);
    if (keep >= 0)
        close(keep);
    tty.started = false;
    char tail[64];
    int n = snprintf(tail, sizeof tail, "\033[0m\033[%d;%dH\033[?25%c", cursorrow(), cursorcol(),
                     cursorvisible() ? 'h' : 'l');
    writeall(STDOUT_FILENO, tail, static_cast<size_t>(n));
    setmodes(TCSADRAIN, tty.savedout, tty.saved);
}

[[noreturn]] void
leave(int status, const char *text)
{
    stop();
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

const backend terminalbackend = {readkey, present, ring, stop, leave};

void
chooseutf8()
{
    setlocale(LC_ALL, "");
    if (strcmp(nl_langinfo(CODESET), "UTF-8") != 0)
        setlocale(LC_CTYPE, "C.UTF-8");
}

// Leaves the alternate screen that curses entered, so the last screen stays after the end.
void
stayonnormalscreen()
{
    refresh();
    const char *rmcup = tigetstr("rmcup");
    if (rmcup && rmcup != reinterpret_cast<const char *>(-1)) {
        putp(rmcup);
        fflush(stdout);
    }
    clearok(curscr, TRUE);
}

} // namespace

bool
consolestart()
{
    const char *name = program_invocation_short_name;
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        fprintf(stderr, "%s: dit programma moet in een terminal draaien "
                        "(invoer en uitvoer zijn omgeleid)\n", name);
        return false;
    }
    chooseutf8();
    tcgetattr(STDIN_FILENO, &tty.saved);
    tcgetattr(STDOUT_FILENO, &tty.savedout);
    if (pipe(tty.wakefd) != 0)
        return false;
    fcntl(tty.wakefd[0], F_SETFL, O_NONBLOCK);
    fcntl(tty.wakefd[1], F_SETFL, O_NONBLOCK);
    if (!newterm(nullptr, stdout, stdin)) {
        fprintf(stderr, "%s: dit soort terminal is onbekend (TERM)\n", name);
        return false;
    }
    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    setupcolours();
    tcgetattr(STDIN_FILENO, &tty.program);
    tcgetattr(STDOUT_FILENO, &tty.programout);
    buildrestore();
    tty.shownshape = -1;
    tty.started = true;
    setupaltstack();
    installhandlers();
    stayonnormalscreen();
    checksize();
    consolereset();
    setbackend(&terminalbackend);
    atexit(consolestop);
    std::set_terminate([] {
        consolestop();
        abort();
    });
    return true;
}
