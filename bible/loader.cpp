// Reading a book file into the text buffer, with the chapter markers and table.
#include "bible.h"
#include "console.h"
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
atheading(const char *buf, std::int32_t w)
{
    return w >= 4 && buf[w - 4] == '\n' && buf[w - 3] == '\n' && buf[w - 2] == '\n' &&
           buf[w - 1] == ' ';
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

std::int32_t
readtext(std::FILE *f, char letter, char *buf, std::int32_t *chapters, std::int16_t *count)
{
    // The buffer and the counts in locals: a store through the caller's pointers could change
    // them as far as the compiler knows, and they would be read again for every byte.
    std::int32_t w = 0;
    std::int16_t n = 0;
    unsigned char chunk[sizeof iobuf];
    bool end = false;
    for (std::size_t got; !end && (got = std::fread(chunk, 1, sizeof chunk, f)) > 0;) {
        for (std::size_t i = 0; i < got; i++) {
            char c = static_cast<char>(chunk[i]);
            if (c == ctrlz) {
                end = true;
                break;
            }
            if (c == '\r')
                continue;
            if (c == letter && n < maxchapters && atheading(buf, w)) {
                if (w + 2 > lastbyte) {
                    end = true;
                    break;
                }
                chapters[n++] = w - 2;
                buf[w++] = marker;
            }
            if (w + 1 > lastbyte) {
                end = true; // the buffer is full: the text stops here
                break;
            }
            buf[w++] = c;
        }
    }
    buf[w] = '\0';
    *count = n;
    return w;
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
    consolepresent(); // the notice is on the terminal while the file is read
    std::int16_t n = 0;
    std::int32_t w = readtext(f, name[0], textbuf, chapterpos, &n);
    std::fclose(f);
    textend = w;
    nchapters = n;
    statusline(mainstatus);
}
