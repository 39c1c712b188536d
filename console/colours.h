// The sixteen colours of the PC's text screen by name, and the colour byte of a cell made of
// them. Backgrounds are the first eight.
#pragma once

enum pccolour : int {
    black, blue, green, cyan, red, magenta, brown, lightgrey,
    darkgrey, lightblue, lightgreen, lightcyan, lightred, lightmagenta, yellow, white,
};

// The colour byte of a foreground on a background: background * 16 + foreground.
constexpr int
colours(int foreground, int background)
{
    return background << 4 | foreground;
}

void setcolours(int attr); // later output in the colours of a colour byte
