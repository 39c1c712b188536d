// Formatted output: the conversions the programs use, written byte by byte through putch.
#include "console.h"

#include <cstdarg>
#include <cstring>

namespace {

struct spec {
    bool left = false;  // "-": pad on the right
    int width = 0;      // minimum number of cells
    int precision = -1; // %s: at most this many bytes; %d: at least this many digits
};

void
pad(int n)
{
    while (n-- > 0)
        putch(' ');
}

// Writes text padded with blanks to the width and returns the cells used: width 5 with 2 bytes
// gives 3 blanks and returns 5. Longer text is not cut.
int
emit(const spec &s, const char *text, int len)
{
    int fill = s.width > len ? s.width - len : 0;
    if (!s.left)
        pad(fill);
    for (int i = 0; i < len; i++)
        putch(static_cast<unsigned char>(text[i]));
    if (s.left)
        pad(fill);
    return len + fill;
}

int
emitnumber(const spec &s, long long v, bool isunsigned)
{
    char digits[32];
    // Negating as unsigned also works for the most negative value, whose positive counterpart does
    // not fit in a long long.
    unsigned long long m = isunsigned || v >= 0 ? static_cast<unsigned long long>(v)
                                                : 0ULL - static_cast<unsigned long long>(v);
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + m % 10);
        m /= 10;
    } while (m != 0);
    // As in printf, a zero with precision 0 prints no digits.
    if (s.precision == 0 && v == 0)
        n = 0;
    // The cap keeps the zeros inside digits and leaves room in text for the sign; a precision of
    // -1 adds none.
    int minimum = s.precision > 30 ? 30 : s.precision;
    while (n < minimum)
        digits[n++] = '0';
    char text[34];
    int len = 0;
    if (!isunsigned && v < 0)
        text[len++] = '-';
    // The digits were collected last one first, so -42 with precision 3 is held as "240" and comes
    // out as "-042".
    while (n > 0)
        text[len++] = digits[--n];
    return emit(s, text, len);
}

// Reads a width or precision and moves f past it; "*" takes it from the arguments instead. Digits
// stop counting once n reaches 1000, which avoids overflow, and the rest are skipped: "12345"
// gives 1234.
int
readnumber(const char *&f, va_list &ap)
{
    if (*f == '*') {
        f++;
        return va_arg(ap, int);
    }
    int n = 0;
    while (*f >= '0' && *f <= '9' && n < 1000)
        n = n * 10 + (*f++ - '0');
    while (*f >= '0' && *f <= '9')
        f++;
    return n;
}

} // namespace

int
cprintf(const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    int count = 0;
    for (const char *f = format; *f; f++) {
        if (*f != '%') {
            putch(static_cast<unsigned char>(*f));
            count++;
            continue;
        }
        const char *start = f++;
        spec s;
        // Only "-" has an effect; the other flags are skipped, so "%05d" pads with blanks.
        for (; *f == '-' || *f == '0' || *f == ' ' || *f == '+'; f++)
            s.left = s.left || *f == '-';
        s.width = readnumber(f, ap);
        // A negative width can only come from "*" and means left-aligned, as in printf.
        if (s.width < 0) {
            s.left = true;
            s.width = -s.width;
        }
        if (*f == '.') {
            f++;
            s.precision = readnumber(f, ap);
        }
        // "h" needs no count, since a short is passed as an int.
        int longs = 0;
        for (; *f == 'l' || *f == 'h'; f++)
            longs += *f == 'l';
        switch (*f) {
        case 'd':
        case 'i':
            count += emitnumber(s, longs ? va_arg(ap, long) : va_arg(ap, int), false);
            break;
        case 'u':
            count += emitnumber(s, longs ? va_arg(ap, unsigned long) : va_arg(ap, unsigned), true);
            break;
        case 'c': {
            char c = static_cast<char>(va_arg(ap, int));
            count += emit(s, &c, 1);
            break;
        }
        case 's': {
            const char *text = va_arg(ap, const char *);
            if (!text)
                text = "(null)";
            int len = 0;
            while (text[len] && (s.precision < 0 || len < s.precision))
                len++;
            count += emit(s, text, len);
            break;
        }
        case '%':
            putch('%');
            count++;
            break;
        default:
            // An unknown conversion is shown as written and takes no argument.
            for (const char *p = start; p < f; p++, count++)
                putch(static_cast<unsigned char>(*p));
            // At the end of the format, f steps back so that the loop's own step lands on the
            // terminator and not beyond it.
            if (!*f)
                f--;
            else {
                putch(static_cast<unsigned char>(*f));
                count++;
            }
        }
    }
    va_end(ap);
    return count;
}
