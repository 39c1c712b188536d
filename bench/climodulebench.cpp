// climodulebench: bijbel from the shell over a whole Bible module, Debian's KJV (engKJV2006eb, 31,102 verses),
// beside the two Bible programs Debian has for the shell: bible (bible-kjv) for a verse and
// diatheke (SWORD's own front end) for the same verse and the same searches.
//
// Each command runs as its own process, its output into a pipe read to the end, in rounds of
// every command once (rounds.h), so that the load of the machine touches them all alike; the
// median and slowest time and the peak memory are shown. The cache is made first, in a folder
// of the benchmark's own (XDG_CACHE_HOME), and the time to make it is measured on its own.
// Targets: a verse within 2 x bible's time for the same verse; each search within 20 ms and
// under diatheke's time for it; under 16 MB of memory for every bijbel command; the cache made
// in a few seconds. A bijbel command over the memory target ends the run with status 3; the
// times are reported, since they move with the load of the machine.
#include "rounds.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr long memorylimitkb = 16 * 1024;
constexpr double searchlimitms = 20;
constexpr double cachelimitms = 5000;
constexpr const char *module = "engKJV2006eb";

struct options {
    std::string bible;
    std::string biblekjv = "bible";
    std::string diatheke = "diatheke";
    int runs = 31;
};

struct benchcase {
    const char *what;
    std::vector<std::string> args;     // bijbel's, after --module
    std::vector<std::string> diatheke; // diatheke's for the same, after -b module
    bool verse;                        // compared with bible-kjv too
};

bool
readoptions(int argc, char **argv, options *o)
{
    return readrunoptions(
               argc, argv,
               {{"bible", &o->bible}, {"bible-kjv", &o->biblekjv}, {"diatheke", &o->diatheke}},
               &o->runs) &&
           !o->bible.empty();
}

bool
onpath(const std::string &program)
{
    return std::system(("command -v '" + program + "' >/dev/null 2>&1").c_str()) == 0;
}

void
row(const char *what, const char *who, const measured &m, const std::string &verdict)
{
    std::printf("%-22s %-9s %7.2fms %7.2fms %7ldkB %9zu  %s\n", what, who, m.median, m.slowest,
                m.peakkb, m.bytes, verdict.c_str());
}

} // namespace

int
main(int argc, char **argv)
{
    options o;
    if (!readoptions(argc, argv, &o)) {
        std::fprintf(stderr, "usage: climodulebench --bible PROGRAM [--bible-kjv PROGRAM] "
                             "[--diatheke PROGRAM] [--runs N]\n");
        return 2;
    }
    if (!std::filesystem::exists("/usr/share/sword/mods.d/engKJV2006eb.conf")) {
        std::fprintf(stderr, "climodulebench: the KJV module is not installed (sword-text-kjv)\n");
        return 2;
    }
    std::string cache = (std::filesystem::temp_directory_path() /
                         ("climodulebench-" + std::to_string(getpid()))).string();
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    unsetenv("SWORD_PATH");
    unsetenv("BIJBEL_MODULE");

    // The cache made anew each round: the first command after the module's files change.
    std::vector<measured> made;
    std::vector<std::vector<std::string>> make = {
        {"sh", "-c", "rm -rf \"$XDG_CACHE_HOME\" && exec \"$0\" --module " + std::string(module) +
                         " -p gen 1:1", o.bible}};
    if (!measure(".", make, 5, &made)) {
        std::fprintf(stderr, "climodulebench: cannot run %s\n", o.bible.c_str());
        return 2;
    }

    const benchcase cases[] = {
        {"a verse", {"-p", "John", "3:16"}, {"-k", "John", "3:16"}, true},
        {"a word", {"-z", "begotten"}, {"-s", "multiword", "-k", "begotten"}, false},
        {"two words", {"-z", "only", "begotten"}, {"-s", "multiword", "-k", "only", "begotten"},
         false},
        {"and", {"-z", "and"}, {"-s", "multiword", "-k", "and"}, false},
        {"a phrase", {"-z", "\"only begotten\""}, {"-s", "phrase", "-k", "only begotten"}, false},
    };
    bool havekjv = onpath(o.biblekjv), havediatheke = onpath(o.diatheke);
    std::vector<std::vector<std::string>> commands;
    std::vector<int> kjvat, diathekeat;
    for (const benchcase &c : cases) {
        commands.push_back(withargs({o.bible, "--module", module}, c.args));
        kjvat.push_back(-1);
        diathekeat.push_back(-1);
        if (c.verse && havekjv) {
            kjvat.back() = static_cast<int>(commands.size());
            commands.push_back({o.biblekjv, "John 3:16"});
        }
        if (havediatheke) {
            diathekeat.back() = static_cast<int>(commands.size());
            commands.push_back(withargs({o.diatheke, "-b", module}, c.diatheke));
        }
    }
    std::vector<measured> ms;
    if (!measure(".", commands, o.runs, &ms)) {
        std::fprintf(stderr, "climodulebench: a command could not be started\n");
        return 2;
    }
    std::filesystem::remove_all(cache);

    std::printf("%-22s %-9s %9s %9s %9s %9s  %s\n", "case", "program", "median", "slowest",
                "memory", "bytes", "targets");
    bool memoryok = true;
    const measured &m0 = made[0];
    row("the cache made", "bijbel", m0,
        std::string(m0.median <= cachelimitms ? "time ok" : "TIME OVER A FEW SECONDS") +
            " (with the verse)");
    std::size_t at = 0;
    for (std::size_t k = 0; k < sizeof cases / sizeof *cases; k++) {
        const benchcase &c = cases[k];
        const measured &m = ms[at];
        bool memory = m.peakkb < memorylimitkb;
        memoryok = memoryok && memory;
        std::string verdict = memoryverdict(m.peakkb, memorylimitkb);
        if (c.verse && kjvat[k] >= 0) {
            double ratio = m.median / ms[static_cast<std::size_t>(kjvat[k])].median;
            verdict += ratioverdict(ratio, "bible", ratio <= 2.0, "target 2");
        }
        if (!c.verse) {
            verdict += m.median <= searchlimitms ? ", within 20 ms" : ", OVER 20 MS";
            if (diathekeat[k] >= 0) {
                double ratio = m.median / ms[static_cast<std::size_t>(diathekeat[k])].median;
                verdict += ratioverdict(ratio, "diatheke", ratio < 1.0, "target under 1");
            }
        }
        row(c.what, "bijbel", m, verdict + ", status " + std::to_string(m.status));
        at++;
        if (kjvat[k] >= 0)
            row(c.what, "bible", ms[at++], "");
        if (diathekeat[k] >= 0)
            row(c.what, "diatheke", ms[at++], "");
    }
    return memoryok ? 0 : 3;
}
