// tract's fixed texts besides the booklet: the contents screen's heading, and the three rows of
// the key legend under each screen.
#pragma once

extern const char contentsheading[];
extern const char *const readerlegend[3];
extern const char *const contentslegend[3];
