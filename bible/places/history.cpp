// The way back and the state file of the Bible reader: the place where reading stopped, the
// places before the last jumps, and the bookmarks, in a file of lines such as
// "laatst Lukas 15:11", "terug Psalm 23" and "merk 3 Johannes 3:16".
#include "console.h"
#include "content/texts.h"
#include "edition.h"
#include "places/places.h"
#include "saving.h"

#include <vector>

namespace {

constexpr char program[] = "bijbel";
constexpr std::string_view laatst = "laatst", terug = "terug", merk = "merk";

// A line of the state file as read: what it keeps (the place where reading stopped, a place
// to go back to, a bookmark's slot 1..9) and the place.
struct entry {
    int slot; // -1 laatst, 0 terug, 1..9 merk
    place at;
    std::string words;
};

std::vector<entry> entries;

// The place where the last run stopped, as the state file at start said.
place laststop;
bool haslaststop = false;

// What a line of the state file is about: the place where reading stopped, a place to go back
// to, or a bookmark's slot; false for a line that is none of these or holds no place.
bool
keyof(std::string_view line, keepkey *key)
{
    std::string_view rest = line;
    std::string_view word = keepword(rest);
    if (word == merk) {
        int slot = 0;
        std::string_view number = keepword(rest);
        if (!keepnumber(number, nmarks, &slot) || slot < 1)
            return false;
        *key = {line.substr(0, word.size() + 1 + number.size()), false};
    } else if (word == terug || word == laatst) {
        *key = {word, word == terug};
    } else {
        return false;
    }
    place p;
    return parseplace(rest, &p);
}

bool
takeline(std::string_view line)
{
    keepkey key;
    if (!keyof(line, &key))
        return false;
    std::string_view rest = line;
    std::string_view word = keepword(rest);
    int slot = -1;
    if (word == merk)
        keepnumber(keepword(rest), nmarks, &slot);
    else if (word == terug)
        slot = 0;
    place p;
    parseplace(rest, &p);
    entries.push_back({slot, p, {}});
    return true;
}

// Takes the first words of the marks' verses, walking each book once. A place that the books
// as they are now do not hold is kept as it was written: another folder's books may hold it,
// and using it passes it over.
void
findwords()
{
    std::vector<wantedplace> wanted;
    for (const entry &e : entries)
        wanted.push_back({e.at, false, {}});
    for (std::int16_t b = 0; b < editionbooks(); b++) {
        bool any = false;
        for (const entry &e : entries)
            any = any || (e.at.book == b && e.slot > 0);
        if (!any)
            continue;
        findplaces(b, wanted.data(), static_cast<int>(wanted.size()));
        for (std::size_t i = 0; i < entries.size(); i++)
            if (entries[i].at.book == b)
                entries[i].words = wanted[i].words;
    }
}

} // namespace

std::string
biblestate()
{
    std::string s = keepheader(program);
    s += std::string(laatst) + " " + keptplacetext(hereplace()) + "\n";
    for (int i = 0; i < historycount(); i++)
        s += std::string(terug) + " " + keptplacetext(historyat(i)) + "\n";
    for (int slot = 0; slot < nmarks; slot++) {
        place p;
        if (markat(slot, &p))
            s += std::string(merk) + " " + std::to_string(slot + 1) + " " + keptplacetext(p) + "\n";
    }
    return s;
}

bool
readbiblestate(std::string_view text, std::string *taken)
{
    historyclear();
    clearmarks();
    entries.clear();
    bool whole = keeplines(text, program, takeline, taken);
    findwords();
    const place *stopped = nullptr;
    for (const entry &e : entries) {
        if (e.slot == -1)
            stopped = &e.at;
        else if (e.slot == 0)
            historypush(e.at);
        else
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

namespace {

bool
ismark(std::string_view key)
{
    return key.size() > merk.size() && key.substr(0, merk.size()) == merk &&
           key[merk.size()] == ' ';
}

// Sets the bookmarks to those of a state text; a mark whose place is the same keeps its
// words, and only the books of the others are walked for theirs.
std::string
takemarks(const std::string &text)
{
    entries.clear();
    keeplines(text, program, takeline);
    std::vector<entry> marks;
    bool slotset[nmarks] = {};
    for (const entry &e : entries) {
        place p;
        if (e.slot > 0 && !(markat(e.slot - 1, &p) && sameplace(p, e.at)))
            marks.push_back(e);
        if (e.slot > 0)
            slotset[e.slot - 1] = true;
    }
    entries = marks;
    findwords();
    for (int slot = 0; slot < nmarks; slot++)
        if (!slotset[slot])
            clearmark(slot);
    for (const entry &e : entries)
        setmark(e.slot - 1, e.at, e.words);
    entries.clear();
    return biblestate();
}

} // namespace

void
takeinmarks(bool quiet)
{
    if (!keepfolder().empty())
        keeptakein(biblestate(), ismark, quiet, takemarks);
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
    int n = historycount();
    if (!haslaststop || n == 0 || !sameplace(historyat(n - 1), laststop))
        return false;
    *p = laststop;
    return true;
}

void
keepstart()
{
    haslaststop = false;
    std::string text, taken;
    keepstatus status = keepread(&text);
    bool whole = true;
    if (!text.empty() && status != keptlater) {
        consolepresent(); // the first screen before the other books are read for the words
        whole = readbiblestate(text, &taken);
    }
    if (historycount() > 0 && sameplace(historyat(historycount() - 1), hereplace()))
        historypop(nullptr);
    keepbegin(program, status, taken, biblestate(), whole, keyof);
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

void
placesreset()
{
    historyclear();
    clearmarks();
}
