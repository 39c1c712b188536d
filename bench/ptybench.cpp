// ptybench: measures the Bible reader in an 80x25 pseudo-terminal against less on the same text,
// on each of the common terminal types (TERM), and checks the targets.
//
// For each terminal type and program: the start-up (bytes and time until the first full screen, the median of a
// few starts), then in one run from the top N presses each of Down, Up, PgDn and PgUp, in that
// order, each press's output read to its end before the next key (see session.cpp for how the
// end is recognised), and the peak memory (ru_maxrss from wait4). The Bible reader runs as
// `bible L` in a temporary copy of the built books; less shows the same book as UTF-8 text with
// LF line ends. Both see the same 24 lines of text: the reader below its key line, less above
// its prompt. The tests' terminal emulator tells which presses left the text as it was:
// PgDn and PgUp reach the end of the book long before their 200th press.
//
// A note on ru_maxrss: Linux carries into it what the child had resident before exec, which
// here is the little of ptybench that fork copied (about 1.4 MB: a static program that only
// draws a screen comes out at that). Both programs measured lie above that floor. VmHWM, read
// from /proc just before the quitting key, is the program's own peak after exec and is shown
// beside it as a check; the kernel's counts are approximate, so the two differ by up to about
// 150 KB.
//
// Times vary with the load of the machine, so they are taken in interleaved rounds (bible, less
// and the floor, then again) and the medians of the rounds are compared. The floor is a static C
// program of a few lines, built with the bench, that answers each key with the bytes bible sent
// for it and computes nothing (floor.c): what remains above it is the program's own work, start-up
// included. A time is a missed target only when it is clearly worse than both less and the
// floor; bytes and memory are exact.
#include "floor.h"
#include "session.h"
#include "workdir.h"
#include "terminfo.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

using namespace ptybench;

namespace {

constexpr std::array<key, 4> keyorder = {key::down, key::up, key::pgdn, key::pgup};

constexpr double startlimitms = 20.0;
// The shared C++ runtime's pages (about 1.1 MB, shared with every C++ program on the system)
// count in the peak; a build that carries the runtime inside (STATIC_CXX_RUNTIME) has none.
#ifdef STATIC_CXX_RUNTIME
constexpr long memorylimitkb = 3072;
#else
constexpr long memorylimitkb = 4096;
#endif
// A time misses its target only above both of these.
constexpr double timeoverless = 1.15;
constexpr double timeoverfloor = 1.3;

struct options {
    std::string bible;
    std::string books;
    std::vector<std::string> terms; // empty: the five common terminal types
    std::string less; // empty: look on PATH
    bool noless = false;
    int presses = 200;
    int starts = 5;
    int rounds = 3;
    completion how;
    std::string trace;
};

// A program to measure and where its text is on the screen.
struct subject {
    const char *who;
    launch what;
    const char *quitkey;
    int textfirst, textlast; // the rows (1-based) that show the text
};

struct keyfigures {
    int presses = 0;
    double bytes = 0; // sum
    size_t maxbytes = 0;
    double ms = 0;    // sum
    std::vector<double> times; // of every press, ms
    int still = 0;    // presses that left the text as it was (at an end of the book)
    double movingbytes = 0;
};

struct figures {
    bool ok = false;
    std::string error;
    std::vector<double> startms;
    std::vector<size_t> startbytes;
    bool startfull = true; // the last text row was filled when the first screen was complete
    std::array<keyfigures, 4> keys;
    ending end;
    bool watched = false;
    int timeouts = 0;
    std::vector<std::string> replies; // of the measured run: its first screen, then each key's
};

[[noreturn]] void
usage(const char *why)
{
    if (why)
        std::fprintf(stderr, "ptybench: %s\n", why);
    std::fprintf(stderr,
                 "usage: ptybench --bible PATH --books DIR [--term NAME]... [--presses N]\n"
                 "                [--starts N] [--rounds N] [--less PATH | --no-less]\n"
                 "                [--quiet MS]"
                 " [--settle MS] [--trace FILE]\n"
                 "  --bible PATH   the built Bible reader\n"
                 "  --books DIR    the folder of the built book files (copied to a temporary one)\n"
                 "  --term NAME    TERM for both programs, once for each terminal type to measure\n"
                 "                 (default: xterm-256color, tmux-256color, screen-256color,\n"
                 "                 linux and xterm)\n"
                 "  --presses N    presses of each key (default 200)\n"
                 "  --starts N     starts timed for the start-up median (default 5)\n"
                 "  --rounds N     interleaved rounds of bible, less and the floor whose\n"
                 "                 median times are compared (default 3)\n"
                 "  --less PATH    the less to compare with (default: less on PATH)\n"
                 "  --no-less      measure the Bible reader alone\n"
                 "  --quiet MS     end each burst of output by MS ms of silence alone\n"
                 "  --settle MS    silence asked for once a program waits for input (default 5)\n"
                 "  --trace FILE   write every burst of output, escaped, and the screens to FILE\n");
    std::exit(2);
}

int
number(const char *text, int low, int high, const char *what)
{
    char *end = nullptr;
    long n = std::strtol(text, &end, 10);
    if (!*text || *end || n < low || n > high)
        usage((std::string("bad number for ") + what).c_str());
    return static_cast<int>(n);
}

options
parse(int argc, char **argv)
{
    options o;
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        auto value = [&]() -> const char * {
            if (i + 1 >= argc)
                usage((a + " needs a value").c_str());
            return argv[++i];
        };
        if (a == "--bible")
            o.bible = value();
        else if (a == "--books")
            o.books = value();
        else if (a == "--term")
            o.terms.push_back(value());
        else if (a == "--presses")
            o.presses = number(value(), 1, 100000, "--presses");
        else if (a == "--starts")
            o.starts = number(value(), 1, 1000, "--starts");
        else if (a == "--rounds")
            o.rounds = number(value(), 1, 100, "--rounds");
        else if (a == "--less")
            o.less = value();
        else if (a == "--no-less")
            o.noless = true;
        else if (a == "--quiet") {
            o.how.quietonly = true;
            o.how.quietms = number(value(), 1, 10000, "--quiet");
        } else if (a == "--settle")
            o.how.settlems = number(value(), 0, 10000, "--settle");
        else if (a == "--trace")
            o.trace = value();
        else if (a == "--help" || a == "-h")
            usage(nullptr);
        else
            usage(("unknown argument " + a).c_str());
    }
    if (o.bible.empty() || o.books.empty())
        usage("--bible and --books are needed");
    if (o.terms.empty())
        o.terms = {"xterm-256color", "tmux-256color", "screen-256color", "linux", "xterm"};
    // The programs start in the working folder, so relative paths are made absolute here.
    o.bible = std::filesystem::absolute(o.bible).string();
    o.books = std::filesystem::absolute(o.books).string();
    if (!o.less.empty()) {
        o.less = std::filesystem::absolute(o.less).string();
        if (access(o.less.c_str(), X_OK) != 0)
            usage(("cannot run " + o.less).c_str());
    }
    return o;
}

