// The way back and the state file of the Bible reader: the place where reading stopped, the
// places before the last jumps, and the bookmarks, in a file of lines such as
// "laatst Lukas 15:11", "terug Psalm 23" and "merk 3 Johannes 3:16".
#include "bible.h"
#include "console.h"
#include "content/texts.h"

#include <vector>

namespace {

constexpr char program[] = "bijbel";
constexpr std::string_view laatst = "laatst", terug = "terug", merk = "merk";

// A line of the state file as read: what it keeps (the place where reading stopped, a place
// to go back to, a bookmark's slot 1..9) and the place.
struct entry {
    int slot; // -1 laatst, 0 terug, 1..9 merk; -2 a place the books do not hold
    place at;
    std::string words;
};

std::vector<entry> entries;

// The place where the last run stopped, as the state file at start said.
place laststop;
bool haslaststop = false;

bool
takeline(std::string_view line)
{
    std::string_view key = keepword(line);
    int slot = -1;
    if (key == merk) {
        if (!keepnumber(keepword(line), nmarks, &slot) || slot < 1)
            return false;
    } else if (key == terug) {
        slot = 0;
    } else if (key != laatst) {
        return false;
    }
    place p;
    if (!parseplace(line, &p))
        return false;
    entries.push_back({slot, p, {}});
    return true;
}

// Drops the places that the books as they are now do not hold, walking each book once, and
// takes the first words of the marks' verses. A place in a book whose file cannot be read is
// kept as it is: the file may come back.
bool
checkplaces()
{
    std::vector<wantedplace> wanted;
    for (const entry &e : entries)
        wanted.push_back({e.at, false, {}});
    bool whole = true;
    for (std::int16_t b = 0; b < nbooks; b++) {
        bool any = false;
        for (const entry &e : entries)
            any = any || e.at.book == b;
        if (!any)
            continue;
        bool read = findplaces(b, wanted.data(), static_cast<int>(wanted.size()));
        for (std::size_t i = 0; i < entries.size(); i++) {
            if (entries[i].at.book != b)
                continue;
            if (read && !wanted[i].found) {
                entries[i].slot = -2;
                whole = false;
            }
            entries[i].words = wanted[i].words;
        }
    }
    return whole;
}

} // namespace

std::string
biblestate()
{
    std::string s = keepheader(program);
    s += std::string(laatst) + " " + placetext(hereplace()) + "\n";
    for (int i = 0; i < historycount(); i++)
        s += std::string(terug) + " " + placetext(historyat(i)) + "\n";
    for (int slot = 0; slot < nmarks; slot++) {
        place p;
        if (markat(slot, &p))
            s += std::string(merk) + " " + std::to_string(slot + 1) + " " + placetext(p) + "\n";
    }
    return s;
}

bool
readbiblestate(std::string_view text)
{
    historyclear();
    clearmarks();
    entries.clear();
    bool whole = keeplines(text, program, takeline);
    whole = checkplaces() && whole;
    const place *stopped = nullptr;
    for (const entry &e : entries) {
        if (e.slot == -1)
            stopped = &e.at;
        else if (e.slot == 0)
            historypush(e.at);
        else if (e.slot > 0)
            setmark(e.slot - 1, e.at, e.words);
    }
    // Backspace goes first to where the last run stopped.
    if (stopped)
        historypush(*stopped);
    haslaststop = stopped != nullptr;
    if (stopped)
        laststop = *stopped;
    entries.clear();
    return whole;
}

void
recordjump()
{
    historypush(hereplace());
}

// A place whose book file has gone, or whose verse the book no longer holds, is passed over.
void
goback()
{
    place p;
    while (historypop(&p))
        if (!sameplace(p, hereplace()) && showplace(p))
            return;
}

bool
keptstop(place *p)
{
    if (!haslaststop || historycount() == 0 || !sameplace(historyat(historycount() - 1), laststop))
        return false;
    *p = laststop;
    return true;
}

void
keepstart()
{
    haslaststop = false;
    std::string text;
    keepstatus status = keepread(&text);
    bool whole = status != keptdamaged;
    if (!text.empty()) {
        consolepresent(); // the first screen before the other books are read for the check
        whole = readbiblestate(text) && whole;
    }
    if (historycount() > 0 && sameplace(historyat(historycount() - 1), hereplace()))
        historypop(nullptr);
    keepknown(biblestate());
    if (!whole)
        shownotice(damagednotice);
}

void
keepafterkey()
{
    if (keepfolder().empty() || keywaiting())
        return;
    consolepresent(); // what the key showed goes to the terminal before the state is built
    keepidle(biblestate());
}

void
keepend()
{
    if (!keepfolder().empty())
        keepfinal(biblestate());
}
