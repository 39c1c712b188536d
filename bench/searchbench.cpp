// searchbench: the Bible reader's search through its five books, beside less finding the same
// word in the same files.
//
// The reader's side runs in process: the book files are read from --books, Lukas is loaded as
// `bible L` loads it, and each word is searched through all five books (the loaded one in
// memory, the other four read from their files, as the search box does), many times; the
// median and the slowest run are shown. less runs in an 80x25 pseudo-terminal on the same five
// books as UTF-8 text with LF line ends (what a reader of the files would give it), ignoring
// case, and searches with "/*word", which goes on through the next files; the time runs from
// the keys to less's prompt after the hit, or to its "Pattern not found". Each less run is a
// fresh start, after its first screen; the files are in the page cache for both. Targets: a
// search under 10 ms, and no slower than less where less too must read all five books.
//
// Then Enter on the commonest word, "en", from Enter in the search box to the list's first screen:
// in process on the in-memory screen (target: within 1.5 ms), and with the reader itself in an
// 80x25 pseudo-terminal (--bible) beside less answering "/en" on the same books, the two run in
// turn round after round and their medians compared (target: within 1.5 x less).
#include "bible.h"
#include "console.h"
#include "cp437.h"
#include "scripted.h"
#include "session.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using clock = std::chrono::steady_clock;

constexpr double limitms = 10.0;
constexpr double listlimitms = 1.5;  // from Enter to the list's first screen, in process
constexpr double listlessfactor = 1.5; // the same on the terminal, against less's "/en"
constexpr const char *prompt = "SEARCHBENCH-PROMPT"; // less's prompt, to know it is done
constexpr const char *files[] = {"PSALMEN", "LUKAS", "JOHANNES", "HANDELIN.GEN", "ROMEINEN"};

// The reader always goes through all five books. less stops at its first hit, so only a word
// that it must look for through all of them is the same work for both: those words carry the
// target of being no slower than less; for the others less's time to its first hit is shown.
// Queries of more than one word are matched by other rules than less has: less is not run for
// them.
struct wordcase {
    const char *word;
    const char *why;
    bool whole; // less, too, reads all five books for it
    bool less;  // less looks for the same
};
constexpr wordcase words[] = {
    {"tertius", "one hit, in the last book", true, true},
    {"melchizedek", "no hit", true, true},
    {"verloren", "a few hits", false, true},
    {"heere", "many hits", false, true},
    {"eeuwig leven", "two words, any order", false, false},
    {"\"eeuwige leven\"", "a phrase", false, false},
    {"HEERE", "capitals: the Name", false, false},
    {"en", "the commonest word", false, true},
    {"de", "the next commonest", false, true},
    {"God", "a short common word", false, true},
};

struct options {
    std::string books;
    std::string bible; // the reader, for the list on the terminal
    std::string less = "less";
    int runs = 200;
    int lessruns = 11;
};

