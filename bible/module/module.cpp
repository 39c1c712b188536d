// A module as the edition in use: its cache found, checked against the module's files, made
// again by the helper where it must be, and served book by book.
#include "module.h"
#include "content/booknames.h"
#include "content/moduletexts.h"
#include "match.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

constexpr std::size_t maxlisting = 1 << 20; // what the helper's list may say

void
sayto(std::string &err, const char *format, ...) __attribute__((format(printf, 2, 3)));

void
sayto(std::string &err, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    char text[1024];
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    err += "bijbel: ";
    err += text;
    err += "\n";
}

// A text from outside with its control bytes shown as "?", for a message.
std::string
shown(const std::string &s)
{
    std::string out = s.substr(0, 80);
    for (char &c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    return out;
}

// The helper beside this program: bijbelmodule in the same folder.
std::string
helperpath()
{
    char self[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return "bijbelmodule";
    self[n] = '\0';
    std::string path = self;
    return path.substr(0, path.rfind('/') + 1) + "bijbelmodule";
}

// Runs the helper with args; what it prints comes back in out (at most maxlisting bytes), its
// messages are added to err. Its progress bar goes to this program's standard error when that
// is a terminal. The helper's exit status, or 128 + a signal that ended it, or -1 when it could
// not be started.
int
runhelper(const std::vector<std::string> &args, std::string &out, std::string &err)
{
    std::string path = helperpath();
    int outpipe[2], errpipe[2];
    if (pipe2(outpipe, O_CLOEXEC) != 0)
        return -1;
    if (pipe2(errpipe, O_CLOEXEC) != 0) {
        close(outpipe[0]);
        close(outpipe[1]);
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outpipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errpipe[1], 2);
    if (isatty(2))
        posix_spawn_file_actions_adddup2(&actions, 2, 3); // the progress bar's terminal
    std::vector<char *> argv = {path.data()};
    std::vector<std::string> copies = args;
    for (std::string &a : copies)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(outpipe[1]);
    close(errpipe[1]);
    if (spawned != 0) {
        close(outpipe[0]);
        close(errpipe[0]);
        sayto(err, helpermissing, std::strerror(spawned));
        return -1;
    }
    // Both pipes read in turn: the list is short and the messages shorter, so neither fills.
    std::string said;
    for (int fd : {outpipe[0], errpipe[0]}) {
        std::string &to = fd == outpipe[0] ? out : said;
        char buf[4096];
        for (ssize_t n; (n = read(fd, buf, sizeof buf)) != 0;) {
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                break;
            if (to.size() < maxlisting)
                to.append(buf, static_cast<std::size_t>(n));
        }
        close(fd);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    for (char &c : said)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7F)
            c = '?';
    err += said;
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool
absolute(const char *p)
{
    return p && p[0] == '/';
}

// The cache's folder, made (with its parents) where it is missing.
std::string
cachefolder(std::string &err)
{
    const char *xdg = std::getenv("XDG_CACHE_HOME");
    const char *home = std::getenv("HOME");
    std::string base;
    if (absolute(xdg))
        base = xdg;
    else if (absolute(home))
        base = std::string(home) + "/.cache";
    else {
        sayto(err, "%s", nocachehome);
        return "";
    }
    std::string dir = base + "/velmaris";
    for (std::size_t at = 1; at != std::string::npos;) {
        at = dir.find('/', at + 1);
        std::string part = dir.substr(0, at);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            sayto(err, cachefailed, shown(dir).c_str(), std::strerror(errno));
            return "";
        }
    }
    return dir;
}

// A cache file opened, read strictly: its header is read when it is opened, each book mapped
// when it is first needed, so that memory holds the books in use and no more.
struct cachefile {
    int fd = -1;
    std::size_t size = 0;
};

constexpr std::size_t headerwindow = 64 << 10; // read first; a longer header is read whole

// Opens the cache at path; false when it is missing, no regular file or too large.
bool
opencache(const std::string &path, cachefile &f)
{
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<std::size_t>(st.st_size) > cachemax) {
        close(fd);
        return false;
    }
    f.fd = fd;
    f.size = static_cast<std::size_t>(st.st_size);
    return true;
}

void
closecache(cachefile &f)
{
    if (f.fd >= 0)
        close(f.fd);
    f = cachefile{};
}

// The n bytes of the file at offset, in room of their own (not cleared first: they are read
// over at once); null when the file gives fewer.
std::unique_ptr<char[]>
readat(int fd, std::size_t offset, std::size_t n)
{
    std::unique_ptr<char[]> out(new char[n > 0 ? n : 1]);
    for (std::size_t got = 0; got < n;) {
        ssize_t r = pread(fd, out.get() + got, n - got, static_cast<off_t>(offset + got));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return nullptr;
        got += static_cast<std::size_t>(r);
    }
    return out;
}

// The header of an opened cache; false when it is no cache of ours (an empty file too).
bool
readheader(const cachefile &f, cacheinfo &info)
{
    for (std::size_t have = std::min(f.size, headerwindow);; have = f.size) {
        std::unique_ptr<char[]> bytes = readat(f.fd, 0, have);
        if (!bytes)
            return false;
        if (readcacheheader(bytes.get(), have, f.size, info))
            return true;
        if (have == f.size)
            return false;
    }
}

// A book's bytes mapped from the cache file: its own pages only. The page cache may keep the
// file in pieces of 2 MB, and a mapping of the whole file brings in all of a piece that a read
// touches: the header and Genesis would cost 2 MB.
struct bookmap {
    void *base = MAP_FAILED;
    std::size_t length = 0;
    bookmap() = default;
    bookmap(const bookmap &) = delete;
    bookmap &operator=(const bookmap &) = delete;
    ~bookmap()
    {
        if (base != MAP_FAILED)
            munmap(base, length);
    }
};

// The cache in use: what it holds, where its books' bytes are, its file and which books' lines
// were checked.
struct servedcache {
    const char *data = nullptr; // the whole cache in memory, when it was served so
    cachefile file;             // else the file its books are mapped from
    cacheinfo info;
    std::string path;
    std::vector<char> checked;      // per book: 0 not yet, 1 sound, 2 damaged
    std::vector<bookmap> books; // per book: its bytes, once mapped from the file
};

servedcache served;

// Where book b's bytes are, mapped from the file the first time; null when they cannot be.
const char *
bookbytes(std::int16_t b)
{
    const cachebook &book = served.info.books[static_cast<std::size_t>(b)];
    if (served.data)
        return served.data + book.from;
    bookmap &m = served.books[static_cast<std::size_t>(b)];
    std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    std::size_t start = book.from / page * page;
    if (m.base == MAP_FAILED) {
        m.length = book.to - start;
        m.base = mmap(nullptr, m.length, PROT_READ, MAP_PRIVATE, served.file.fd,
                      static_cast<off_t>(start));
        if (m.base == MAP_FAILED)
            return nullptr;
    }
    return static_cast<const char *>(m.base) + (book.from - start);
}

// Book b found damaged. That costs the cache: the file goes, so that the next run makes it again.
bool
damagedbook(std::int16_t b)
{
    served.checked[static_cast<std::size_t>(b)] = 2;
    if (!served.path.empty())
        unlink(served.path.c_str());
    return false;
}

// Whether book b's lines are sound, all of them checked the first time this is asked.
bool
soundbook(std::int16_t b)
{
    char c = served.checked[static_cast<std::size_t>(b)];
    if (c != 0)
        return c == 1;
    const cachebook &book = served.info.books[static_cast<std::size_t>(b)];
    const char *p = bookbytes(b);
    if (!p || !cacheverses(p, p + (book.to - book.from)))
        return damagedbook(b);
    served.checked[static_cast<std::size_t>(b)] = 1;
    return true;
}

std::string
cachefault(std::int16_t)
{
    char text[1200];
    std::snprintf(text, sizeof text, cachedropped, shown(served.path).c_str());
    return text;
}

// Book b's verses, and its chapters' titles (verse 0) when titles is set. A book not yet known
// sound is checked as far as the walk goes, line by line as soundbook checks it, so that a walk
// that stops early (the reader's first chapters, a verse from the shell) reads no further; a
// walk to its end finds the book sound or damaged.
bool
walkcache(std::int16_t b, versevisitor visit, void *ctx, bool titles)
{
    if (b < 0 || static_cast<std::size_t>(b) >= served.info.books.size())
        return false;
    char &checked = served.checked[static_cast<std::size_t>(b)];
    const char *start = checked == 2 ? nullptr : bookbytes(b);
    if (!start)
        return checked == 2 ? false : damagedbook(b);
    const cachebook &book = served.info.books[static_cast<std::size_t>(b)];
    const char *p = start, *end = start + (book.to - book.from);
    // A verse's positions are its bytes' offsets in the file.
    auto offset = [&](const char *at) { return static_cast<std::int32_t>(book.from + (at - start)); };
    int chapter = -1, index = -1, lastc = 0, lastv = 0;
    while (p < end) {
        int c, v;
        const char *text, *lf;
        if (!readverseline(p, end, &c, &v, &text, &lf) || !verseafter(c, v, lastc, lastv))
            return damagedbook(b);
        lastc = c;
        lastv = v;
        std::int32_t pos = offset(p);
        if (v == 0 && !titles) {
            p = lf + 1;
            continue;
        }
        if (c != chapter) {
            chapter = c;
            index++;
            verseview heading{{b, static_cast<std::int16_t>(index), static_cast<std::int16_t>(c),
                               -1, pos},
                              pos, p, p};
            if (!visit(heading, ctx))
                return true;
        }
        verseview verse{{b, static_cast<std::int16_t>(index), static_cast<std::int16_t>(c),
                         static_cast<std::int16_t>(v), pos},
                        offset(text), text, lf};
        if (!visit(verse, ctx))
            return true;
        p = lf + 1;
    }
    checked = 1;
    return true;
}

bool
cachewalk(std::int16_t b, versevisitor visit, void *ctx)
{
    return walkcache(b, visit, ctx, false);
}

bool
cachewalktitled(std::int16_t b, versevisitor visit, void *ctx)
{
    return walkcache(b, visit, ctx, true);
}

bool
cachepresent(std::int16_t b)
{
    return soundbook(b);
}

// A name folded as references fold what is typed, without blanks: "1 Korinthe" as "1korinthe".
std::string
foldedname(const std::string &name)
{
    char folded[64];
    int n = foldtext(name.c_str(), folded, sizeof folded);
    std::string s(folded, static_cast<std::size_t>(n));
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    return s;
}

const biblebook *
dutchbook(const std::string &osis)
{
    for (const biblebook &b : biblebooks)
        if (osis == b.osis)
            return &b;
    return nullptr;
}

} // namespace

