// The screen's size, its cells and their colours.
#pragma once

constexpr int screencols = 80;
constexpr int screenrows = 25;

// One screen cell: the character byte and the colour byte (background * 16 + foreground).
struct cell {
    unsigned char ch;
    unsigned char attr;
};

// The ANSI colour number of a PC colour's low three bits (the PC counts blue first, ANSI red).
constexpr int ansicolour[8] = {0, 4, 2, 6, 1, 5, 3, 7};
// The usual RGB values of the sixteen PC colours, for terminals that take direct colours.
constexpr int pcrgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                           0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                           0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
