// The screen's size and its cells.
#pragma once

constexpr int screencols = 80;
constexpr int screenrows = 25;

// One screen cell: the character byte and the colour byte (background * 16 + foreground).
struct cell {
    unsigned char ch;
    unsigned char attr;
};
