// The book menu and the chapter menus.
#include "content/texts.h"
#include "edition.h"
#include "grids.h"
#include "places/places.h"
#include "screens/screens.h"

#include <vector>

namespace {

constexpr int bookmenux = 47;
constexpr int chaptermenux = 35;

int
chaptermenu(const chapterlist &list)
{
    return menu(list.count, list.labels, chaptermenux, 8);
}

// The chapter index chosen from a book's list or lists, or -1.
int
pickchapter()
{
    const chapterlist &first = firstlist[book];
    const chapterlist &second = secondlist[book];
    if (second.count == 0)
        return chaptermenu(first);
    const int more = first.count - 1; // "meer", the first list's last item
    for (;;) {
        int k = chaptermenu(first);
        if (k != more)
            return k;
        int j = chaptermenu(second);
        if (j == -1)
            return -1;
        if (j != 0)
            return j + more - 1;
    }
}

// A module's book menu: all its books on one screen.
int
pickmodulebook()
{
    std::vector<const char *> names;
    for (std::int16_t b = 0; b < editionbooks(); b++)
        names.push_back(editionname(b));
    return bookgrid(editionbooks(), names.data(), book);
}

// The chapter shown on the pane's top row, by its index: the last whose heading is at or
// above it, 0 before the first.
int
chapternow()
{
    int k = 0;
    while (k + 1 < nchapters && chapterpos[k + 1] <= linepos[0])
        k++;
    return k;
}

// A module's chapter menu: every chapter of the book in a grid of their numbers.
int
pickmodulechapter()
{
    std::vector<int> numbers;
    for (int k = 0; k < nchapters; k++)
        numbers.push_back(headingnumber(loadedview(), k));
    return chaptergrid(nchapters, numbers.data(), chapternow());
}

} // namespace

void
choosebook()
{
    int k = readingmodule() ? pickmodulebook() : menu(nbooks, bookname, bookmenux, 15);
    if (k == -1 || k == book)
        return;
    recordjump();
    switchbook(static_cast<std::int16_t>(k));
    fillpane(0);
}

// A chapter the loaded file does not hold is ignored: the pane stays as it was.
void
choosechapter()
{
    int k = readingmodule() ? pickmodulechapter() : pickchapter();
    if (k >= 0 && k < nchapters) {
        recordjump();
        fillpane(chapterpos[k]);
    }
}
