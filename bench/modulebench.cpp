// modulebench: the Bible reader's first screen over a module (Debian's KJV) beside its first
// screen of the five book files, in an 80x25 pseudo-terminal, in interleaved rounds (a start of
// each in turn, so that the load of the machine touches both alike). Target: the median first
// screen over the module within 1.5 x that of the five books; it also prints the bytes of each
// first screen and the peak memory. Ends with status 3 when the target is missed, 2 when it
// cannot measure (the module is not installed).
#include "session.h"
#include "workdir.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace ptybench;

namespace {

constexpr double targetratio = 1.5;

struct options {
    std::string bible, books, module = "engKJV2006eb";
    int rounds = 21;
};

[[noreturn]] void
usage(const char *why)
{
    if (why)
        std::fprintf(stderr, "modulebench: %s\n", why);
    std::fprintf(stderr, "usage: modulebench --bible PATH --books DIR [--module NAME] [--rounds N]\n"
                         "  --bible PATH    the built Bible reader\n"
                         "  --books DIR     the folder of the built book files\n"
                         "  --module NAME   the module to open (default engKJV2006eb)\n"
                         "  --rounds N      starts of each, in turn (default 21)\n");
    std::exit(why ? 2 : 0);
}

options
parse(int argc, char **argv)
{
    options o;
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                usage((a + " needs a value").c_str());
            return argv[++i];
        };
        if (a == "--bible")
            o.bible = std::filesystem::absolute(value()).string();
        else if (a == "--books")
            o.books = value();
        else if (a == "--module")
            o.module = value();
        else if (a == "--rounds")
            o.rounds = std::max(1, std::min(1000, std::atoi(value().c_str())));
        else if (a == "--help" || a == "-h")
            usage(nullptr);
        else
            usage(("unknown option " + a).c_str());
    }
    if (o.bible.empty() || o.books.empty())
        usage("--bible and --books are needed");
    return o;
}

struct start {
    double ms;
    size_t bytes;
    long peakkb;
    bool full;
};

// One start to its first full screen, then E.
bool
startonce(const launch &what, start &out, std::string &error)
{
    session s(completion{});
    if (!s.start(what, error))
        return false;
    response first = s.firstscreen();
    if (first.gone || first.timedout) {
        error = "no first screen: " + first.bytes.substr(0, 200);
        return false;
    }
    out = {first.ms, first.bytes.size(), -1, !s.view().text(24).empty()};
    ending e = s.finish("e");
    out.peakkb = e.hwmkb > 0 ? e.hwmkb : e.maxrsskb;
    return true;
}

double
median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int
main(int argc, char **argv)
{
    options o = parse(argc, argv);
    workdir dir;
    std::string error;
    if (!dir.make(o.books, error)) {
        std::fprintf(stderr, "modulebench: %s\n", error.c_str());
        return 2;
    }
    const std::string scratch = dir.path();
    launch five{scratch, {o.bible, "L"}, {{"TERM", "xterm-256color"}}, {"BIJBEL_MODULE"}};
    launch module = five;
    module.argv = {o.bible, "--module", o.module};
    for (launch *l : {&five, &module}) {
        l->setenv.push_back({"XDG_CACHE_HOME", scratch + "/cache"});
        l->setenv.push_back({"XDG_STATE_HOME", scratch + "/state"});
        l->setenv.push_back({"VELMARIS_STATE", "off"});
    }
    start s{};
    if (!startonce(module, s, error)) { // the first makes the module's cache
        std::fprintf(stderr, "modulebench: %s cannot be read: %s\n", o.module.c_str(),
                     error.c_str());
        return 2;
    }
    std::vector<double> fivems, modulems;
    start lastfive{}, lastmodule{};
    for (int r = 0; r < o.rounds; r++) {
        if (!startonce(five, lastfive, error) || !startonce(module, lastmodule, error)) {
            std::fprintf(stderr, "modulebench: %s\n", error.c_str());
            return 2;
        }
        fivems.push_back(lastfive.ms);
        modulems.push_back(lastmodule.ms);
    }
    double f = median(fivems), m = median(modulems);
    std::printf("%-28s %10s %10s %10s\n", "first screen", "median ms", "bytes", "peak KB");
    std::printf("%-28s %10.2f %10zu %10ld\n", "five books (bible L)", f, lastfive.bytes,
                lastfive.peakkb);
    std::printf("%-28s %10.2f %10zu %10ld\n", ("--module " + o.module).c_str(), m,
                lastmodule.bytes, lastmodule.peakkb);
    bool met = m <= targetratio * f;
    std::printf("module within %.1f x the five books (%.2f x, %d interleaved rounds): %s\n",
                targetratio, f > 0 ? m / f : 0.0, o.rounds, met ? "met" : "missed");
    if (!lastfive.full || !lastmodule.full)
        std::printf("warning: a first screen left the last text row empty\n");
    return met ? 0 : 3;
}
