#include "keys.h"

#include "cp437.h"
#include "state.h"

namespace {

constexpr int nokey = -1;

// ESC [ n ~ : the keys of the VT220 editing block and function keys.
struct tildekey {
    int number;
    int scan;
};
constexpr tildekey tildekeys[] = {
    {1, scanhome}, {2, scanins},  {3, scandel},  {4, scanend},  {5, scanpgup},
    {6, scanpgdn}, {7, scanhome}, {8, scanend},  {11, 59},      {12, 60},
    {13, 61},      {14, 62},      {15, 63},      {17, 64},      {18, 65},
    {19, 66},      {20, 67},      {21, 68},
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
    if (in[i] == 'M' && i == 2) { // an X10 mouse report: three more bytes
        if (len < 6)
            return final ? (*key = nokey, len) : 0;
        *key = nokey;
        return 6;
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
    *key = 27;
    return 1;
}

int
decodeescape(const unsigned char *in, int len, bool final, int *key)
{
    if (len == 1) {
        if (!final)
            return 0;
        *key = 27;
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
    if (in[1] == 27)
        return decodeescescape(in, len, final, key);
    *key = nokey; // Alt with a key: never a lone Esc followed by a letter
    return 2;
}

int
utf8length(unsigned char lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// A character typed beyond ASCII arrives as UTF-8; it is a key when the code page has it.
int
decodeutf8(const unsigned char *in, int len, bool final, int *key)
{
    int n = utf8length(in[0]);
    *key = nokey;
    if (n == 0)
        return 1;
    char32_t u = in[0] & (0x7F >> n);
    for (int i = 1; i < n; i++) {
        if (i == len)
            return final ? len : 0;
        if ((in[i] & 0xC0) != 0x80)
            return i;
        u = (u << 6) | (in[i] & 0x3F);
    }
    int b = cp437byte(u);
    if (b >= 0x80)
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
    if (b == 27)
        return decodeescape(in, len, final, key);
    if (b >= 0x80)
        return decodeutf8(in, len, final, key);
    switch (b) {
    case 0: // Ctrl-Space: a 0 would be taken for the start of an extended key
        *key = nokey;
        break;
    case 10:
        *key = 13;
        break;
    case 127:
        *key = 8;
        break;
    default:
        *key = b;
    }
    return 1;
}
