// The Bible reader, room by room: include this for all of it, or a room's own header for one.
#pragma once

#include "edition/book.h"   // the loaded book, walks through the books, references
#include "places/places.h"  // places, the way back, the bookmarks, the state file
#include "screens/screens.h" // start-up, key loop, pane, boxes, menus, guide, info
#include "search/search.h"  // the search, the search box, the list of hits

#include "popup.h"
#include "saving.h"
