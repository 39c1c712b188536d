// The terminal backend: the terminal's modes, its size, the work the signals ask for (a stop,
// a continue, a resize; the handlers are in signals.cpp) and the keys read from standard input
// by our own decoder (so that Esc is quick and unknown sequences are dropped). The bytes that
// show the screen come from the output picture (output.h), sent whole once per update, and an
// update is sent only when no key is waiting.
#include "charset.h"
#include "console.h"
#include "cp437.h"
#include "keys.h"
#include "modes.h"
#include "output.h"
#include "paste.h"
#include "signals.h"
#include "startcheck.h"
#include "state.h"
#include "terminaltexts.h"
#include "terminfo.h"
#include "ttyio.h"
#include "utf8.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <langinfo.h>
#include <string>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr int ctrll = 12;          // Ctrl-L: paint the whole terminal again

struct terminalstate {
    bool started;               // the terminal is in program mode (the handlers: signalsarm)
    bool gone;                  // a write failed: the terminal has gone, nothing more is sent
    struct termios saved;       // the terminal modes found at start
    struct termios program;     // the modes while the program runs
    struct termios savedout;    // the same of the output's terminal, as a rule the input's own
    struct termios programout;
    unsigned char in[256];      // bytes read but not yet decoded
    int inlen;
    int wakefd[2];              // the signal handlers write here (signals.h)
    bool toosmall;              // the terminal is smaller than 80x25
    bool noticeshown;           // the too-small notice is on the terminal
    std::string out;            // the bytes of one update
    int escwait;                // ms to wait for the rest of an escape sequence
    bool pasting;               // between a paste's start and end markers
    pastereader paste;          // the paste being read
    bool nomouse;               // the user wants no mouse reports
    bool corner;                // the screen in the top-left corner of a larger window
    termmodes modes;            // the modes of today this terminal has (modes.h)
    std::string glyph[256];     // each code page 437 byte in the locale's character set
    std::string titlesent;      // the title on the terminal; empty when none was sent
    bool modeson;               // the modes' on bytes are the last of them sent
};

// A paste whose end marker does not come within this many ms of its last byte is taken as
// ended, so that a terminal that loses the marker cannot hold the keys back for ever.
constexpr int pastewait = 1000;

terminalstate tty = {};

[[noreturn]] void lost();

// Sends the bytes of one update. A terminal that has gone ends the program as a hangup does;
// the end itself then sends nothing more.
void
flush()
{
    bool sent = tty.gone || writeall(STDOUT_FILENO, tty.out.data(), tty.out.size());
    tty.out.clear();
    if (!sent) {
        tty.gone = true;
        lost();
    }
}

// Both terminals into the given modes; false when either refuses.
bool
setboth(int when, const struct termios &out, const struct termios &in)
{
    bool a = setmodes(STDOUT_FILENO, when, out);
    bool b = setmodes(STDIN_FILENO, when, in);
    return a && b;
}

void
shownotice()
{
    outputnotice(toosmall, toosmallrows, tty.out);
    flush();
    tty.noticeshown = true;
}

// The window title, when the program's title differs from the one the terminal shows.
void
sendtitle()
{
    if (!tty.modes.title || !con.title[0])
        return;
    std::string t;
    for (const char *p = con.title; *p; p++)
        t += tty.glyph[static_cast<unsigned char>(*p)];
    if (t == tty.titlesent)
        return;
    tty.out += titlebytes(t);
    tty.titlesent = t;
}

void
present()
{
    if (!tty.started || tty.gone)
        return;
    if (tty.toosmall) {
        if (!tty.noticeshown)
            shownotice();
        return;
    }
    outputupdate(con.cells, cursorcol(), cursorrow(), cursorvisible(), tty.out);
    sendtitle();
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
    con.origincol = outputleft();
    con.originrow = outputtop();
    // Built here, where terminfo may be called, so that a signal handler only writes them.
    signalsrestore(tty.modes.off + outputrestore());
}

// The modes of today on, unless they are: the title is saved once for each time it is put back.
void
modeson()
{
    if (tty.modeson)
        return;
    tty.out += tty.modes.on;
    tty.modeson = true;
    tty.titlesent.clear();
    flush();
}