std::string
onpath(const char *name)
{
    const char *path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t from = 0;
    for (;;) {
        size_t to = dirs.find(':', from);
        std::string dir = dirs.substr(from, to == std::string::npos ? std::string::npos : to - from);
        std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        if (to == std::string::npos)
            return "";
        from = to + 1;
    }
}

void
writetrace(std::FILE *trace, const char *who, const char *what, int n, const response &r)
{
    if (!trace)
        return;
    std::fprintf(trace, "%s %s %d: %zu bytes, %.3f ms%s%s\n", who, what, n, r.bytes.size(), r.ms,
                 r.timedout ? ", cut off" : "", r.gone ? ", terminal closed" : "");
    for (unsigned char c : r.bytes) {
        if (c == 0x1b)
            std::fputs("\\e", trace);
        else if (c == '\\')
            std::fputs("\\\\", trace);
        else if (c >= 0x20 && c != 0x7f)
            std::fputc(c, trace);
        else
            std::fprintf(trace, "\\x%02x", c);
    }
    std::fputc('\n', trace);
}

void
tracescreen(std::FILE *trace, const char *who, const char *when, const vt::terminal &s)
{
    if (!trace)
        return;
    std::fprintf(trace, "%s screen %s:\n", who, when);
    for (int r = 0; r < s.rows(); r++)
        std::fprintf(trace, "|%s\n", s.text(r).c_str());
}

