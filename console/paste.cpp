#include "paste.h"

#include "charset.h"
#include "utf8.h"

#include <cstring>

namespace {

constexpr char endmarker[] = "\x1b[201~";
constexpr int endlength = sizeof endmarker - 1;

void
keep(pastereader &p, int b)
{
    if (b >= 0 && p.len < pastemax)
        p.text[p.len++] = static_cast<unsigned char>(b);
}

// One byte of ASCII or a control byte.
void
plain(pastereader &p, unsigned char c)
{
    bool cr = p.aftercr;
    p.aftercr = c == '\r';
    if (c == '\r' || (c == '\n' && !cr))
        keep(p, '\n');
    else if (c == '\t')
        keep(p, ' ');
    else if (c >= 0x20 && c < 0x7F)
        keep(p, c);
}

// One byte beyond ASCII: a letter in the typed character set.
void
letter(pastereader &p, unsigned char c)
{
    p.aftercr = false;
    if (!typesutf8()) {
        keep(p, typedbyte(c));
        return;
    }
    if (p.npending == static_cast<int>(sizeof p.pending))
        p.npending = 0;
    p.pending[p.npending++] = c;
    char32_t u;
    int n = decodeutf8(p.pending, p.npending, &u);
    if (n == 0)
        return; // more of the character to come
    if (n > 0)
        keep(p, typedletter(u));
    p.npending = 0; // a broken character is dropped
}

void
textbyte(pastereader &p, unsigned char c)
{
    if (c >= 0x80) {
        letter(p, c);
        return;
    }
    p.npending = 0;
    plain(p, c);
}

} // namespace

void
pastebegin(pastereader &p)
{
    std::memset(&p, 0, sizeof p);
}

int
pastetake(pastereader &p, const unsigned char *in, int len, bool *done)
{
    *done = false;
    for (int i = 0; i < len; i++) {
        unsigned char c = in[i];
        if (c == static_cast<unsigned char>(endmarker[p.endmatched])) {
            if (++p.endmatched == endlength) {
                p.endmatched = 0;
                *done = true;
                return i + 1;
            }
            continue;
        }
        // A start of the marker that broke off was text, save its ESC.
        for (int k = 1; k < p.endmatched; k++)
            textbyte(p, static_cast<unsigned char>(endmarker[k]));
        p.endmatched = c == 0x1b ? 1 : 0;
        if (!p.endmatched)
            textbyte(p, c);
    }
    return len;
}
