// Pictures of the programs' screens for the documentation: the in-memory console screen drawn
// as an SVG picture, and the scenes (a program run with a key script) that the pictures show.
#pragma once

#include "keycodes.h"

#include <string>
#include <vector>

// One screen cell in the picture, in pixels.
constexpr int svgcellwidth = 10;
constexpr int svgcellheight = 20;
constexpr int svgfontsize = 17;
constexpr int svgbaseline = 16; // from the top of a cell

// The colour of PC colour number 0..15 as "#RRGGBB".
const char *pccolourhex(int colour);

// The console's 80x25 screen as it is now, as a complete SVG document: one <rect> per run of
// one background colour in a row, one <text> per run of one foreground colour (a run of text
// ends at two blank cells in a row, so no text holds two spaces together), the code page 437
// glyphs as UTF-8, and the cursor as a bar when it is shown.
std::string screensvg(const std::string &title);

enum class program { tract, bible };

struct scene {
    std::string name;     // the picture's file name, without ".svg"
    std::string title;    // the picture's title
    program prog;         // the program that runs
    std::string argument; // bible's first argument; empty for none
    std::vector<int> keys; // bytes 0..255, and extended keys made with extkey
};

// The pictures of the documentation, in the order the README shows them.
const std::vector<scene> &scenes();

// Runs a scene on the scripted console until its key script runs out, and leaves the screen of
// that moment in memory. bible runs in booksdir, where its book files are. Returns false, with
// the reason in error, when the program ended before the script ran out.
bool runscene(const scene &s, const std::string &booksdir, std::string &error);
