/*
 * Drives the reader with scripted keys.
 */
#include "testreader.h"

#include "scripted.h"
#include "tract.h"

void
runreader(const std::vector<int> &keys)
{
    scriptstart();
    scriptlist(keys);
    // E returns normally; running out of keys throws.
    try {
        tractmain();
    } catch (const keysexhausted &) {
    }
}
