// When the state is written: after a key once no other key waits, at most every quarter of a
// second, and at the end; each write applies this run's changes to the file as it is then.
#include "saving.h"

#include "console.h"
#include "popup.h"

#include <ctime>

namespace {

constexpr long spacingms = 250; // between two writes while keys come

struct savingstate {
    std::string program;
    keepkeyof keyof = nullptr;
    bool off = true;         // nothing is written this run
    std::string base;        // what the file held of this run's as it last read or wrote it
    std::string written;     // the state this run last wrote (or made at its start)
    std::string held;        // a state held back, to be written when its time comes
    bool holding = false;
    long lastwrite = -1000000; // ms on the monotonic clock
    bool told[keepunwritten + 1] = {};
    int run = 0;             // the keepruns() that told belongs to
};

savingstate sv;

long
nowms()
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000L + t.tv_nsec / 1000000L;
}

// Shows the notice of a problem, the first time in a run for its kind.
void
tell(const keepproblem &p)
{
    if (sv.run != keepruns()) {
        sv.run = keepruns();
        for (bool &t : sv.told)
            t = false;
    }
    if (p.fault == keepfine || sv.told[p.fault])
        return;
    sv.told[p.fault] = true;
    shownotice(keepnoticetext(p).c_str());
}

// After a read or write that failed: a file that is not to be used is left alone from now on,
// as at a start; the failure is told unless quiet.
void
failed(bool quiet)
{
    const keepproblem &p = keeplastproblem();
    if (p.fault == keeplater || p.fault == keepnotown || p.fault == keepnotfile)
        sv.off = true;
    if (!quiet)
        tell(p);
}

// The base with its lines of the picked keys replaced by disk's: what the run now knows of the
// file.
std::string
rebase(std::string_view disk, bool (*pick)(std::string_view key))
{
    std::string out = keepheader(sv.program);
    auto add = [&](std::string_view text, bool picked) {
        keeplines(text, sv.program, [&](std::string_view line) {
            keepkey k;
            if (sv.keyof(line, &k) && pick(k.key) == picked)
                out.append(line).push_back('\n');
            return true;
        });
    };
    add(sv.base, false);
    add(disk, true);
    return out;
}

// Writes mine; quiet: at the end or in a signal's last moment, where no notice can be seen.
void
save(const std::string &mine, bool quiet)
{
    sv.holding = false;
    sv.lastwrite = nowms();
    if (keepsave(sv.program, sv.base, mine, sv.keyof)) {
        sv.base = sv.written = mine;
        return;
    }
    failed(quiet);
}

// The key wait's task: the held-back state written when its time has come.
int
heldtask(bool now)
{
    if (!sv.holding || sv.off)
        return -1;
    long left = spacingms - (nowms() - sv.lastwrite);
    if (!now && left > 0)
        return static_cast<int>(left);
    save(sv.held, now);
    if (!now)
        consolepresent(); // a notice of a failure shows while no key comes
    return -1;
}

} // namespace

void
keepbegin(std::string_view program, keepstatus status, const std::string &taken,
          const std::string &mine, bool whole, keepkeyof keyof)
{
    sv.program = program;
    sv.keyof = keyof;
    sv.off = keepfolder().empty() || status == keptrefused || status == keptlater;
    sv.base = taken.empty() ? keepheader(program) : taken;
    sv.written = mine;
    sv.holding = false;
    sv.lastwrite = -1000000;
    consoleidle(heldtask);
    if (status == keptrefused || status == keptlater)
        tell(keeplastproblem());
    else if (status == keptdamaged || !whole)
        shownotice(damagednoticetext(keeppath()).c_str());
}

void
keepidle(const std::string &mine)
{
    if (sv.off || (!sv.holding && mine == sv.written))
        return;
    if (keywaiting() || nowms() - sv.lastwrite < spacingms) {
        sv.held = mine; // the next key, the key wait or the end writes it
        sv.holding = true;
        return;
    }
    consolepresent(); // the screen first: the write must not hold up what the key showed
    save(mine, false);
}

void
keepfinal(const std::string &mine)
{
    if (!sv.off && (sv.holding || mine != sv.written))
        save(mine, true);
    sv.holding = false;
}

bool
keeptakein(const std::string &mine, bool (*pick)(std::string_view key), bool quiet,
           const std::function<std::string(const std::string &merged)> &take)
{
    if (sv.off || keepfolder().empty())
        return false;
    std::string disk;
    keepstatus status = keepread(&disk);
    if (status == keptrefused || status == keptlater) {
        failed(quiet);
        return false;
    }
    std::string merged = keepmerge(sv.program, sv.base, mine, disk, sv.keyof);
    sv.base = rebase(disk, pick);
    bool saved = !sv.holding && mine == sv.written;
    std::string now = take(merged);
    // What was taken in is in the file already: it alone is no reason to write.
    if (saved)
        sv.written = now;
    if (sv.holding)
        sv.held = now;
    return true;
}
