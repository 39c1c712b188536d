// The terminal's character set both ways: the code page 437 glyphs as it shows them, and the
// letters typed in it as code page 437 keys.
#include "charset.h"

#include "cp437.h"
#include "utf8.h"

#include <cstring>
#include <iconv.h>

namespace {

// The letters of code page 437 with an accent or a ligature, and the base letter that shows
// each where the character set lacks it: one letter, as a cell holds one character (so ÿ,
// which the booklet writes for the Dutch ij, becomes y, and æ becomes a).
struct folded {
    unsigned char byte;
    char letter;
};
constexpr folded foldedletters[] = {
    {0x80, 'C'}, {0x81, 'u'}, {0x82, 'e'}, {0x83, 'a'}, {0x84, 'a'}, {0x85, 'a'}, {0x86, 'a'},
    {0x87, 'c'}, {0x88, 'e'}, {0x89, 'e'}, {0x8A, 'e'}, {0x8B, 'i'}, {0x8C, 'i'}, {0x8D, 'i'},
    {0x8E, 'A'}, {0x8F, 'A'}, {0x90, 'E'}, {0x91, 'a'}, {0x92, 'A'}, {0x93, 'o'}, {0x94, 'o'},
    {0x95, 'o'}, {0x96, 'u'}, {0x97, 'u'}, {0x98, 'y'}, {0x99, 'O'}, {0x9A, 'U'}, {0x9F, 'f'},
    {0xA0, 'a'}, {0xA1, 'i'}, {0xA2, 'o'}, {0xA3, 'u'}, {0xA4, 'n'}, {0xA5, 'N'}, {0xA6, 'a'},
    {0xA7, 'o'}, {0xE1, 's'},
};

const folded *
foldedletter(unsigned char b)
{
    for (const folded &f : foldedletters)
        if (f.byte == b)
            return &f;
    return nullptr;
}

// The line-drawing character (as the VT100 names it in acsc) nearest to a line or block glyph,
// or 0; double lines become single ones, and shades and blocks the checker board: the solid
// block ('0') is drawn by few terminals, the checker board by all.
char
linedrawing(char32_t u)
{
    struct nearest {
        const char32_t *glyphs;
        char vt100;
    };
    static const nearest table[] = {
        {U"─═", 'q'},   {U"│║", 'x'},   {U"┌╔╓╒", 'l'}, {U"┐╗╖╕", 'k'}, {U"└╚╙╘", 'm'},
        {U"┘╝╜╛", 'j'}, {U"├╠╞╟", 't'}, {U"┤╣╡╢", 'u'}, {U"┬╦╤╥", 'w'}, {U"┴╩╧╨", 'v'},
        {U"┼╬╪╫", 'n'}, {U"░▒▓█▀▄▌▐", 'a'},
    };
    for (const nearest &n : table)
        for (const char32_t *g = n.glyphs; *g; g++)
            if (*g == u)
                return n.vt100;
    return 0;
}

// The nearest ASCII of a glyph the character set lacks.
char
nearestascii(char32_t u)
{
    switch (linedrawing(u)) {
    case 'q': return '-';
    case 'x': return '|';
    case 'a': return '#';
    case 0: break;
    default: return '+';
    }
    struct nearest {
        const char32_t *glyphs;
        char ascii;
    };
    static const nearest table[] = {
        {U"↑▲", '^'}, {U"↓▼", 'v'}, {U"←◄", '<'}, {U"→►", '>'}, {U"■•◘○◙", 'o'}, {U"↕↨", '|'},
        {U"↔", '-'},  {U"\u00A0", ' '},
    };
    for (const nearest &n : table)
        for (const char32_t *g = n.glyphs; *g; g++)
            if (*g == u)
                return n.ascii;
    return '?';
}

// What iconv_open gives for a character set it does not know.
const iconv_t noconverter = reinterpret_cast<iconv_t>(-1);

// A glyph in the character set of the locale; empty when it has none.
std::string
converted(iconv_t cd, char32_t u)
{
    if (cd == noconverter)
        return u < 0x80 ? std::string(1, static_cast<char>(u)) : "";
    unsigned char in[4] = {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                           static_cast<unsigned char>(u >> 16), static_cast<unsigned char>(u >> 24)};
    char out[16];
    char *ip = reinterpret_cast<char *>(in), *op = out;
    size_t il = sizeof in, ol = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || op == out)
        return "";
    // One cell takes one character: a transliteration into several ("<-") would shift the
    // rest of the row, and one that only gives up ("?") says nothing.
    if (op - out != 1 || (out[0] == '?' && u != U'?'))
        return "";
    return std::string(1, out[0]);
}