bool
modulename(const std::string &name)
{
    if (name.empty() || name.size() > 64)
        return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'))
            return false;
    return true;
}

std::string
cachepath(const std::string &name, std::string &err)
{
    std::string dir = cachefolder(err);
    return dir.empty() ? "" : dir + "/" + name + ".cache";
}

bool
cachecurrent(const cacheinfo &info)
{
    const char *sword = std::getenv("SWORD_PATH");
    if (info.sword != (sword && *sword ? sword : "-"))
        return false;
    for (const cachestamp &s : info.files) {
        struct stat st;
        if (stat(s.path.c_str(), &st) != 0 || st.st_size != s.size ||
            stamptime(st.st_mtim.tv_sec, st.st_mtim.tv_nsec) != s.mtime)
            return false;
    }
    return true;
}

edition
cacheedition(const cacheinfo &info)
{
    edition e;
    e.module = info.module;
    bool dutch = info.lang == "nl" || info.lang.rfind("nl-", 0) == 0;
    // Room for every book's names at once: the tables are made at every start over a module.
    e.books.reserve(info.books.size());
    e.names.reserve(3 * info.books.size());
    e.abbreviations.reserve(6 * info.books.size());
    for (std::size_t i = 0; i < info.books.size(); i++) {
        const cachebook &b = info.books[i];
        std::int16_t index = static_cast<std::int16_t>(i);
        const biblebook *nl = dutchbook(b.osis);
        std::string place = b.osis == "Ps" ? "Psalm" : b.name;
        if (dutch && nl)
            e.books.push_back({nl->name, nl->place, info.module, b.osis});
        else
            e.books.push_back({b.name, place, info.module, b.osis});
        e.names.push_back({foldedname(b.name), index});
        e.abbreviations.push_back({foldedname(b.osis), index});
        if (!nl)
            continue;
        e.names.push_back({foldedname(nl->name), index});
        if (std::strcmp(nl->place, nl->name) != 0)
            e.names.push_back({foldedname(nl->place), index});
        std::string shorts = nl->abbreviations;
        for (std::size_t at = 0; at < shorts.size();) {
            std::size_t end = shorts.find(' ', at);
            end = end == std::string::npos ? shorts.size() : end;
            if (end > at)
                e.abbreviations.push_back({shorts.substr(at, end - at), index});
            at = end + 1;
        }
    }
    e.ordinals = true;
    e.walk = cachewalk;
    e.walktitled = cachewalktitled;
    e.present = cachepresent;
    e.fault = cachefault;
    return e;
}

