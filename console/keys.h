// The key decoder: turns the bytes a terminal sends into PC keys.
#pragma once

// PC scan codes of the extended keys the terminal can send.
enum scancode : int {
    scanf1 = 59, scanhome = 71, scanup = 72, scanpgup = 73, scanleft = 75, scanright = 77,
    scanend = 79, scandown = 80, scanpgdn = 81, scanins = 82, scandel = 83,
};

// Decodes the first key in in[0..len-1]. Returns the number of bytes it takes (at least 1),
// with *key set to the key (0..255 plain, 0x100 + scan code extended) or -1 when the bytes
// make no key the programs know. Returns 0 when the bytes may be the start of a longer
// sequence and more could follow; with final set it decides with what it has.
int decodekey(const unsigned char *in, int len, bool final, int *key);