// The terminal's own character for a VT100 line-drawing character, or 0. Only a printable
// ASCII character will do: a control byte or an 8-bit one would be taken as a command.
char
acscharacter(const std::string &acsc, char vt100)
{
    for (size_t i = 0; i + 1 < acsc.size(); i += 2)
        if (acsc[i] == vt100)
            return acsc[i + 1] > ' ' && acsc[i + 1] < 0x7F ? acsc[i + 1] : 0;
    return 0;
}

// The glyph of byte b where the set lacks it: its base letter for a letter, else what the
// set's own transliteration offers, else the nearest ASCII.
std::string
substitute(iconv_t translit, unsigned char b, char32_t u)
{
    if (const folded *f = foldedletter(b))
        return std::string(1, f->letter);
    std::string g = converted(translit, u);
    return g.empty() ? std::string(1, nearestascii(u)) : g;
}

// The nearest letter of code page 437 to a typed character it lacks: the letter of the other
// case, or the base letter (with an accent the code page has, or none); -1 when none is near.
int
nearestletter(char32_t u)
{
    if (u >= 0xC0 && u <= 0xDE && u != 0xD7) {
        int lower = cp437byte(u + 0x20); // Latin-1 has its small letters 0x20 on
        if (lower >= 0x80)
            return lower;
    }
    // U+00C0..U+00FF and U+0100..U+017F, a base letter each; '-' none, '*' the ij-letter.
    static const char latin1[] = "AAAAAAACEEEEIIIIDNOOOOO-OUUUUY--aaaaaaaceeeeiiiidnooooo-ouuuuy-y";
    static const char extendeda[] =
        "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIi**JjKkkLlLlLl"
        "LlLlNnNnNnnNnOoOoOoOoRrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";
    static_assert(sizeof latin1 == 64 + 1 && sizeof extendeda == 128 + 1, "a letter for each");
    char c = '-';
    if (u >= 0xC0 && u <= 0xFF)
        c = latin1[u - 0xC0];
    else if (u >= 0x100 && u <= 0x17F)
        c = extendeda[u - 0x100];
    if (c == '*')
        return 0x98;
    if (c == '-')
        return -1;
    int b = cp437byte(static_cast<char32_t>(c)); // the letter itself, or its accented form
    return b >= 0 ? b : -1;
}

// The key of each byte 0x80..0xFF in a single-byte character set; unused with UTF-8.
struct singlebyteset {
    bool used;
    int key[128];
};
singlebyteset typed = {};

// The code page 437 letter of byte b (from 0x80 on) of a set of one byte a character, which cd
// converts to UTF-32LE; -1 when the set has no character there or the code page no letter near.
int
singlebyteletter(iconv_t cd, unsigned char b)
{
    if (cd == noconverter)
        return -1;
    char in[1] = {static_cast<char>(b)};
    unsigned char out[4];
    char *ip = in, *op = reinterpret_cast<char *>(out);
    size_t il = 1, ol = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || ol != 0)
        return -1;
    char32_t u = out[0] | out[1] << 8 | out[2] << 16 | static_cast<char32_t>(out[3]) << 24;
    return typedletter(u);
}

} // namespace

