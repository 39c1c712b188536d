// The Bible reader's colours, named by what they colour (colour bytes, or a foreground alone
// where only the foreground changes).
#pragma once

#include "colours.h"

// The text pane, and the screen behind every box and menu.
constexpr int panecolours = colours(yellow, blue);
constexpr int versecolour = cyan;       // a verse's number
constexpr int addedcolour = lightgrey;  // the words the translators added, in [brackets]
constexpr int wordcolour = yellow;      // the words of a verse
constexpr int headingcolours = colours(blue, lightgrey); // a chapter's heading bar
constexpr int markedcolours = colours(blue, cyan); // a marked verse number: cyan in reverse
constexpr int foundcolours = colours(black, cyan); // a found word lit on the pane

// The status line and the legend of keys, [keys] lit.
constexpr int statuscolours = colours(black, lightgrey);
constexpr int statuskeycolour = lightred;

// Boxes, menus and lists over the pane.
constexpr int framecolours = colours(lightgrey, black);    // a frame, and a hint in a box
constexpr int rowcolours = colours(white, black);          // the rows and text inside
constexpr int chosencolours = colours(black, lightgrey);   // the chosen row; the search field
constexpr int noticecolours = colours(yellow, black);      // a question or a notice in a box
constexpr int bookrowcolours = colours(cyan, black);       // a book's name in the columns of books
constexpr int selectedcolours = colours(white, blue);      // the recalled query, selected
constexpr int hitfoundcolours = colours(yellow, black);    // a found word in the list of hits
constexpr int hitfoundchosen = colours(red, lightgrey);    // and on its chosen row

// The guide's red boxes: the frame, the text, and its two shades.
constexpr int guideframecolours = colours(red, lightgrey);
constexpr int guidecolours = colours(white, red);
constexpr int guidebright = white, guidedim = lightgrey;
