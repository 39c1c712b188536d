// pastebench: a paste of 1 MB of line-broken text into the Bible reader's search box, in an
// 80x25 pseudo-terminal (TERM=xterm-256color, where the reader asks for bracketed paste).
//
// Each round starts `bible L`, opens the search box with Z, and writes the paste: once inside
// the paste markers (ESC [ 200 ~ ... ESC [ 201 ~), as a terminal with bracketed paste sends it,
// and once without them, as a terminal without it sends it (each line break a CR, so an Enter
// key). The text is made-up Dutch-like prose that no book holds, so Enter finds nothing and the
// box stays open. Home (ESC [ 1 ~) follows the paste at once; the paste counts as answered when
// the screen shows the field filled with the paste's first words and the cursor back at the
// field's start, which the reader can only do after it has read the whole paste. The time runs
// from the paste's first byte to that moment. Beside them the pseudo-terminal's floor: a shell
// in raw mode that reads the same bytes and throws them away, so that what the terminal itself
// costs to carry 1 MB shows.
//
// The three run in turn round after round, and their medians are shown. Target: the bracketed
// paste answered within 0.5 s. Times on a busy machine are noisy, so the target is printed as
// met or missed and never fails the run; the bench ends with status 3 only when the reader's
// answer to the bracketed paste is larger than a redraw of the field, or its peak memory after a
// paste is more than a little above its peak after a short query typed and searched in the same
// box (the reader keeps only the start of a paste; 1 MB must not grow it).
#include "session.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

using namespace ptybench;