// Running again after a stop, or in a new size: the shell may have put its own modes and text on the terminal.
void
resume()
{
    if (!tty.started)
        return;
    setboth(TCSANOW, tty.programout, tty.program);
    modeson();
    checksize();
}

// Ctrl-Z: the terminal is handed back as at the end, the program stops, and once it is
// continued it takes the terminal again and paints it whole.
void
suspend()
{
    if (tty.started) {
        std::string r = tty.modes.off + outputrestore();
        if (!tty.gone && !writeall(STDOUT_FILENO, r.data(), r.size()))
            tty.gone = true;
        tty.modeson = false;
        setboth(TCSADRAIN, tty.savedout, tty.saved);
    }
    signalsstop();
    signalsnoted(); // the continue that ended the stop is handled here
    resume();
}

void
onwake()
{
    char buf[64];
    while (read(tty.wakefd[0], buf, sizeof buf) > 0) {
    }
    signalnotes n = signalsnoted();
    if (n.stop)
        suspend();
    else if (n.resumed || n.resized)
        resume();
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
// program. Ctrl-L only forgets the terminal's picture: the repaint comes with the next update.
bool
forprogram(int key)
{
    if (key < 0)
        return false;
    if (key == pasteendkey)
        return false; // the end of a paste that began before the program started
    if (key == ctrll) {
        outputforget();
        tty.noticeshown = false;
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

// Reads what the terminal has for us into the key buffer.
void
takeinput()
{
    ssize_t n = read(STDIN_FILENO, tty.in + tty.inlen,
                     sizeof tty.in - static_cast<size_t>(tty.inlen));
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
        return;
    if (n <= 0)
        lost(); // the terminal has gone, or its input has ended
    tty.inlen += static_cast<int>(n);
}

// Waits for input for at most ms milliseconds (-1: no limit; 0: only what is there); false
// when none came in time. Signals noted meanwhile are handled on the way; when they leave
// nothing to read the screen is brought up to date, since no key will do it.
bool
fill(int ms)
{
    for (;;) {
        int before = tty.inlen;
        // Only while the program sits in the wait itself may an ending signal run the key
        // wait's task: then none of its own work is cut in half.
        signalswaiting(idletask);
        ready r = waitinput(STDIN_FILENO, tty.wakefd[0], ms);
        signalswaiting(nullptr);
        if (r == ready::gone)
            lost();
        if (r == ready::timeout)
            return false;
        if (r == ready::wake || r == ready::both) {
            onwake();
            if (r == ready::wake && ms != 0 && tty.inlen == 0)
                present();
        }
        if (r == ready::input || r == ready::both) {
            takeinput();
            if (tty.inlen > before)
                return true;
        }
    }
}

// Waits for input with the key wait's task run as it asks; an ending signal meanwhile runs it
// at once (signals.h). The task may itself read what has come meanwhile (its update looks for
// waiting keys first): that input is there to be taken, and waiting on would leave it unseen.
void
waitkey()
{
    for (;;) {
        int ms = idletask ? idletask(false) : -1;
        if (tty.inlen > 0 || fill(ms))
            return;
    }
}

// Whether a key is waiting: one read but not yet taken, or bytes the terminal has for us.
bool
waiting()
{
    return tty.inlen > 0 || fill(0);
}

// Takes what has come of a paste; true when its end has come (or will not come), its text
// then handed to the console.
bool
takepaste()
{
    bool done = false;
    if (tty.inlen > 0) {
        int used = pastetake(tty.paste, tty.in, tty.inlen, &done);
        tty.inlen -= used;
        memmove(tty.in, tty.in + used, static_cast<size_t>(tty.inlen));
    } else {
        done = !fill(pastewait);
    }
    if (!done)
        return false;
    tty.pasting = false;
    consolepasted(tty.paste.text, tty.paste.len);
    return true;
}

int
readkey()
{
    for (;;) {
        if (tty.pasting) {
            if (takepaste() && !tty.toosmall)
                return extkey(scanpaste);
            continue;
        }
        int key = -1, used = 0;
        if (tty.inlen > 0)
            used = decodekey(tty.in, tty.inlen, false, &key);
        if (used == 0 && tty.inlen > 0 && (tty.inlen == sizeof tty.in || !fill(tty.escwait)))
            used = decodekey(tty.in, tty.inlen, true, &key);
        if (used > 0) {
            tty.inlen -= used;
            memmove(tty.in, tty.in + used, static_cast<size_t>(tty.inlen));
            if (key == pastestartkey) {
                pastebegin(tty.paste);
                tty.pasting = true;
            } else if (forprogram(key)) {
                return key;
            }
            continue;
        }
        // The screen is sent only when no more keys are waiting: a burst of keys (a paste,
        // keys typed ahead) acts key by key on the cells and costs the terminal one update.
        if (tty.inlen == 0 && !fill(0)) {
            present();
            waitkey();
        }
    }
}

// An update asked for between keys (a notice while a file is read): left to the next wait for
// a key when keys are already waiting.
void
presentidle()
{
    if (!waiting())
        present();
}

void
ring()
{
    if (!tty.started || tty.gone)
        return;
    std::string bell = outputbell();
    tty.out += bell;
    flush();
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
    tty.out += tty.modes.off;
    tty.modeson = false;
    flush();
    tty.started = false;
    setboth(TCSADRAIN, tty.savedout, tty.saved);
    signalsarm(false);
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

// Text for the clipboard goes to the terminal at once, in UTF-8 as the clipboard takes it.
bool
copy(const char *text, int len)
{
    if (!tty.started || tty.gone || !tty.modes.clipboard)
        return false;
    std::string utf8;
    for (int i = 0; i < len; i++)
        appendutf8(utf8, cp437glyph(static_cast<unsigned char>(text[i])));
    tty.out += clipboardbytes(utf8);
    flush();
    return true;
}

const backend terminalbackend = {readkey, presentidle, moved, ring, stop, leave, waiting, copy};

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

// The modes the terminal has now, of both ends; false, after a message, when it refuses.
bool
readmodes(const char *name)
{
    if (tcgetattr(STDIN_FILENO, &tty.saved) == 0 && tcgetattr(STDOUT_FILENO, &tty.savedout) == 0)
        return true;
    fprintf(stderr, termnosettings, name, strerror(errno));
    return false;
}

} // namespace

void
consolechoices(bool mouse, bool corner)
{
    tty.nomouse = !mouse;
    tty.corner = corner;
}

bool
consolestart()
{
    const char *name = program_invocation_short_name;
    if (const char *which = redirected()) {
        fprintf(stderr, termnotty, name, which);
        return false;
    }
    const char *charset = localecharset();
    if (!loadterminal(name) || !readmodes(name))
        return false;
    tty.escwait = escapewait();
    keycharset(charset);
    const char *mouse = getenv("VELMARIS_MOUSE");
    bool mouseoff = tty.nomouse || (mouse && strcmp(mouse, "off") == 0);
    tty.modes = modesfor(termfactsnow(), !mouseoff);
    textglyphs(charset, tty.glyph);
    if (pipe(tty.wakefd) != 0)
        return false;
    fcntl(tty.wakefd[0], F_SETFL, O_NONBLOCK);
    fcntl(tty.wakefd[1], F_SETFL, O_NONBLOCK);
    tty.program = programmodes(tty.saved);
    tty.programout = programmodes(tty.savedout);
    outputplace(!tty.corner);
    outputsetup(screenrows, screencols);
    outputcharset(charset);
    checksize();
    // The handlers can put the terminal back before the program's modes are set on it.
    signalsmodes(tty.savedout, tty.saved);
    signalsinstall(tty.wakefd[1]);
    signalsarm(true);
    if (!setboth(TCSADRAIN, tty.programout, tty.program)) {
        int e = errno;
        setboth(TCSANOW, tty.savedout, tty.saved);
        signalsarm(false);
        fprintf(stderr, termnosetup, name, strerror(e));
        return false;
    }
    tty.started = true;
    modeson();
    consolereset();
    setbackend(&terminalbackend);
    atexit(consolestop);
    std::set_terminate([] {
        consolestop();
        abort();
    });
    return true;
}