// The figures of one round of a program; with keep, also the bytes of each reply.
figures
measure(const subject &p, const options &o, std::FILE *trace, bool keep)
{
    figures f;
    for (int run = 1; run <= o.starts; run++) {
        session s(o.how);
        if (!s.start(p.what, f.error))
            return f;
        f.watched = s.watchesprocess();
        response first = s.firstscreen();
        writetrace(trace, p.who, "start", run, first);
        if (first.gone) {
            f.error = "the program closed the terminal while starting: " + first.bytes;
            return f;
        }
        f.timeouts += first.timedout;
        f.startms.push_back(first.ms);
        f.startbytes.push_back(first.bytes.size());
        f.startfull = f.startfull && !s.view().text(p.textlast - 1).empty();
        if (keep && run == o.starts)
            f.replies.push_back(first.bytes);
        if (run < o.starts) {
            if (!s.finish(p.quitkey).exited) {
                f.error = "the program did not end on its quitting key";
                return f;
            }
            continue;
        }
        tracescreen(trace, p.who, "after the start", s.view());
        for (size_t k = 0; k < keyorder.size(); k++) {
            keyfigures &kf = f.keys[k];
            for (int i = 1; i <= o.presses; i++) {
                std::string before = s.view().text(p.textfirst - 1, p.textlast - 1);
                response r = s.press(keyorder[k]);
                writetrace(trace, p.who, keyname(keyorder[k]), i, r);
                if (r.gone) {
                    f.error = std::string("the program closed the terminal after ") +
                              keyname(keyorder[k]) + " " + std::to_string(i);
                    return f;
                }
                f.timeouts += r.timedout;
                kf.presses++;
                kf.bytes += static_cast<double>(r.bytes.size());
                kf.maxbytes = std::max(kf.maxbytes, r.bytes.size());
                kf.ms += r.ms;
                kf.times.push_back(r.ms);
                if (s.view().text(p.textfirst - 1, p.textlast - 1) == before)
                    kf.still++;
                else
                    kf.movingbytes += static_cast<double>(r.bytes.size());
                if (keep)
                    f.replies.push_back(std::move(r.bytes));
            }
            tracescreen(trace, p.who, (std::string("after ") + keyname(keyorder[k])).c_str(),
                        s.view());
        }
        f.end = s.finish(p.quitkey);
        if (!f.end.exited) {
            f.error = "the program did not end on its quitting key";
            return f;
        }
    }
    f.ok = true;
    return f;
}

double
median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string
format(const char *fmt, double value)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, value);
    return buf;
}

// A program's figures over the rounds: the bytes of the first round (they do not vary), the
// median time per press and the start-up of each round, the highest peak of memory.
struct rounds {
    figures f;
    std::vector<double> pressms, startms;
    int measured = 0;

    void add(figures round);
};

// The figures of the programs on one terminal type.
struct terminalrun {
    std::string term;
    bool bce = false;
    rounds bible, less, floor;
    bool withless = false;
};

// Bytes per press of key k: for the page keys only the presses that moved the text.
double
perpress(const figures &f, size_t k)
{
    const keyfigures &kf = f.keys[k];
    if (keyorder[k] == key::down || keyorder[k] == key::up)
        return kf.presses ? kf.bytes / kf.presses : 0;
    int moved = kf.presses - kf.still;
    return moved ? kf.movingbytes / moved : 0;
}

double
mediantime(const figures &f)
{
    std::vector<double> all;
    for (const keyfigures &kf : f.keys)
        all.insert(all.end(), kf.times.begin(), kf.times.end());
    return median(all);
}

void
rounds::add(figures round)
{
    pressms.push_back(mediantime(round));
    startms.push_back(median(round.startms));
    if (measured++ == 0) {
        f = std::move(round);
        return;
    }
    f.timeouts += round.timeouts;
    f.startfull = f.startfull && round.startfull;
    f.end.maxrsskb = std::max(f.end.maxrsskb, round.end.maxrsskb);
    f.end.hwmkb = std::max(f.end.hwmkb, round.end.hwmkb);
}

std::string
pair(double mine, double theirs, const char *fmt, bool withless)
{
    return withless ? format(fmt, mine) + "/" + format(fmt, theirs) : format(fmt, mine);
}

// One target for bytes or memory: the figure of bible at most limit times that of less.
struct target {
    std::string what;
    double mine, theirs, limit;
};

// A time of bible beside those of less (when measured) and of the floor: missed only when it
// is clearly worse than both.
bool
timetarget(const terminalrun &r, const char *what, double mine, double less, double floor)
{
    double overless = less > 0 ? mine / less : 0, overfloor = floor > 0 ? mine / floor : 0;
    bool met = (r.withless && mine <= timeoverless * less) || mine <= timeoverfloor * floor;
    std::string beside = r.withless ? format("%.2f x less", overless) +
                                          format(" (at most %.2f), ", timeoverless)
                                    : "";
    std::printf("  %s: %s %.2f ms, %s%.2f x the floor (at most %.2f): %s\n", r.term.c_str(),
                what, mine, beside.c_str(), overfloor, timeoverfloor,
                met ? "met" : "missed");
    return met;
}

