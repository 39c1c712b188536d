#include "utf8.h"

namespace {

// What a lead byte promises: the length of its character, the bits it carries, and the range
// of the byte after it (narrower after E0, ED, F0 and F4, which would otherwise allow overlong
// forms, surrogates and values past U+10FFFF).
struct lead {
    int length; // 0: the byte leads no character
    int bits, low, high;
};

lead
leadof(unsigned char b)
{
    if (b >= 0xC2 && b <= 0xDF)
        return {2, 0x1F, 0x80, 0xBF};
    if (b >= 0xE0 && b <= 0xEF)
        return {3, 0x0F, b == 0xE0 ? 0xA0 : 0x80, b == 0xED ? 0x9F : 0xBF};
    if (b >= 0xF0 && b <= 0xF4)
        return {4, 0x07, b == 0xF0 ? 0x90 : 0x80, b == 0xF4 ? 0x8F : 0xBF};
    return {0, 0, 0, 0};
}

} // namespace

void
appendutf8(std::string &s, char32_t u)
{
    if (u < 0x80) {
        s += static_cast<char>(u);
    } else if (u < 0x800) {
        s += static_cast<char>(0xC0 | (u >> 6));
        s += static_cast<char>(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        s += static_cast<char>(0xE0 | (u >> 12));
        s += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (u >> 18));
        s += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (u & 0x3F));
    }
}

int
decodeutf8(const unsigned char *in, int len, char32_t *u)
{
    if (in[0] < 0x80) {
        *u = in[0];
        return 1;
    }
    const lead l = leadof(in[0]);
    if (l.length == 0)
        return -1;
    char32_t v = in[0] & l.bits;
    for (int i = 1; i < l.length; i++) {
        if (i == len)
            return 0;
        int low = i == 1 ? l.low : 0x80, high = i == 1 ? l.high : 0xBF;
        if (in[i] < low || in[i] > high)
            return -i;
        v = (v << 6) | (in[i] & 0x3F);
    }
    *u = v;
    return l.length;
}

int
utf8feed(utf8stream &s, unsigned char c, char32_t *u)
{
    if (s.count == 0 && c < 0x80)
        return -1;
    s.bytes[s.count++] = c;
    int n = decodeutf8(s.bytes, s.count, u);
    if (n == 0 && s.count < 4)
        return 0;
    s.count = 0;
    if (n > 0)
        return 1;
    if (c >= 0xC0) { // the broken sequence's last byte starts a new one
        s.bytes[s.count++] = c;
        return 0;
    }
    return c < 0x80 ? -1 : 0;
}
