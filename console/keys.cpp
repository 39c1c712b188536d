#include "keys.h"

#include "charset.h"
#include "cp437.h"

namespace {

constexpr int nokey = -1;

// ESC [ n ~ : the keys of the VT220 editing block and function keys.
struct tildekey {
    int number;
    int scan;
};
constexpr tildekey tildekeys[] = {
    {1, scanhome},       {2, scanins},        {3, scandel},        {4, scanend},
    {5, scanpgup},       {6, scanpgdn},       {7, scanhome},       {8, scanend},
    {11, scanf1},        {12, scanf1 + 1},    {13, scanf1 + 2},    {14, scanf1 + 3},
    {15, scanf1 + 4},    {17, scanf1 + 5},    {18, scanf1 + 6},    {19, scanf1 + 7},
    {20, scanf1 + 8},    {21, scanf10},
};

// The final byte of ESC [ A, ESC O A and the like.
int
letterkey(unsigned char c)
{
    switch (c) {
    case 'A': return extendedkey + scanup;
    case 'B': return extendedkey + scandown;
    case 'C': return extendedkey + scanright;
    case 'D': return extendedkey + scanleft;
    case 'H': return extendedkey + scanhome;
    case 'F': return extendedkey + scanend;
    default: return nokey;
    }
}

int
ss3key(unsigned char c)
{
    if (c >= 'P' && c <= 'S')
        return extendedkey + scanf1 + (c - 'P');
    return letterkey(c);
}

// The key of a complete CSI sequence with its parameter bytes and final byte.
int
csikey(const unsigned char *params, int n, unsigned char final)
{
    bool plain = n == 0 || (n == 1 && params[0] == '1');
    if (final != '~')
        return plain ? letterkey(final) : nokey;
    int number = 0;
    for (int i = 0; i < n; i++) {
        if (params[i] < '0' || params[i] > '9')
            return nokey; // a modifier or private parameter: a key we do not offer
        number = number * 10 + (params[i] - '0');
        if (number > 99)
            return nokey;
    }
    for (const tildekey &t : tildekeys)
        if (t.number == number)
            return extendedkey + t.scan;
    return nokey;
}

// A mouse report with the button byte b (the buttons in its low two bits, 32 for motion, 64
// for the wheel; Shift, Alt and Ctrl add 4, 8 and 16) at column x, row y, counted from 1: a
// press of the left button and a turn of the wheel; releases, motion and the other buttons
// are no key.
int
mousekeyof(int b, int x, int y, bool press)
{
    if (!press || (b & 32) || x < 1 || y < 1)
        return nokey;
    if (b & 64) {
        if ((b & 3) > 1)
            return nokey; // the wheel's sideways turns
        return mousereport((b & 3) == 0 ? mousewheelup : mousewheeldown, x, y);
    }
    return (b & 3) == 0 ? mousereport(mouseclick, x, y) : nokey;
}

// The parameters of an SGR mouse report, "<b;x;y", pressed with final M, released with m.
int
sgrmousekey(const unsigned char *params, int n, unsigned char final)
{
    int v[3] = {0, 0, 0}, k = 0;
    for (int i = 1; i < n; i++) {
        if (params[i] == ';') {
            if (++k > 2)
                return nokey;
        } else if (params[i] >= '0' && params[i] <= '9') {
            v[k] = v[k] * 10 + (params[i] - '0');
            if (v[k] > 99999)
                return nokey;
        } else {
            return nokey;
        }
    }
    return k == 2 ? mousekeyof(v[0], v[1], v[2], final == 'M') : nokey;
}

int
decodecsi(const unsigned char *in, int len, bool final, int *key)
{
    if (len >= 3 && in[2] == '[') { // the Linux console's F1..F5: ESC [ [ A..E
        if (len < 4)
            return final ? (*key = nokey, len) : 0;
        *key = in[3] >= 'A' && in[3] <= 'E' ? extendedkey + scanf1 + (in[3] - 'A') : nokey;
        return 4;
    }
    int i = 2;
    while (i < len && in[i] >= 0x20 && in[i] <= 0x3F)
        i++;
    if (i < len && (in[i] < 0x40 || in[i] > 0x7E)) {
        *key = nokey; // broken off: drop what came so far
        return i;
    }
    if (i == len)
        return final ? (*key = nokey, len) : 0;
    if (in[i] == 'M' && i == 2) { // an X10 mouse report: three more bytes, each 32 more
        if (len < 6)
            return final ? (*key = nokey, len) : 0;
        int b = in[3] - 32;
        *key = b < 0 ? nokey : mousekeyof(b, in[4] - 32, in[5] - 32, (b & 3) != 3 || (b & 64));
        return 6;
    }
    if (i > 2 && in[2] == '<' && (in[i] == 'M' || in[i] == 'm')) {
        *key = sgrmousekey(in + 2, i - 2, in[i]);
        return i + 1;
    }
    if (i == 5 && in[i] == '~' && in[2] == '2' && in[3] == '0' && (in[4] == '0' || in[4] == '1')) {
        *key = in[4] == '0' ? pastestartkey : pasteendkey;
        return i + 1;
    }
    *key = csikey(in + 2, i - 2, in[i]);
    return i + 1;
}

int decodeescape(const unsigned char *in, int len, bool final, int *key);

// ESC ESC: an escape sequence right after an ESC is Alt with that key, as rxvt and "Option as
// Meta" send it, and is dropped whole; otherwise Esc was pressed and is a key of its own.
int
decodeescescape(const unsigned char *in, int len, bool final, int *key)
{
    if (len == 2 && !final)
        return 0;
    if (len > 2 && (in[2] == '[' || in[2] == 'O')) {
        int used = decodeescape(in + 1, len - 1, final, key);
        if (used == 0)
            return 0;
        *key = nokey;
        return used + 1;
    }
    *key = keyesc;
    return 1;
}

int
decodeescape(const unsigned char *in, int len, bool final, int *key)
{
    if (len == 1) {
        if (!final)
            return 0;
        *key = keyesc;
        return 1;
    }
    if (in[1] == '[')
        return decodecsi(in, len, final, key);
    if (in[1] == 'O') {
        if (len < 3)
            return final ? (*key = nokey, len) : 0;
        if (in[2] < 0x40 || in[2] > 0x7E) {
            *key = nokey;
            return 2;
        }
        *key = ss3key(in[2]);
        return 3;
    }
    if (in[1] == keyesc)
        return decodeescescape(in, len, final, key);
    *key = nokey; // Alt with a key: never a lone Esc followed by a letter
    return 2;
}

// The letter of code page 437 nearest to a Latin letter it lacks: a capital with an accent as
// the same letter in lower case where the code page has that (\u00cb as 0x89, the e with
// diaeresis, rather than E, which is a command key of the readers), else the letter without its
// accent ("\u0159" to r), and the ij ligature as the code page's ij-letter 0x98. -1 for any other
// character.
// A character typed beyond ASCII arrives as UTF-8; it is a key when the code page has it or a
// letter near it.
int
utf8key(const unsigned char *in, int len, bool final, int *key)
{
    char32_t u;
    int n = decodeutf8(in, len, &u);
    *key = nokey;
    if (n == 0)
        return final ? len : 0;
    if (n < 0)
        return -n; // not UTF-8: dropped, up to the byte that broke it
    int b = typedletter(u);
    if (b >= 0)
        *key = b;
    return n;
}

} // namespace

int
decodekey(const unsigned char *in, int len, bool final, int *key)
{
    if (len <= 0)
        return 0;
    unsigned char b = in[0];
    if (b == keyesc)
        return decodeescape(in, len, final, key);
    if (b >= 0x80 && !typesutf8()) {
        *key = typedbyte(b);
        return 1;
    }
    if (b >= 0x80)
        return utf8key(in, len, final, key);
    switch (b) {
    case 0: // Ctrl-Space: a 0 would be taken for the start of an extended key
        *key = nokey;
        break;
    case 10:
        *key = keyenter;
        break;
    case 127:
        *key = keybackspace;
        break;
    default:
        *key = b;
    }
    return 1;
}