namespace {

constexpr double limitms = 500.0;
constexpr std::size_t pastebytes = 1 << 20;
// The answer to the bracketed paste is one redraw of the field row and the cursor's moves.
constexpr std::size_t answerceiling = 1024;
// The reader's peak after a paste against its peak after a short query typed and searched in
// the same box: the kernel's counts are approximate (they differ by up to about 150 KB between
// alike runs), so a paste may add this much and no more.
constexpr long memorymarginkb = 256;
constexpr int fieldcells = 47;
constexpr int limit = 120000; // ms for an answer before the run is given up
constexpr const char *home = "\x1b[1~";

// Words that make Dutch-looking lines; "brommelkade" and "zwieterling" are in no book, so a
// query made of any line finds nothing.
constexpr const char *words[] = {
    "brommelkade", "de",     "het",     "een",   "zwieterling", "en",     "van",
    "wandelde",    "langs",  "gracht",  "naar",  "huis",        "toen",   "regen",
    "viel",        "op",     "daken",   "geëerd", "brug",       "molen",  "zacht",
    "avond",       "kwam",   "ze",      "bij",   "café",        "over",   "water",
};
constexpr int nwords = sizeof words / sizeof words[0];

struct options {
    std::string bible;
    std::string books;
    int rounds = 3;
};

// About 1 MB of lines of 8 to 14 words, each line ended with CR as a terminal sends a line
// break; every line starts with a word no book holds.
std::string
pastetext()
{
    std::string text;
    unsigned seed = 12345;
    auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    while (text.size() < pastebytes) {
        text += next(2) ? "Brommelkade" : "Zwieterling";
        for (unsigned w = 0, n = 7 + next(7); w < n; w++) {
            text += ' ';
            text += words[next(nwords)];
        }
        text += ".\r";
    }
    text.resize(pastebytes);
    text.back() = '\r';
    return text;
}

// What the field shows after the paste: its first words cut to the field's length, the line
// breaks as blanks when the paste was marked as one; unmarked, each is an Enter that types
// nothing.
std::string
expectedfield(const std::string &paste, bool bracketed)
{
    std::string shown;
    for (char c : paste) {
        if (shown.size() == fieldcells)
            break;
        if (c != '\r')
            shown += c;
        else if (bracketed)
            shown += ' ';
    }
    return shown;
}

// The field's row shows the paste's start and the cursor stands at the field's first cell
// (where it stood in the empty field, before the paste).
bool
fieldshows(const vt::terminal &view, const std::string &shown, int row, int col)
{
    return view.text(row).find(shown) != std::string::npos && view.cursorrow() == row &&
           view.cursorcol() == col;
}

struct run {
    bool ok = false;
    double ms = 0;
    std::size_t bytes = 0;
    long peakkb = -1;
    std::string error;
};

// bible L on an xterm, its state in a folder of its own.
launch
reader(const options &o, const std::string &state)
{
    launch what;
    what.dir = o.books;
    what.argv = {o.bible, "L"};
    what.setenv = {{"TERM", "xterm-256color"}, {"LANG", "C.UTF-8"}, {"XDG_STATE_HOME", state}};
    what.unsetenv = {"LC_ALL", "ESCDELAY", "VELMARIS_STATE", "TMUX", "STY"};
    return what;
}

run
pastein(const options &o, const std::string &paste, bool bracketed, const std::string &state)
{
    run r;
    session s({});
    launch what = reader(o, state);
    if (!s.start(what, r.error))
        return r;
    if (s.firstscreen().timedout || s.type("z").timedout) {
        r.error = "no search box";
        s.finish("\x1b" "e");
        return r;
    }
    const int row = s.view().cursorrow(), col = s.view().cursorcol();
    std::string bytes = bracketed ? "\x1b[200~" + paste + "\x1b[201~" : paste;
    bytes += home;
    std::string shown = expectedfield(paste, bracketed);
    response a = s.pour(bytes, [&](const vt::terminal &v) { return fieldshows(v, shown, row, col); },
                        limit);
    if (a.timedout || a.gone) {
        r.error = a.gone ? "the reader ended" : "no answer within 120 s; the screen:\n";
        for (int i = 0; i < s.view().rows(); i++)
            r.error += s.view().text(i) + "\n";
        r.error += "cursor " + std::to_string(s.view().cursorrow()) + "," +
                   std::to_string(s.view().cursorcol()) + ", field " + std::to_string(row) +
                   "," + std::to_string(col) + ", looking for \"" + shown + "\"";
        s.finish("\x1b" "e");
        return r;
    }
    s.type("\x1b");
    ending e = s.finish("e");
    r.ok = true;
    r.ms = a.ms;
    r.bytes = a.bytes.size();
    // VmHWM is the reader's own peak after exec; ru_maxrss would also carry the pages of this
    // program (the paste among them) that fork copied.
    r.peakkb = e.hwmkb > 0 ? e.hwmkb : e.maxrsskb;
    return r;
}

// The same reader with a short query typed into the box and searched (nothing found): the peak
// memory without a paste; -1 when it cannot be had.
long
typedpeak(const options &o, const std::string &state)
{
    session s({});
    launch what = reader(o, state);
    std::string error;
    if (!s.start(what, error) || s.firstscreen().timedout || s.type("z").timedout ||
        s.type("Zwieterling en de molen\r").timedout)
        return -1;
    s.type("\x1b");
    ending e = s.finish("e");
    return e.hwmkb > 0 ? e.hwmkb : e.maxrsskb;
}

// The floor: a shell in raw mode that reads as many bytes and throws them away.
run
floorrun(std::size_t n)
{
    run r;
    session s({});
    launch what;
    what.dir = "/";
    std::string script = "stty raw -echo && printf R && head -c " + std::to_string(n) +
                         " >/dev/null && printf D && sleep 5";
    what.argv = {"/bin/sh", "-c", script};
    if (!s.start(what, r.error))
        return r;
    if (s.pour("", [](const vt::terminal &v) { return v.text(0).find('R') != std::string::npos; },
               5000)
            .timedout) {
        r.error = "the floor did not start";
        return r;
    }
    std::string bytes(n, 'x');
    response a = s.pour(bytes,
                        [](const vt::terminal &v) { return v.text(0).find("RD") != std::string::npos; },
                        60000);
    r.ok = !a.timedout && !a.gone;
    r.ms = a.ms;
    return r;
}

double
median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

[[noreturn]] void
usage()
{
    std::fprintf(stderr, "usage: pastebench --bible PATH --books DIR [--rounds N]\n");
    std::exit(2);
}

options
parse(int argc, char **argv)
{
    options o;
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        if (i + 1 < argc && a == "--bible")
            o.bible = argv[++i];
        else if (i + 1 < argc && a == "--books")
            o.books = argv[++i];
        else if (i + 1 < argc && a == "--rounds")
            o.rounds = std::max(1, std::atoi(argv[++i]));
        else
            usage();
    }
    if (o.bible.empty() || o.books.empty())
        usage();
    o.bible = std::filesystem::absolute(o.bible).string();
    o.books = std::filesystem::absolute(o.books).string();
    return o;
}

} // namespace

