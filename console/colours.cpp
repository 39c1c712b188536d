// Colours of later output set from a colour byte.
#include "colours.h"

#include "console.h"

void
setcolours(int attr)
{
    textcolor(attr & 15);
    textbackground(attr >> 4);
}
