// The book menu and the chapter menus.
#include "bible.h"
#include "content/texts.h"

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

} // namespace

void
choosebook()
{
    int k = menu(nbooks, bookname, bookmenux, 15);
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
    int k = pickchapter();
    if (k >= 0 && k < nchapters) {
        recordjump();
        fillpane(chapterpos[k]);
    }
}