int
main(int argc, char **argv)
{
    options o = parse(argc, argv);
    std::string state = (std::filesystem::temp_directory_path() / "pastebenchXXXXXX").string();
    if (!mkdtemp(state.data())) {
        std::fprintf(stderr, "pastebench: cannot make a folder for the state\n");
        return 1;
    }
    const std::string paste = pastetext();
    std::vector<double> marked, unmarked, floor;
    std::size_t markedbytes = 0, unmarkedbytes = 0;
    long peakkb = 0, typedkb = 0;
    for (int round = 0; round < o.rounds; round++) { // in turn, so the load falls on all three
        for (bool bracketed : {true, false}) {
            run r = pastein(o, paste, bracketed, state);
            if (!r.ok) {
                std::fprintf(stderr, "pastebench: %s\n", r.error.c_str());
                std::filesystem::remove_all(state);
                return 1;
            }
            (bracketed ? marked : unmarked).push_back(r.ms);
            (bracketed ? markedbytes : unmarkedbytes) = std::max(
                bracketed ? markedbytes : unmarkedbytes, r.bytes);
            peakkb = std::max(peakkb, r.peakkb);
        }
        typedkb = std::max(typedkb, typedpeak(o, state));
        run f = floorrun(paste.size() + 12 + std::strlen(home));
        if (f.ok)
            floor.push_back(f.ms);
    }
    std::filesystem::remove_all(state);

    std::printf("A paste of %zu bytes of line-broken text into the search box of bible L,\n"
                "80x25, TERM=xterm-256color, %d rounds, from its first byte to the answer:\n\n",
                paste.size(), o.rounds);
    std::printf("  %-38s %10s %10s %12s\n", "", "median ms", "max ms", "bytes back");
    std::printf("  %-38s %10.1f %10.1f %12zu\n", "bracketed (inside the paste markers)",
                median(marked), *std::max_element(marked.begin(), marked.end()), markedbytes);
    std::printf("  %-38s %10.1f %10.1f %12zu\n", "unmarked (each line break an Enter)",
                median(unmarked), *std::max_element(unmarked.begin(), unmarked.end()),
                unmarkedbytes);
    if (!floor.empty())
        std::printf("  %-38s %10.1f %10.1f %12s\n", "the pseudo-terminal's floor", median(floor),
                    *std::max_element(floor.begin(), floor.end()), "-");
    bool quick = median(marked) <= limitms;
    bool small = markedbytes <= answerceiling;
    bool memory = peakkb > 0 && typedkb > 0 && peakkb <= typedkb + memorymarginkb;
    std::printf("\nTarget: the bracketed paste answered within %.1f s: %s (times on a busy\n"
                "machine are noisy; this is not a failure of the run)\n",
                limitms / 1000, quick ? "met" : "missed");
    std::printf("Ceiling: the answer to the bracketed paste at most %zu bytes: %s\n",
                answerceiling, small ? "met" : "missed");
    std::printf("Ceiling: peak memory after a paste %ld KB, at most %ld KB over the %ld KB after\n"
                "a short query typed and searched: %s\n",
                peakkb, memorymarginkb, typedkb, memory ? "met" : "missed");
    return small && memory ? 0 : 3;
}
