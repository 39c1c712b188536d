// ptybench: measures the Bible reader in an 80x25 pseudo-terminal against less on the same text.
//
// For each program: the start-up (bytes and time until the first full screen, the median of a
// few starts), then in one run from the top N presses each of Down, Up, PgDn and PgUp, in that
// order, each press's output read to its end before the next key (see session.cpp for how the
// end is recognised), and the peak memory (ru_maxrss from wait4). The Bible reader runs as
// `bible L` in a temporary copy of the built books; less shows the same book as UTF-8 text with
// LF line ends. Both see the same 24 lines of text: the reader below its key line, less above
// its prompt. A model of the screen (screen.cpp) tells which presses left the text as it was:
// PgDn and PgUp reach the end of the book long before their 200th press.
//
// A note on ru_maxrss: Linux carries into it what the child had resident before exec, which
// here is the little of ptybench that fork copied (about 1.4 MB: a static program that only
// draws a screen comes out at that). Both programs measured lie above that floor. VmHWM, read
// from /proc just before the quitting key, is the program's own peak after exec and is shown
// beside it as a check; the kernel's counts are approximate, so the two differ by up to about
// 150 KB.
#include "screen.h"
#include "session.h"
#include "workdir.h"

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
constexpr long memorylimitkb = 4096;

struct options {
    std::string bible;
    std::string books;
    std::string term = "xterm-256color";
    std::string less; // empty: look on PATH
    bool noless = false;
    int presses = 200;
    int starts = 5;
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
};