bool
report(const options &o, const std::vector<terminalrun> &runs, long lines)
{
    std::string endrule = o.how.quietonly || !runs.front().bible.f.watched
                             ? std::to_string(o.how.quietms) + " ms of silence"
                             : "the program waits for input again, then " +
                                   std::to_string(o.how.settlems) + " ms of silence";
    std::printf("ptybench: `bible L` beside `less` on Lukas (%ld lines), 80x25\n", lines);
    std::printf("  %d presses of each key from the top: Down, Up, PgDn, PgUp; the page keys\n"
                "  counted only where they moved the text; end of a key's output: %s\n",
                o.presses, endrule.c_str());
    std::printf("  bytes bible/less; times bible/less/floor, the medians of %d interleaved "
                "rounds\n  (ms/press: the median over all presses of a round)\n\n",
                o.rounds);
    std::printf("  %-16s %-4s %11s %11s %13s %13s %16s %11s %16s %9s\n", "TERM", "bce",
                "Down bytes", "Up bytes", "PgDn bytes", "PgUp bytes", "ms/press", "start B",
                "start ms", "peak KB");
    for (const terminalrun &r : runs) {
        const figures &b = r.bible.f, &l = r.less.f;
        auto times = [&](const std::vector<double> &mine, const std::vector<double> &less,
                         const std::vector<double> &floor) {
            return pair(median(mine), median(less), "%.2f", r.withless) + "/" +
                   format("%.2f", median(floor));
        };
        std::printf("  %-16s %-4s %11s %11s %13s %13s %16s %11s %16s %9ld\n", r.term.c_str(),
                    r.bce ? "yes" : "no",
                    pair(perpress(b, 0), perpress(l, 0), "%.0f", r.withless).c_str(),
                    pair(perpress(b, 1), perpress(l, 1), "%.0f", r.withless).c_str(),
                    pair(perpress(b, 2), perpress(l, 2), "%.0f", r.withless).c_str(),
                    pair(perpress(b, 3), perpress(l, 3), "%.0f", r.withless).c_str(),
                    times(r.bible.pressms, r.less.pressms, r.floor.pressms).c_str(),
                    pair(static_cast<double>(b.startbytes.front()),
                         r.withless ? static_cast<double>(l.startbytes.front()) : 0, "%.0f",
                         r.withless)
                        .c_str(),
                    times(r.bible.startms, r.less.startms, r.floor.startms).c_str(),
                    b.end.maxrsskb);
    }

    bool allmet = true;
    std::printf("\nTargets for bible (against less on the same terminal type, times also "
                "against the floor):\n");
    for (const terminalrun &r : runs) {
        const figures &b = r.bible.f, &l = r.less.f;
        long rss = b.end.maxrsskb;
        bool memory = rss < memorylimitkb;
        allmet = allmet && memory;
        std::string hwm =
            b.end.hwmkb >= 0 ? " (VmHWM " + std::to_string(b.end.hwmkb) + " KB)" : "";
        std::printf("  %s: peak memory %ld KB%s, under %ld KB: %s\n", r.term.c_str(), rss,
                    hwm.c_str(), memorylimitkb, memory ? "met" : "missed");
        double start = median(r.bible.startms);
        bool quick = start < startlimitms;
        allmet = allmet && quick;
        std::printf("  %s: start-up %.2f ms, under %.0f ms: %s\n", r.term.c_str(), start,
                    startlimitms, quick ? "met" : "missed");
        if (r.withless) {
            // Without background colour erase every scrolled-in row is written whole.
            double line = r.bce ? 0.95 : 1.05, page = r.bce ? 1.15 : 1.35;
            const target targets[] = {
                {"bytes per Down", perpress(b, 0), perpress(l, 0), line},
                {"bytes per Up", perpress(b, 1), perpress(l, 1), line},
                {"bytes per PgDn", perpress(b, 2), perpress(l, 2), page},
                {"bytes per PgUp", perpress(b, 3), perpress(l, 3), page},
            };
            for (const target &t : targets) {
                double ratio = t.theirs > 0 ? t.mine / t.theirs : 0;
                bool met = t.mine <= t.limit * t.theirs;
                allmet = allmet && met;
                std::printf("  %s: %s %.2f x less (at most %.2f): %s\n", r.term.c_str(),
                            t.what.c_str(), ratio, t.limit, met ? "met" : "missed");
            }
        }
        bool press = timetarget(r, "median ms per press", median(r.bible.pressms),
                                median(r.less.pressms), median(r.floor.pressms));
        bool started = timetarget(r, "start-up", start, median(r.less.startms),
                                  median(r.floor.startms));
        allmet = allmet && press && started;
    }
    for (const terminalrun &r : runs) {
        int timeouts = r.bible.f.timeouts + r.less.f.timeouts + r.floor.f.timeouts;
        if (timeouts)
            std::printf("\nWarning: %s: %d bursts of output were cut off after %d ms; their "
                        "figures are doubtful.\n",
                        r.term.c_str(), timeouts, o.how.limitms);
        if (!r.bible.f.startfull || (r.withless && !r.less.f.startfull))
            std::printf("\nWarning: %s: a last text row was still empty when the first screen "
                        "was taken as complete.\n",
                        r.term.c_str());
        if (!r.withless)
            std::printf("\nless was not measured (%s): the figures are the Bible reader's "
                        "alone.\n",
                        o.noless ? "--no-less" : "not found on PATH");
    }
    return allmet;
}

} // namespace

