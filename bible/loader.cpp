// Reading a book file into the text buffer, with the chapter markers and table.
#include "bible.h"
#include "content/texts.h"

#include <cstdio>
#include <string>
#include <sys/stat.h>

std::int32_t textend = 0;
std::int32_t chapterpos[maxchapters] = {};
std::int16_t nchapters = 0;

namespace {

constexpr int ctrlz = 0x1A;
constexpr char marker = '~';
constexpr std::int32_t lastbyte = textsize - 1; // the closing NUL needs the last byte

char iobuf[4096];

[[noreturn]] void
missing(const char *name)
{
    std::string message = "\nFout: Bijbelboek ";
    message += name;
    message += " niet aanwezig in huidige directory\n";
    fatal(message.c_str());
}

// A heading letter starts a chapter right after the end of a line, two empty lines and a blank.
bool
atheading(std::int32_t w)
{
    return w >= 4 && textbuf[w - 4] == '\n' && textbuf[w - 3] == '\n' &&
           textbuf[w - 2] == '\n' && textbuf[w - 1] == ' ';
}

} // namespace

// Only a regular file can be a book: a directory or a device is as good as absent.
FILE *
openbook(const char *name)
{
    struct stat st;
    if (stat(name, &st) != 0 || !S_ISREG(st.st_mode))
        return nullptr;
    return std::fopen(name, "rb");
}

void
loadbook()
{
    const char *name = bookfile[book];
    FILE *f = openbook(name);
    if (!f)
        missing(name);
    std::setvbuf(f, iobuf, _IOFBF, sizeof iobuf);
    statusline(waitstatus);
    const char letter = name[0];
    std::int32_t w = 0;
    std::int16_t n = 0;
    for (int c; (c = std::getc(f)) != EOF && c != ctrlz;) {
        if (c == '\r')
            continue;
        if (c == letter && n < maxchapters && atheading(w)) {
            if (w + 2 > lastbyte)
                break;
            chapterpos[n++] = w - 2;
            textbuf[w++] = marker;
        }
        if (w + 1 > lastbyte)
            break; // the buffer is full: the text stops here
        textbuf[w++] = static_cast<char>(c);
    }
    std::fclose(f);
    textbuf[w] = '\0';
    textend = w;
    nchapters = n;
    statusline(mainstatus);
}