bool
listmodules(std::vector<moduleentry> &out, std::string &err)
{
    std::string listing;
    int status = runhelper({"list"}, listing, err);
    if (status != 0) {
        if (status > 128)
            sayto(err, modulestopped, "-", status - 128);
        return false;
    }
    for (std::size_t at = 0; at < listing.size();) {
        std::size_t end = listing.find('\n', at);
        if (end == std::string::npos)
            break;
        std::string line = listing.substr(at, end - at);
        at = end + 1;
        std::size_t t1 = line.find('\t'), t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
        if (t2 == std::string::npos)
            continue;
        moduleentry m{line.substr(0, t1), line.substr(t1 + 1, t2 - t1 - 1), line.substr(t2 + 1)};
        if (modulename(m.name))
            out.push_back(m);
    }
    return true;
}

bool
usemodule(const std::string &name, std::string &err)
{
    if (!modulename(name)) {
        sayto(err, modulebadname, shown(name).c_str());
        return false;
    }
    std::string path = cachepath(name, err);
    if (path.empty())
        return false;
    cachefile f;
    cacheinfo info;
    bool have = opencache(path, f);
    bool good = have && readheader(f, info) && info.module == name;
    if (have && !good)
        sayto(err, cachedamaged, shown(path).c_str());
    if (!good || !cachecurrent(info)) {
        closecache(f);
        std::string ignored;
        int status = runhelper({"make", name, path}, ignored, err);
        if (status != 0) {
            if (status > 128)
                sayto(err, modulestopped, name.c_str(), status - 128);
            return false;
        }
        if (!opencache(path, f) || !readheader(f, info) || info.module != name) {
            closecache(f);
            sayto(err, cacheunusable, shown(path).c_str());
            return false;
        }
    }
    servecache(nullptr, info);
    served.file = f; // open: closed when another cache is served
    served.path = path;
    return true;
}

void
servecache(const char *data, const cacheinfo &info)
{
    closecache(served.file);
    served.data = data;
    served.info = info;
    served.path.clear();
    served.checked.assign(info.books.size(), 0);
    std::vector<bookmap>(info.books.size()).swap(served.books);
    useedition(cacheedition(info));
}