int
main(int argc, char **argv)
{
    options o = parse(argc, argv);
    std::string error;
    workdir dir;
    if (!dir.make(o.books, error)) {
        std::fprintf(stderr, "ptybench: %s\n", error.c_str());
        return 1;
    }
    long lines = 0;
    if (!dir.plaintext("LUKAS", "lukas.txt", lines, error)) {
        std::fprintf(stderr, "ptybench: %s\n", error.c_str());
        return 1;
    }
    std::FILE *trace = nullptr;
    if (!o.trace.empty() && !(trace = std::fopen(o.trace.c_str(), "we"))) {
        std::fprintf(stderr, "ptybench: cannot write %s\n", o.trace.c_str());
        return 1;
    }

    std::string lesspath = o.noless ? "" : o.less.empty() ? onpath("less") : o.less;
    std::vector<terminalrun> runs;
    for (const std::string &term : o.terms) {
        terminalrun run;
        run.term = term;
        if (terminfoload(term.c_str(), -1) != 1) {
            std::fprintf(stderr, "ptybench: no terminfo description of %s\n", term.c_str());
            return 1;
        }
        run.bce = terminfoflag("bce");
        // The same terminal for both, and a UTF-8 locale so that both show the accented letters.
        launch common;
        common.dir = dir.path();
        common.setenv = {{"TERM", term}, {"LC_ALL", "C.UTF-8"}};
        common.unsetenv = {"LINES", "COLUMNS"};

        subject bible = {"bible", common, "E", 2, 25};
        bible.what.argv = {o.bible, "L"};
        // bible keeps its place as it always does, but in the scratch folder, not the user's.
        bible.what.setenv.push_back({"XDG_STATE_HOME", dir.path()});
        bible.what.unsetenv.push_back("VELMARIS_STATE");
        // less as it comes: no options, no preprocessor, no key file and no history.
        subject less = {"less", common, "q", 1, 24};
        less.what.argv = {lesspath, "lukas.txt"};
        less.what.setenv.push_back({"HOME", dir.path()});
        less.what.setenv.push_back({"LESSHISTFILE", "-"});
        for (const char *name :
             {"LESS", "LESSOPEN", "LESSCLOSE", "LESSKEY", "LESSKEYIN", "LESSKEY_CONTENT",
              "LESSCHARSET", "LESSCHARDEF", "LESSUTFCHARDEF", "LESSBINFMT", "LESSUTFBINFMT",
              "XDG_CONFIG_HOME"})
            less.what.unsetenv.push_back(name);
        std::string replies = dir.path() + "/replies";
        subject floor = {"floor", common, "q", 2, 25};
        floor.what.argv = {FLOOR_PATH, replies};
        run.withless = !lesspath.empty();
        for (int round = 0; round < o.rounds; round++) {
            figures b = measure(bible, o, trace, round == 0);
            if (!b.ok) {
                std::fprintf(stderr, "ptybench: bible on %s: %s\n", term.c_str(),
                             b.error.c_str());
                return 1;
            }
            if (round == 0 && !writereplies(replies, b.replies, error)) {
                std::fprintf(stderr, "ptybench: %s\n", error.c_str());
                return 1;
            }
            b.replies = {};
            run.bible.add(std::move(b));
            if (run.withless) {
                figures l = measure(less, o, trace, false);
                if (!l.ok) {
                    std::fprintf(stderr, "ptybench: less on %s: %s\n", term.c_str(),
                                 l.error.c_str());
                    return 1;
                }
                run.less.add(std::move(l));
            }
            figures f = measure(floor, o, trace, false);
            if (!f.ok) {
                std::fprintf(stderr, "ptybench: the floor on %s: %s\n", term.c_str(),
                             f.error.c_str());
                return 1;
            }
            run.floor.add(std::move(f));
        }
        runs.push_back(std::move(run));
    }
    if (trace)
        std::fclose(trace);
    // Status 3 when a target is missed, so that a script can tell.
    return report(o, runs, lines) ? 0 : 3;
}
