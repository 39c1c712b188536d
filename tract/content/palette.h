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

// The search: its box and field as the Bible reader's, the list of pages with its chosen row and
// the found words in it, and a found word lit on the page.
constexpr int findboxcolours = colours(white, black);
constexpr int findfieldcolours = colours(black, lightgrey);
constexpr int findhintcolours = colours(lightgrey, black);
constexpr int findnoticecolours = colours(yellow, black);
constexpr int foundrowcolours = colours(white, black);
constexpr int foundchosencolours = colours(black, lightgrey);
constexpr int foundwordcolours = colours(yellow, black);
constexpr int foundwordchosen = colours(red, lightgrey);
constexpr int pagefoundcolours = colours(black, cyan);
