#define _DEFAULT_SOURCE /* cfmakeraw */
/* The pseudo-terminal's floor: a static C program that computes nothing. It puts its terminal in
 * raw mode, writes the first reply of the file at once, reads the others, then writes the next
 * one for each read of key bytes, round again after the last, until a read holds a q or the
 * terminal closes. A reply in the file is its length as 8 bytes, then its bytes. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <termios.h>
#include <unistd.h>

static char *reply[4096];
static uint64_t length[4096];

static int readreply(FILE *f, int i)
{
    return fread(&length[i], 8, 1, f) == 1 && length[i] < (1u << 24) &&
           (reply[i] = malloc(length[i] + 1)) && fread(reply[i], 1, length[i], f) == length[i];
}

static void writeall(const char *p, uint64_t n)
{
    for (ssize_t w; n > 0; p += w, n -= (uint64_t)w)
        if ((w = write(1, p, n)) <= 0)
            exit(1);
}

int main(int argc, char **argv)
{
    struct termios mode;
    if (tcgetattr(0, &mode) == 0) {
        cfmakeraw(&mode);
        tcsetattr(0, TCSANOW, &mode);
    }
    FILE *f = argc == 2 ? fopen(argv[1], "rb") : NULL;
    if (!f || !readreply(f, 0))
        return 1;
    writeall(reply[0], length[0]);
    int count = 1, next = 1;
    while (count < 4096 && readreply(f, count))
        count++;
    char keys[256];
    for (ssize_t n; (n = read(0, keys, sizeof keys)) > 0 && !memchr(keys, 'q', (size_t)n);) {
        if (count > 1)
            writeall(reply[next], length[next]);
        next = next + 1 < count ? next + 1 : 1;
    }
    return 0;
}