double
ms(clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double
median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The reader's search: the median and slowest of runs, and the number of hits.
void
timesearch(const char *word, int runs, double *med, double *slowest, int *found)
{
    std::vector<double> times;
    *found = searchbooks(word); // the first run reads the files into the page cache too
    for (int i = 0; i < runs; i++) {
        auto t0 = clock::now();
        searchbooks(word);
        times.push_back(ms(clock::now() - t0));
    }
    *med = median(times);
    *slowest = *std::max_element(times.begin(), times.end());
}

// The book files as UTF-8 text with LF line ends, in a folder of their own.
bool
plainbooks(const options &o, const std::string &dir)
{
    for (const char *f : files) {
        std::ifstream in(o.books + "/" + f, std::ios::binary);
        if (!in)
            return false;
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string text;
        for (unsigned char c : bytes)
            if (c != '\r')
                c == '\n' ? text.push_back('\n') : appendutf8(text, cp437glyph(c));
        std::ofstream(dir + "/" + f + ".txt", std::ios::binary) << text;
    }
    return true;
}

// Reads from the pseudo-terminal until the text has come, or a second has passed; the moment
// it came, or none.
bool
readuntil(int master, std::string &seen, const char *text, clock::time_point *when)
{
    auto until = clock::now() + std::chrono::seconds(1);
    while (clock::now() < until) {
        pollfd p = {master, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0)
            continue;
        char buf[65536];
        ssize_t n = read(master, buf, sizeof buf);
        if (n <= 0)
            return false;
        seen.append(buf, static_cast<size_t>(n));
        if (seen.find(text) != std::string::npos) {
            *when = clock::now();
            return true;
        }
    }
    return false;
}

// One run of less: the milliseconds from "/*word" (or with onefile "/word", in the first file)
// and Enter to the end of its answer, or -1.
double
lessonce(const options &o, const std::string &dir, const char *word, bool found,
         bool onefile = false)
{
    winsize ws = {25, 80, 0, 0};
    int master;
    pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
    if (pid < 0)
        return -1;
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0)
            _exit(127);
        setenv("TERM", "xterm-256color", 1);
        setenv("LANG", "C.UTF-8", 1);
        setenv("LESSHISTFILE", "-", 1);
        for (const char *v : {"LESS", "LESSOPEN", "LESSCLOSE", "LC_ALL"})
            unsetenv(v);
        std::string ps = std::string("-Ps") + prompt;
        std::vector<std::string> args = {o.less, "-i", ps};
        for (const char *f : files)
            args.push_back(std::string(f) + ".txt");
        std::vector<char *> argv;
        for (std::string &a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    double result = -1;
    std::string seen;
    clock::time_point t0, t1;
    if (readuntil(master, seen, prompt, &t0)) {
        seen.clear();
        std::string keys = std::string(onefile ? "/" : "/*") + word + "\r";
        t0 = clock::now();
        if (write(master, keys.data(), keys.size()) == static_cast<ssize_t>(keys.size()) &&
            readuntil(master, seen, found ? prompt : "Pattern not found", &t1))
            result = ms(t1 - t0);
    }
    kill(pid, SIGTERM);
    close(master);
    waitpid(pid, nullptr, 0);
    return result;
}

bool
parse(int argc, char **argv, options &o)
{
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        if (i + 1 < argc && a == "--books")
            o.books = argv[++i];
        else if (i + 1 < argc && a == "--bible")
            o.bible = argv[++i];
        else if (i + 1 < argc && a == "--less")
            o.less = argv[++i];
        else if (i + 1 < argc && a == "--runs")
            o.runs = std::max(1, std::atoi(argv[++i]));
        else if (i + 1 < argc && a == "--rounds")
            o.lessruns = std::max(1, std::atoi(argv[++i]));
        else
            return false;
    }
    return !o.books.empty();
}

// Enter on the word in the search box, in process: the milliseconds until the list has drawn its
// first screen and asks for a key.
double
enteronce(const char *word)
{
    std::string keys = std::string("z") + word + "\r";
    std::size_t next = 1; // the search box is opened by the call itself
    clock::time_point entered;
    double result = -1;
    scriptsource([&]() -> int {
        if (next < keys.size()) {
            int k = static_cast<unsigned char>(keys[next++]);
            if (k == '\r') {
                entered = clock::now();
                return keyenter;
            }
            return k;
        }
        result = ms(clock::now() - entered);
        throw keysexhausted();
    });
    redraw();
    fillpane(0);
    try {
        searchbox();
    } catch (const keysexhausted &) {
    }
    scriptsource(nullptr);
    closebox(1, 1, 1, 1);
    return result;
}

// The reader in a pseudo-terminal: the milliseconds from Enter after the word in the search box
// to the end of the list's first screen, the median of runs; -1 when the list did not come.
double
listonce(const options &o, const char *word, std::string &header)
{
    ptybench::session s({});
    ptybench::launch what;
    what.dir = o.books;
    what.argv = {o.bible, "L"};
    what.setenv = {{"TERM", "xterm-256color"}, {"LANG", "C.UTF-8"}, {"VELMARIS_STATE", "off"}};
    what.unsetenv = {"LC_ALL", "ESCDELAY"};
    std::string error;
    if (!s.start(what, error))
        return -1;
    double result = -1;
    if (!s.firstscreen().timedout && !s.type("z").timedout && !s.type(word).timedout) {
        ptybench::response r = s.type("\r");
        header = s.view().text(1);
        std::size_t from = header.find_first_not_of("\xe2\x94\x82 "), to = header.find("  ", from);
        header = from == std::string::npos ? "" : header.substr(from, to - from);
        if (!r.timedout && !r.gone && header.find("treffers voor") != std::string::npos)
            result = r.ms;
    }
    s.type("\x1b");
    s.finish("e");
    return result;
}

} // namespace

