// The texts of the pop-ups both programs share: the key help's title and its closing line.
#pragma once

extern const char helptitle[];
extern const char helpclose[];
