// tract's fixed texts besides the booklet: the contents screen's heading, and the three rows of
// the key legend under each screen.
#pragma once

extern const char contentsheading[];
extern const char *const readerlegend[3];
extern const char *const contentslegend[3];

// The search: the box's prompt and hint, its notice when nothing was found, the header of the
// list (%d pages, %s the query; for one page %s alone) and a page's name in it (%d).
extern const char findprompt[];
extern const char findhint[];
extern const char findnone[];
extern const char findheader[];
extern const char findoneheader[];
extern const char findpage[];
extern const char findanycase[]; // after the header: a word of capitals found in any case
