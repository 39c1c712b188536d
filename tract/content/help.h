// The text of tract --help: the usage before the reader's keys, and what follows them.
#pragma once

extern const char tractusage[];
extern const char tractafter[];
