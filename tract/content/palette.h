// tract's colours, named by what they colour (colour bytes, or a foreground alone where only
// the foreground changes).
#pragma once

#include "colours.h"

// The reader: the red screen with its double frame and the page number in it, the key legend,
// and the page area, whose markup lights words, dims them back, and shows them in reverse.
constexpr int readerframecolours = colours(lightcyan, red);
constexpr int legendcolours = colours(black, lightgrey);
constexpr int pagecolours = colours(green, black);
constexpr int pagebright = yellow, pageplain = green;
constexpr int pagereverse = colours(black, lightgrey);

// The contents screen: the frame on blue, the page numbers and titles of the chapters on black,
// and the bar of the chosen one.
constexpr int contentsframecolours = colours(yellow, blue);
constexpr int entrybackground = black;
constexpr int entrypagecolour = lightred, entrytitlecolour = cyan;
constexpr int entrybarcolours = colours(black, lightgrey);
