// The text of bijbel --help: the usage before the keys of the text pane, and what follows them.
#pragma once

extern const char bibleusage[];
extern const char bibleafter[];
