// The places a reader can go back to: the newest at the end, the oldest forgotten first.
#include "keep.h"

namespace {

place places[maxhistory];
int count = 0;

} // namespace

bool
sameplace(const place &a, const place &b)
{
    return a.book == b.book && a.chapter == b.chapter && a.verse == b.verse;
}

void
historyclear()
{
    count = 0;
}

void
historypush(const place &p)
{
    if (count > 0 && sameplace(places[count - 1], p)) {
        places[count - 1] = p; // the same place, its line as it is now
        return;
    }
    if (count == maxhistory) {
        for (int i = 1; i < count; i++)
            places[i - 1] = places[i];
        count--;
    }
    places[count++] = p;
}

bool
historypop(place *p)
{
    if (count == 0)
        return false;
    count--;
    if (p)
        *p = places[count];
    return true;
}

int
historycount()
{
    return count;
}

const place &
historyat(int i)
{
    return places[i];
}