[[noreturn]] void
usage(const char *why)
{
    if (why)
        std::fprintf(stderr, "ptybench: %s\n", why);
    std::fprintf(stderr,
                 "usage: ptybench --bible PATH --books DIR [--term NAME] [--presses N]\n"
                 "                [--starts N] [--less PATH | --no-less] [--quiet MS]\n"
                 "                [--settle MS] [--trace FILE]\n"
                 "  --bible PATH   the built Bible reader\n"
                 "  --books DIR    the folder of the built book files (copied to a temporary one)\n"
                 "  --term NAME    TERM for both programs (default xterm-256color)\n"
                 "  --presses N    presses of each key (default 200)\n"
                 "  --starts N     starts timed for the start-up median (default 5)\n"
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
            o.term = value();
        else if (a == "--presses")
            o.presses = number(value(), 1, 100000, "--presses");
        else if (a == "--starts")
            o.starts = number(value(), 1, 1000, "--starts");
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
tracescreen(std::FILE *trace, const char *who, const char *when, const screen &s)
{
    if (!trace)
        return;
    std::fprintf(trace, "%s screen %s:\n", who, when);
    for (int r = 1; r <= s.height(); r++)
        std::fprintf(trace, "|%s\n", s.row(r).c_str());
}

figures
measure(const subject &p, const options &o, std::FILE *trace)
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
        f.startfull = f.startfull && !s.view().row(p.textlast).empty();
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
                std::string before = s.view().rows(p.textfirst, p.textlast);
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
                if (s.view().rows(p.textfirst, p.textlast) == before)
                    kf.still++;
                else
                    kf.movingbytes += static_cast<double>(r.bytes.size());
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

std::string
statusof(const ending &e)
{
    if (WIFEXITED(e.status))
        return std::to_string(WEXITSTATUS(e.status));
    if (WIFSIGNALED(e.status))
        return std::string("signal ") + std::to_string(WTERMSIG(e.status));
    return "?";
}

struct table {
    std::vector<std::array<std::string, 3>> rows;
    bool twocolumns = true;

    void add(const std::string &label, const std::string &a, const std::string &b)
    {
        rows.push_back({label, a, b});
    }
    void print() const
    {
        size_t w0 = 0, w1 = 5, w2 = 4;
        for (const auto &r : rows) {
            w0 = std::max(w0, r[0].size());
            w1 = std::max(w1, r[1].size());
            w2 = std::max(w2, r[2].size());
        }
        auto line = [&](const std::string &a, const std::string &b, const std::string &c) {
            std::printf("  %-*s  %*s", static_cast<int>(w0), a.c_str(), static_cast<int>(w1),
                        b.c_str());
            if (twocolumns)
                std::printf("  %*s", static_cast<int>(w2), c.c_str());
            std::printf("\n");
        };
        line("", "bible", "less");
        for (const auto &r : rows)
            line(r[0], r[1], r[2]);
    }
};

std::string
verdict(bool met, const std::string &missedby)
{
    return met ? "met" : "missed by " + missedby;
}

void
report(const options &o, const figures &b, const figures *l, long lines)
{
    std::string endrule = o.how.quietonly || !b.watched
                             ? std::to_string(o.how.quietms) + " ms of silence"
                             : "the program waits for input again, then " +
                                   std::to_string(o.how.settlems) + " ms of silence";
    std::printf("ptybench: `bible L` %s on Lukas (%ld lines), 80x25, TERM=%s\n",
                l ? "beside `less`" : "alone", lines, o.term.c_str());
    std::printf("  %d presses of each key from the top: Down, Up, PgDn, PgUp\n", o.presses);
    std::printf("  end of a key's output: %s\n", endrule.c_str());
    std::printf("  still: a press that left the text as it was (at an end of the book)\n\n");

    table t;
    t.twocolumns = l != nullptr;
    auto both = [&](const std::string &label, auto cell) {
        t.add(label, cell(b), l ? cell(*l) : std::string());
    };
    both("start-up, bytes", [](const figures &f) { return std::to_string(f.startbytes.front()); });
    both("start-up, ms (median of " + std::to_string(o.starts) + ")",
         [](const figures &f) { return format("%.2f", median(f.startms)); });
    for (size_t k = 0; k < keyorder.size(); k++) {
        std::string name = keyname(keyorder[k]);
        both(name + ", bytes per press, mean",
             [k](const figures &f) { return format("%.1f", f.keys[k].bytes / f.keys[k].presses); });
        both(name + ", bytes per press, max",
             [k](const figures &f) { return std::to_string(f.keys[k].maxbytes); });
        both(name + ", ms per press, mean",
             [k](const figures &f) { return format("%.3f", f.keys[k].ms / f.keys[k].presses); });
        if (b.keys[k].still > 0 || (l && l->keys[k].still > 0)) {
            both(name + ", still presses",
                 [k](const figures &f) { return std::to_string(f.keys[k].still); });
            both(name + ", bytes per press that moved, mean", [k](const figures &f) {
                int moved = f.keys[k].presses - f.keys[k].still;
                return moved ? format("%.1f", f.keys[k].movingbytes / moved) : std::string("-");
            });
        }
    }
    both("peak memory, KB (ru_maxrss)",
         [](const figures &f) { return std::to_string(f.end.maxrsskb); });
    both("peak memory, KB (VmHWM before quitting)", [](const figures &f) {
        return f.end.hwmkb >= 0 ? std::to_string(f.end.hwmkb) : std::string("?");
    });
    both("exit status", [](const figures &f) { return statusof(f.end); });
    t.print();

    std::printf("\nTargets for bible:\n");
    for (key k : {key::down, key::up}) {
        size_t i = static_cast<size_t>(k);
        double mine = b.keys[i].bytes / b.keys[i].presses;
        std::printf("  one-line scroll (%s) no more bytes than less: ", keyname(k));
        if (!l) {
            std::printf("%.1f bytes a press; not judged without less\n", mine);
            continue;
        }
        double theirs = l->keys[i].bytes / l->keys[i].presses;
        std::printf("%.1f against %.1f: %s\n", mine, theirs,
                    verdict(mine <= theirs, format("%.1f", mine - theirs) + " bytes a press (" +
                                                format("%+.0f", 100 * (mine - theirs) / theirs) +
                                                " %)")
                        .c_str());
    }
    double start = median(b.startms);
    std::printf("  start-up to the first screen under %.0f ms: %.2f ms: %s\n", startlimitms, start,
                verdict(start < startlimitms, format("%.2f", start - startlimitms) + " ms")
                    .c_str());
    long rss = b.end.maxrsskb;
    std::printf("  peak memory under 4 MB (%ld KB): %ld KB: %s\n", memorylimitkb, rss,
                verdict(rss < memorylimitkb, std::to_string(rss - memorylimitkb) + " KB").c_str());

    if (!l)
        std::printf("\nless was not measured (%s): the figures above are the Bible reader's "
                    "alone.\n",
                    o.noless ? "--no-less" : "not found on PATH");
    int timeouts = b.timeouts + (l ? l->timeouts : 0);
    if (timeouts)
        std::printf("\nWarning: %d bursts of output were cut off after %d ms; their figures are "
                    "doubtful.\n",
                    timeouts, o.how.limitms);
    for (const figures *f : {&b, l})
        if (f && !f->startfull)
            std::printf("\nWarning: %s's last text row was still empty when its first screen "
                        "was taken as complete.\n",
                        f == &b ? "bible" : "less");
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

    // The same terminal for both, and a UTF-8 locale so that both show the accented letters.
    launch common;
    common.dir = dir.path();
    common.setenv = {{"TERM", o.term}, {"LC_ALL", "C.UTF-8"}};
    common.unsetenv = {"LINES", "COLUMNS"};

    subject bible = {"bible", common, "E", 2, 25};
    bible.what.argv = {o.bible, "L"};
    figures b = measure(bible, o, trace);
    if (!b.ok) {
        std::fprintf(stderr, "ptybench: bible: %s\n", b.error.c_str());
        return 1;
    }

    std::string lesspath = o.noless ? "" : o.less.empty() ? onpath("less") : o.less;
    figures l;
    if (!lesspath.empty()) {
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
        l = measure(less, o, trace);
        if (!l.ok) {
            std::fprintf(stderr, "ptybench: less: %s\n", l.error.c_str());
            return 1;
        }
    }
    if (trace)
        std::fclose(trace);
    report(o, b, lesspath.empty() ? nullptr : &l, lines);
    return 0;
}
