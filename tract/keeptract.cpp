// What tract keeps between runs: the page where reading stopped and the pages before the last
// jumps from the contents, in a file of lines such as "laatst 12" and "terug 3".
#include "content/booklet.h"
#include "keep.h"
#include "popup.h"
#include "saving.h"
#include "tract.h"

namespace {

constexpr char program[] = "tract";
constexpr std::string_view laatst = "laatst", terug = "terug";

place
pageplace(int page)
{
    return {0, static_cast<std::int16_t>(page), 0, -1};
}

int stopped = 0; // the page where the last run stopped, as the file at start said

// What a line of the state file is about: the page where reading stopped, or a page to go back
// to; false for a line that is neither.
bool
keyof(std::string_view line, keepkey *key)
{
    std::string_view rest = line;
    std::string_view word = keepword(rest);
    int page = 0;
    if ((word != laatst && word != terug) || !keepnumber(keepword(rest), npages, &page) ||
        page < 1 || !rest.empty())
        return false;
    *key = {word, word == terug};
    return true;
}

bool
takeline(std::string_view line)
{
    keepkey key;
    if (!keyof(line, &key))
        return false;
    std::string_view rest = line;
    keepword(rest);
    int page = 0;
    keepnumber(keepword(rest), npages, &page);
    if (!key.list)
        stopped = page;
    else
        historypush(pageplace(page));
    return true;
}

} // namespace

std::string
tractstate(int page)
{
    std::string s = keepheader(program);
    s += std::string(laatst) + " " + std::to_string(page) + "\n";
    for (int i = 0; i < historycount(); i++)
        s += std::string(terug) + " " + std::to_string(historyat(i).chapter) + "\n";
    return s;
}

bool
readtractstate(std::string_view text, std::string *taken)
{
    historyclear();
    stopped = 0;
    bool whole = keeplines(text, program, takeline, taken);
    if (stopped > 0)
        historypush(pageplace(stopped));
    return whole;
}

void
tractkeepstart(int page)
{
    std::string text, taken;
    stopped = 0;
    keepstatus status = keepread(&text);
    bool whole = true;
    if (!text.empty() && status != keptlater)
        whole = readtractstate(text, &taken);
    if (historycount() > 0 && historyat(historycount() - 1).chapter == page)
        historypop(nullptr);
    keepbegin(program, status, taken, tractstate(page), whole, keyof);
}

int
tractstopped()
{
    return stopped;
}

void
tractjump(int from)
{
    historypush(pageplace(from));
}

int
tractback(int page)
{
    place p;
    while (historypop(&p))
        if (p.chapter != page)
            return p.chapter;
    return page;
}

