// Reading a book file into the text buffer, with the chapter markers and table.
#include "bible.h"
#include "bookread.h"
#include "console.h"
#include "content/texts.h"

#include <cstdio>
#include <string>
#include <sys/stat.h>

std::int32_t textend = 0;
std::int32_t chapterpos[maxchapters] = {};
std::int16_t nchapters = 0;

namespace {

char iobuf[4096];

[[noreturn]] void
missing(const char *name)
{
    std::string message = "\nFout: Bijbelboek ";
    message += name;
    message += " niet aanwezig in huidige directory\n";
    fatal(message.c_str());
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

namespace {

// The loader's sink: the text buffer and the chapter table.
struct buffersink {
    char *buf;
    std::int32_t *chapters;
    std::int32_t w = 0;
    std::int16_t n = 0;
    void put(char c) { buf[w++] = c; }
    void chapter(std::int32_t pos) { chapters[n++] = pos; }
};

} // namespace

std::int32_t
readtext(std::FILE *f, char letter, char *buf, std::int32_t *chapters, std::int16_t *count)
{
    buffersink out{buf, chapters};
    std::int32_t w = bookread::readtext(f, letter, out);
    buf[w] = '\0';
    *count = out.n;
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
