// The loaded book: which book is current, and reading its file into the text buffer with the
// chapter markers and table.
#include "bookread.h"
#include "console.h"
#include "content/searchtexts.h"
#include "content/texts.h"
#include "edition.h"
#include "edition/book.h"
#include "screens/screens.h"
#include "setbook.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

std::int16_t book = 0;
char *textbuf = nullptr;
void *(*reservetext)(std::size_t) = std::malloc;
std::int32_t textend = 0;
std::int32_t chapterpos[chapterroom] = {};
std::int16_t nchapters = 0;

namespace {

char iobuf[4096];

[[noreturn]] void
missing(const char *name)
{
    int length = std::snprintf(nullptr, 0, filemissing, name);
    std::string missed(static_cast<std::size_t>(length), '\0');
    std::snprintf(missed.data(), missed.size() + 1, filemissing, name);
    fatal((fault + missed + "\n").c_str());
}

} // namespace

// Only a regular file can be a book: a directory or a device is as good as absent. The file
// is opened without waiting and then looked at through its descriptor, so that a FIFO put in
// its place (whose open would wait for a writer) is refused as it is, and nothing can be
// swapped in between the look and the open.
FILE *
openbook(const char *name)
{
    int fd = open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat st;
    int flags = fcntl(fd, F_GETFL);
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flags < 0 ||
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        close(fd);
        return nullptr;
    }
    FILE *f = fdopen(fd, "rb");
    if (!f)
        close(fd);
    return f;
}

namespace {

// The loader's sink: the text buffer and the chapter table.
struct buffersink {
    char *buf;
    std::int32_t *chapters;
    std::int32_t w = 0;
    std::int16_t n = 0;
    void put(const char *p, std::int32_t n)
    {
        std::memcpy(buf + w, p, static_cast<std::size_t>(n));
        w += n;
    }
    void chapter(std::int32_t pos) { chapters[n++] = pos; }
};

} // namespace

std::int32_t
readtext(std::FILE *f, char letter, char *buf, std::int32_t *chapters, std::int16_t *count,
         int *why)
{
    buffersink out{buf, chapters};
    bookread::overflow over;
    std::int32_t w = bookread::readtext(f, letter, out, &over);
    buf[w] = '\0';
    *count = out.n;
    if (why)
        *why = over;
    return w;
}