void
makeglyphs(const char *codeset, const std::string &acsc, glyphtable &t)
{
    for (int b = 0; b < 256; b++) {
        t.glyph[b].clear();
        appendutf8(t.glyph[b], cp437glyph(static_cast<unsigned char>(b)));
        t.linedrawn[b] = false;
    }
    if (!codeset || std::strcmp(codeset, "UTF-8") == 0)
        return;
    iconv_t exact = iconv_open(codeset, "UTF-32LE");
    iconv_t translit = iconv_open((std::string(codeset) + "//TRANSLIT").c_str(), "UTF-32LE");
    for (int b = 0; b < 256; b++) {
        char32_t u = cp437glyph(static_cast<unsigned char>(b));
        char line = linedrawing(u);
        char a = line ? acscharacter(acsc, line) : 0;
        t.linedrawn[b] = a != 0;
        if (a)
            t.glyph[b] = std::string(1, a);
        else if (line)
            t.glyph[b] = std::string(1, nearestascii(u));
        else if ((t.glyph[b] = converted(exact, u)).empty())
            t.glyph[b] = substitute(translit, static_cast<unsigned char>(b), u);
    }
    for (iconv_t cd : {exact, translit})
        if (cd != noconverter)
            iconv_close(cd);
}

std::string
owntext(const char *text, const char *codeset)
{
    glyphtable t;
    makeglyphs(codeset, "", t); // text has no line-drawing set
    std::string s;
    for (const char *p = text; *p; p++) {
        unsigned char b = static_cast<unsigned char>(*p);
        if (b < 0x80)
            s += *p;
        else
            s += t.glyph[b];
    }
    return s;
}

std::string
messagetext(const std::string &utf8, const char *codeset)
{
    if (!codeset || std::strcmp(codeset, "UTF-8") == 0)
        return utf8;
    glyphtable t;
    makeglyphs(codeset, "", t);
    std::string s;
    const unsigned char *p = reinterpret_cast<const unsigned char *>(utf8.data());
    for (int left = static_cast<int>(utf8.size()); left > 0;) {
        char32_t u = 0;
        int n = decodeutf8(p, left, &u);
        int b = n > 0 ? cp437byte(u) : -1;
        if (n > 0 && u < 0x80)
            s += static_cast<char>(u);
        else
            s += b >= 0 ? t.glyph[b] : "?";
        n = n > 0 ? n : n < 0 ? -n : left; // a broken character is skipped whole
        p += n;
        left -= n;
    }
    return s;
}

int
typedletter(char32_t u)
{
    int b = cp437byte(u);
    return b >= 0x80 ? b : nearestletter(u);
}

void
keycharset(const char *codeset)
{
    typed.used = codeset && std::strcmp(codeset, "UTF-8") != 0;
    if (!typed.used)
        return;
    iconv_t cd = iconv_open("UTF-32LE", codeset);
    for (int b = 0x80; b < 0x100; b++)
        typed.key[b - 0x80] = singlebyteletter(cd, static_cast<unsigned char>(b));
    if (cd != noconverter)
        iconv_close(cd);
}

std::string
fromlocale(const char *codeset, std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    const auto *p = reinterpret_cast<const unsigned char *>(text.data());
    const unsigned char *end = p + text.size();
    if (!codeset || std::strcmp(codeset, "UTF-8") == 0) {
        while (p < end) {
            char32_t u = 0;
            int n = decodeutf8(p, static_cast<int>(end - p), &u);
            p += n > 0 ? n : n < 0 ? -n : end - p; // a broken or cut-off character is left out
            int b = n <= 0 ? -1 : u < 0x80 ? static_cast<int>(u) : typedletter(u);
            if (b >= 0)
                out += static_cast<char>(b);
        }
        return out;
    }
    iconv_t cd = iconv_open("UTF-32LE", codeset);
    for (; p < end; p++) {
        int b = *p < 0x80 ? *p : singlebyteletter(cd, *p);
        if (b >= 0)
            out += static_cast<char>(b);
    }
    if (cd != noconverter)
        iconv_close(cd);
    return out;
}

bool
typesutf8()
{
    return !typed.used;
}

int
typedbyte(unsigned char b)
{
    return b >= 0x80 && typed.used ? typed.key[b - 0x80] : -1;
}