int
main(int argc, char **argv)
{
    options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: searchbench --books DIR [--bible PATH] [--less PATH] [--runs N] "
                     "[--rounds N]\n");
        return 2;
    }
    std::string dir = (std::filesystem::temp_directory_path() / "searchbenchXXXXXX").string();
    if (!mkdtemp(dir.data()) || !plainbooks(o, dir)) {
        std::fprintf(stderr, "searchbench: cannot read the books in %s\n", o.books.c_str());
        return 1;
    }
    o.books = std::filesystem::absolute(o.books).string();
    if (chdir(o.books.c_str()) != 0)
        return 1;
    scriptstart();
    textbuf = static_cast<char *>(std::malloc(textsize));
    book = 1;
    loadbook();

    std::printf("Search through the five books, Lukas loaded: %d runs a word; less on the same\n"
                "files, %d runs, from \"/*word\" and Enter to its answer.\n\n",
                o.runs, o.lessruns);
    std::printf("  %-16s %-26s %5s %10s %9s %10s\n", "words", "", "hits", "median ms", "max ms",
                "less ms");
    bool met = true;
    for (const wordcase &w : words) {
        double med, slowest;
        int found;
        timesearch(w.word, o.runs, &med, &slowest, &found);
        std::vector<double> lesstimes;
        for (int i = 0; w.less && i < o.lessruns; i++) {
            double t = lessonce(o, dir, w.word, found > 0);
            if (t >= 0)
                lesstimes.push_back(t);
        }
        char lesstext[32] = "-";
        if (!lesstimes.empty())
            std::snprintf(lesstext, sizeof lesstext, "%.2f", median(lesstimes));
        std::printf("  %-16s %-26s %5d %10.2f %9.2f %10s%s\n", w.word, w.why, found, med, slowest,
                    lesstext, w.whole || !w.less ? "" : " (first hit)");
        met = met && med < limitms && (!w.whole || lesstimes.empty() || med <= median(lesstimes));
    }
    std::printf("\nTargets: a search under %.0f ms, and no slower than less: %s\n", limitms,
                met ? "met" : "MISSED");
    std::vector<double> entertimes;
    for (int i = 0; i < o.runs; i++) {
        double t = enteronce("en");
        if (t >= 0)
            entertimes.push_back(t);
    }
    bool entermet = !entertimes.empty() && median(entertimes) <= listlimitms;
    std::printf("\nEnter on \"en\" in the search box, in process, to the list's first screen:\n"
                "median %.3f ms, slowest %.3f ms of %zu runs. Target: within %.1f ms: %s\n",
                entertimes.empty() ? 0.0 : median(entertimes),
                entertimes.empty() ? 0.0 : *std::max_element(entertimes.begin(), entertimes.end()),
                entertimes.size(), listlimitms, entermet ? "met" : "MISSED");
    met = met && entermet;
    if (!o.bible.empty()) {
        std::vector<double> times, lesstimes;
        std::string header;
        for (int i = 0; i < o.lessruns; i++) { // in turn, so that the machine's load falls on both
            double t = listonce(o, "en", header);
            if (t >= 0)
                times.push_back(t);
            double l = lessonce(o, dir, "en", true, true);
            if (l >= 0)
                lesstimes.push_back(l);
        }
        double mine = times.empty() ? 0.0 : median(times);
        double theirs = lesstimes.empty() ? 0.0 : median(lesstimes);
        bool listmet = !times.empty() && !lesstimes.empty() && mine <= listlessfactor * theirs;
        std::printf("\nThe list of hits for \"en\" in bible L on an 80x25 pseudo-terminal, from "
                    "Enter\nto its first screen (\"%s\"): median %.2f ms of %zu runs; less's "
                    "\"/en\" on the\nsame books, in the same rounds: median %.2f ms of %zu.\n"
                    "Target: within %.1f x less: %s\n",
                    header.c_str(), mine, times.size(), theirs, lesstimes.size(), listlessfactor,
                    listmet ? "met" : "MISSED");
        met = met && listmet;
    }
    std::filesystem::remove_all(dir);
    std::free(textbuf);
    return met ? 0 : 1;
}
