// The keys as the programs see them: the plain key bytes they act on, the PC scan codes of the
// extended keys, and the one value that carries either kind of key through a backend, the key
// decoder and a test's key list.
#pragma once

// Plain key bytes.
constexpr int keybackspace = 8;
constexpr int keyenter = 13;
constexpr int keyesc = 27;

// PC scan codes of the extended keys the terminal can send. getch gives 0, then the scan code.
enum scancode : int {
    scanf1 = 59, // F2..F10 follow as 60..68
    scanf10 = 68,
    scanhome = 71,
    scanup = 72,
    scanpgup = 73,
    scanleft = 75,
    scanright = 77,
    scanend = 79,
    scandown = 80,
    scanpgdn = 81,
    scanins = 82,
    scandel = 83,
};

// A key as one value: 0..255 a plain byte, extendedkey + scan code an extended key.
constexpr int extendedkey = 0x100;

// The value of an extended key.
constexpr int
extkey(int scan)
{
    return extendedkey + scan;
}