std::string
bookfault(const char *file, int why)
{
    // Not read: missing, or there and yet no file that can be read.
    struct stat st;
    if (why == bookread::fits && stat(file, &st) == 0) {
        int fd = S_ISDIR(st.st_mode) ? -1 : open(file, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        int error = errno;
        if (fd >= 0)
            close(fd);
        std::string reason = error == EACCES || error == EPERM ? "geen toegang"
                                                               : "fout " + std::to_string(error);
        char text[300];
        if (S_ISDIR(st.st_mode))
            std::snprintf(text, sizeof text, bookisfolder, file);
        else if (fd < 0)
            std::snprintf(text, sizeof text, bookunreadable, file, reason.c_str());
        if (S_ISDIR(st.st_mode) || fd < 0)
            return text;
    }
    const char *format = why == bookread::toolong           ? booktoolong
                         : why == bookread::toomanychapters ? booktoomanychapters
                                                            : filemissing;
    int limit = why == bookread::toolong ? static_cast<int>(textsize) : maxchapters;
    int length = std::snprintf(nullptr, 0, format, file, limit);
    std::string text(static_cast<std::size_t>(length), '\0');
    std::snprintf(text.data(), text.size() + 1, format, file, limit);
    return text;
}

namespace {

// A module's book as it is set: its text goes into the text buffer and is let go, while its
// chapter table is the reader's own.
setbookout moduleout{{}, chapterpos, chapterroom, 0};
bool partbook = false; // the loaded book is a module's first chapters only

// The text buffer holding need bytes: it grows for a module's book, and never shrinks below
// the book files' size, so that this edition's books still fit after a switch back.
void
growtext(std::size_t need)
{
    need = std::max(need, textsize);
    char *grown = static_cast<char *>(std::realloc(textbuf, need));
    if (!grown)
        fatal(nomemory);
    textbuf = grown;
}

[[noreturn]] void
modulebookfault()
{
    const editionbook &b = theedition().books[static_cast<std::size_t>(book)];
    char message[200];
    std::snprintf(message, sizeof message, modulebookmissing, b.name.c_str(),
                  theedition().module.c_str());
    fatal(message);
}

// A module's book set into the text buffer: all of it, or with minrows above 0 its first
// chapters that fill that many lines, the rest left to finishbook.
void
loadmodulebook(int minrows)
{
    const editionbook &b = theedition().books[static_cast<std::size_t>(book)];
    statusline(waitstatus);
    consolepresent();
    const edition &e = theedition();
    if (!setbook(b.name, b.place, e.walktitled ? e.walktitled : e.walk, book, moduleout, minrows))
        modulebookfault();
    growtext(moduleout.text.size() + 1);
    std::memcpy(textbuf, moduleout.text.c_str(), moduleout.text.size() + 1);
    textend = static_cast<std::int32_t>(moduleout.text.size());
    nchapters = moduleout.nchapters;
    partbook = !moduleout.whole;
    std::string().swap(moduleout.text);
    statusline(mainstatus);
}

} // namespace

bool
readingmodule()
{
    return !theedition().module.empty();
}

void
loadbook()
{
    partbook = false;
    if (readingmodule()) {
        loadmodulebook(0);
        return;
    }
    const char *name = bookfile[book];
    FILE *f = openbook(name);
    if (!f)
        missing(name);
    std::setvbuf(f, iobuf, _IOFBF, sizeof iobuf);
    statusline(waitstatus);
    consolepresent(); // the notice is on the terminal while the file is read
    std::int16_t n = 0;
    int why = 0;
    std::int32_t w = readtext(f, name[0], textbuf, chapterpos, &n, &why);
    std::fclose(f);
    if (why != 0) // a book shown in part would be a book cut without a word
        fatal((fault + bookfault(name, why) + "\n").c_str());
    textend = w;
    nchapters = n;
    statusline(mainstatus);
}

void
loadbookstart()
{
    if (!readingmodule()) {
        loadbook();
        return;
    }
    // Two panes' lines: the first screen, and a pane more for what a resize or notice redraws.
    loadmodulebook(2 * panerows);
}

void
finishbook()
{
    if (!partbook)
        return;
    partbook = false;
    const editionbook &b = theedition().books[static_cast<std::size_t>(book)];
    const edition &e = theedition();
    if (!setbookrest(b.place, e.walktitled ? e.walktitled : e.walk, book, textend, moduleout))
        modulebookfault();
    growtext(static_cast<std::size_t>(textend) + moduleout.text.size() + 1);
    std::memcpy(textbuf + textend, moduleout.text.c_str(), moduleout.text.size() + 1);
    textend += static_cast<std::int32_t>(moduleout.text.size());
    nchapters = moduleout.nchapters;
    std::string().swap(moduleout.text);
}

void
switchbook(std::int16_t b)
{
    book = b;
    loadbook();
}

std::int16_t
swapbook(std::int16_t b)
{
    std::int16_t was = book;
    book = b;
    return was;
}

bool
reservebooktext()
{
    textbuf = static_cast<char *>(reservetext(textsize));
    return textbuf != nullptr;
}

void
freebooktext()
{
    std::free(textbuf);
    textbuf = nullptr;
}

void
bookreset()
{
    freebooktext();
    partbook = false;
    book = 0;
    textend = 0;
    nchapters = 0;
}

std::int16_t
bookbyletter(unsigned char letter)
{
    switch (letter) {
    case 'P': case 'p': return 0;
    case 'L': case 'l': return 1;
    case 'J': case 'j': return 2;
    case 'H': case 'h': return 3;
    case 'R': case 'r': return 4;
    default: return -1;
    }
}
