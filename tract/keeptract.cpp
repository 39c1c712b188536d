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

bool
takeline(std::string_view line)
{
    std::string_view key = keepword(line);
    int page = 0;
    if ((key != laatst && key != terug) || !keepnumber(keepword(line), npages, &page) ||
        page < 1 || !line.empty())
        return false;
    if (key == laatst)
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
readtractstate(std::string_view text)
{
    historyclear();
    stopped = 0;
    bool whole = keeplines(text, program, takeline);
    if (stopped > 0)
        historypush(pageplace(stopped));
    return whole;
}

void
tractkeepstart(int page)
{
    std::string text;
    stopped = 0;
    keepstatus status = keepread(&text);
    bool whole = status != keptdamaged;
    if (!text.empty())
        whole = readtractstate(text) && whole;
    if (historycount() > 0 && historyat(historycount() - 1).chapter == page)
        historypop(nullptr);
    keepknown(tractstate(page));
    if (!whole)
        shownotice(damagednotice);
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

