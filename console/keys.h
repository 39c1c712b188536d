// The key decoder: turns the bytes a terminal sends into PC keys.
#pragma once

#include "keycodes.h"

// Decodes the first key in in[0..len-1]. Returns the number of bytes it takes (at least 1),
// with *key set to the key (0..255 plain, extendedkey + scan code extended, a mouse report as
// mousereport makes it, pastestartkey or pasteendkey) or -1 when the bytes make no key the
// programs know. Returns 0 when the bytes may be the start of a longer
// sequence and more could follow; with final set it decides with what it has.
int decodekey(const unsigned char *in, int len, bool final, int *key);
// The character set of typed letters: keycharset in charset.h.
