// Inside the terminal's output: the picture of what the terminal shows (its cells, cursor, pen,
// scroll region and character set), the capabilities it was loaded with, and the operations
// the output's files share. Only the output's own files include this header.
#pragma once

#include "cells.h"
#include "charset.h"

#include <string>
#include <string_view>

namespace picture {

constexpr unsigned char unknown = 0xFF; // the look of a terminal cell that is not known
constexpr int nopen = -2;               // a pen colour that is not known
constexpr int defaultcolour = -1;       // the terminal's own default colour
constexpr int maxmoves = 16;
constexpr int scrollgain = 24;          // cells a scroll must bring into place to be worth it
constexpr int longestmotion = 4;        // repeated one-step motions tried at most

constexpr int directcolours = 0x1000000; // the colour count of a terminal that takes RGB

// The character set the terminal is in: its normal one, its line-drawing one, or not known.
constexpr int normalset = 0;
constexpr int lineset = 1;
constexpr int unknownset = -1;

struct capabilities {
    std::string cup, hpa, vpa, cuf, cub, cub1, cud1, cr, csr, ind, indn, ri, rin;
    std::string il, il1, dl, dl1, ich, ich1;
    std::string el, ech, clear, setaf, setab, op, sgr0, bold, rev, civis, cnorm, bel;
    std::string boldoff, revoff; // empty where only sgr0 ends the attribute
    std::string smacs, rmacs, enacs, acsc;
    bool bce, am, xenl;
    bool rgb; // setaf and setab take RGB values
    int colours;
};

// What the terminal shows in one cell: the byte whose glyph was sent and the colour byte it
// was sent with (for a blank only its background counts), or unknown.
struct shown {
    unsigned char ch;
    unsigned char attr;
};

// Rows top..bottom (0-based) moved by `by`. A scroll moves the rows across the terminal's
// whole width; cells beside the moved columns that differ afterwards are sent as cells.
struct move {
    int top, bottom, by;
};

// A motion with its parameters filled in, kept in place: all zero until it is made, so that
// slots never used take no memory (a table of strings would be built, and so touched, whole
// at start). A longer motion than the slot holds is made each time.
struct motion {
    unsigned char size;
    char bytes[15];
};

// Capability strings with their parameters filled in, made once each: motions and colours
// are asked for again and again. An empty slot is not made yet.
struct formatted {
    motion rowstart[screenrows]; // the cursor motion to the first column of each row
    motion hpa[screencols], vpa[screenrows], cuf[screencols], cub[screencols];
    motion ech[screencols + 1];
    bool any; // some motion is made
};

struct outputstate {
    capabilities cap;
    formatted made;
    std::string setaf[16], setab[8];    // the colours made, by PC colour
    int rows, cols;                     // the terminal's size
    bool centred;                       // the screen in the middle of a larger terminal
    int top, left;                      // the terminal cell of the screen's 1,1, 0-based
    shown cells[screenrows][screencols];
    shown want[screenrows][screencols]; // the look of the screen the update sends
    bool repaint;                       // clear the terminal before the next update
    int crow, ccol;                     // the terminal's cursor, 0-based; crow < 0 unknown
    int fg, bg;                         // the pen's colours, nopen when not known
    bool bold, rev;                     // the pen's attributes
    int regiontop, regionbottom;        // the scroll region; regiontop < 0 unknown
    int visible;                        // cursor visibility last sent, -1 unknown
    move moves[maxmoves];               // row moves since the last update
    int nmoves;
    unsigned char visualof[256];        // visual() of every colour byte, made at setup
    glyphtable glyphs;                  // the bytes that show each code page 437 byte
    bool usesacs;                       // some glyph is sent in the line-drawing set
    int acs;                            // the character set the terminal is in
};

extern outputstate o;

// ---- the picture (outputlook.cpp) ----
// A capability with one parameter, filled in once into slot.
const std::string &made(std::string &slot, const std::string &cap, int a);
// A motion with one parameter, filled in once into slot; valid until the next motion is made.
std::string_view made(motion &slot, const std::string &cap, int a);
// The cursor motion to row r, column c (0-based, of the screen). Only those to a row's first
// column, where each row is painted from, are kept; the others are made each time, since kept
// for each of the 2,000 cells they would cost more pages than making them costs time.
std::string cupstring(int r, int c);
// The motions made so far forgotten, for a new terminal or place; with colours, also the
// colours.
void forgetmade(bool colours);
// Whether a code page 437 byte shows as a blank.
bool isblank(unsigned char ch);
// The colour byte as this terminal can show it.
int visual(int attr);
// A cell as this terminal shows it.
shown look(cell c);
// Whether a terminal cell shows the look wanted.
bool matches(shown have, shown want);
// Every cell of the picture not known.
void forgetcells();
// Nothing about the terminal known: cells, cursor, pen, region, visibility, moves.
void forgetall();
// The character set the terminal is in after a string that may change it.
void charsetafter(const std::string &s);
// Appends what puts the terminal in its normal character set, where it may not be.
void normalcharset(std::string &out);
// The character set not known, where the line-drawing set is used at all.
void forgetcharset();
// Whether the terminal is exactly the screen's size.
bool exactsize();

// ---- the pen (outputpen.cpp) ----
// Appends sgr0: attributes and colours the terminal's own.
void resetpen(std::string &out);
// Whether the pen is the terminal's default one.
bool pendefault();
// Appends what sets the pen for a cell of colour attr; a blank needs only its background.
void setpen(int attr, bool blank, std::string &out);
// Whether a cell of colour attr comes out right with the pen as it is.
bool penfits(int attr, bool blank, unsigned char ch);

// ---- cursor motion (outputmotion.cpp) ----
// s repeated n times.
std::string repeated(const std::string &s, int n);
// Appends the cheapest motion to row r, column c; want is row r of the screen, or nullptr.
void moveto(int r, int c, const cell *want, std::string &out);

// ---- cells (outputcells.cpp) ----
// Appends what sets the whole terminal as the scroll region.
void fullregion(std::string &out);
// Appends what makes row r of the terminal show row want of the screen.
void paintrow(const cell *want, int r, std::string &out);

// ---- scrolling (outputscroll.cpp) ----
// The background most cells of rows top..bottom want.
int commonbackground(int top, int bottom);
// Appends a scroll of the rows of m, where that saves bytes.
void scroll(const move &m, std::string &out);
// Appends a scroll for rows that show what other rows of the terminal show, where one pays.
void findmoves(std::string &out);

// ---- the capabilities (outputcaps.cpp) ----
// The loaded terminal's capabilities into o.cap.
void loadcapabilities();

} // namespace picture
