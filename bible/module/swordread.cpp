// bijbelmodule: the one program of this project that links libsword. bijbel runs it to list the
// installed Bible modules and to read one module once into a cache of ours; everything else is
// served from that cache. It is a program of its own so that bijbel itself starts without
// libsword's forty libraries and its locale files, and so that a module that makes libsword
// fail ends this program and not the reader.
//
//   bijbelmodule list              one line per Bible module: NAME, TAB, LANG, TAB, DESCRIPTION
//   bijbelmodule make NAME FILE    the module's cache, written to FILE (a temporary file, then
//                                  renamed), with a progress bar on descriptor 3 when that is a
//                                  terminal
//
// Messages go to standard error, after "bijbel: "; the status is 0, or 2 after a message.
#include "cache.h"
#include "content/moduletexts.h"
#include "osistext.h"

#include <localemgr.h>
#include <swlog.h>
#include <swmgr.h>
#include <swmodule.h>
#include <versekey.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace sword;

namespace {

constexpr int runlimit = 120; // seconds: a module that keeps libsword busy longer is given up
constexpr const char *biblestype = "Biblical Texts";

int
say(const char *format, ...) __attribute__((format(printf, 1, 2)));

int
say(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    std::fputs("bijbel: ", stderr);
    std::vfprintf(stderr, format, args);
    std::fputs("\n", stderr);
    va_end(args);
    return 2;
}

// The manager of the modules where SWORD finds them, with no locale files: SWORD's own
// English book names are built in, and loading its ninety locale files would take most of
// the start.
SWMgr &
manager()
{
    static bool quiet = [] {
        SWLog::getSystemLog()->setLogLevel(SWLog::LOG_ERROR - 1); // libsword's notes are not ours
        LocaleMgr::setSystemLocaleMgr(new LocaleMgr("/nonexistent/velmaris-no-locales/"));
        return true;
    }();
    (void)quiet;
    static SWMgr mgr;
    return mgr;
}

// Text of the module's configuration in code page 437, on one line.
std::string
confline(const SWModule *m, const char *key)
{
    const char *v = m->getConfigEntry(key);
    std::string out;
    if (v)
        osistext(v, std::strlen(v), false, out);
    return out;
}

int
list()
{
    for (auto &entry : manager().getModules()) {
        SWModule *m = entry.second;
        if (std::strcmp(m->getType(), biblestype) != 0)
            continue;
        std::string description = m->getDescription() ? m->getDescription() : "";
        std::string lang = m->getConfigEntry("Lang") ? m->getConfigEntry("Lang") : "";
        std::string text;
        osistext(description.data(), description.size(), false, text);
        std::printf("%s\t%s\t%s\n", entry.first.c_str(), lang.c_str(), text.c_str());
    }
    return std::fflush(stdout) == 0 ? 0 : 2;
}

void
stamp(const std::string &path, std::vector<cachestamp> &out)
{
    struct stat st;
    if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        out.push_back({static_cast<long long>(st.st_size),
                       stamptime(st.st_mtim.tv_sec, st.st_mtim.tv_nsec), path});
}

// The files of a folder (not below it), in a fixed order.
void
stampfolder(const std::string &dir, const char *suffix, std::vector<cachestamp> &out)
{
    DIR *d = opendir(dir.c_str());
    if (!d)
        return;
    std::vector<std::string> names;
    while (dirent *e = readdir(d)) {
        std::string n = e->d_name;
        std::size_t k = std::strlen(suffix);
        if (n[0] != '.' && (k == 0 || (n.size() > k && n.compare(n.size() - k, k, suffix) == 0)))
            names.push_back(n);
    }
    closedir(d);
    std::sort(names.begin(), names.end());
    for (const std::string &n : names)
        stamp(dir + (dir.empty() || dir.back() == '/' ? "" : "/") + n, out);
}

// The progress bar, on descriptor 3 when bijbel hands its terminal over there:
// "module KJV wordt gelezen [#####.....]".
struct progress {
    std::FILE *tty = isatty(3) == 1 ? fdopen(3, "w") : nullptr;
    bool shown = tty != nullptr;
    int drawn = -1;
    std::string title;
    void draw(int part, int whole)
    {
        constexpr int width = 30;
        int filled = whole > 0 ? part * width / whole : width;
        if (!shown || filled == drawn)
            return;
        drawn = filled;
        std::fprintf(tty, "\r%s [%s%s]", title.c_str(), std::string(filled, '#').c_str(),
                     std::string(width - filled, '.').c_str());
        std::fflush(tty);
    }
    void end()
    {
        if (shown && drawn >= 0)
            std::fprintf(tty, "\r%s\r", std::string(title.size() + 33, ' ').c_str());
        if (tty)
            std::fflush(tty);
    }
};

// A Latin-1 entry as UTF-8.
std::string
fromlatin1(const char *p)
{
    std::string s;
    for (; *p; p++) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c < 0x80) {
            s += static_cast<char>(c);
        } else {
            s += static_cast<char>(0xC0 | c >> 6);
            s += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return s;
}

// Every verse of the module into the books' lines of the cache.
bool
readverses(SWModule *m, cacheinfo &info, std::vector<std::string> &verses)
{
    bool osis = confline(m, "SourceType") == "OSIS";
    bool unicode = m->isUnicode();
    for (const char *option : {"Strong's Numbers", "Footnotes", "Headings", "Morphological Tags",
                               "Words of Christ in Red", "Cross-references"})
        manager().setGlobalOption(option, "Off");
    VerseKey *key = dynamic_cast<VerseKey *>(m->getKey());
    if (!key)
        return false;
    key->setIntros(false);
    progress bar;
    char title[200];
    std::snprintf(title, sizeof title, progresstitle, m->getName());
    bar.title = title;
    std::string text, line, psalmtitle;
    long total = 0, done = 0;
    {
        VerseKey last(*key);
        last.setPosition(BOTTOM);
        total = last.getIndex();
    }
    for (m->setPosition(TOP); !m->popError(); m->increment()) {
        const VerseKey *vk = dynamic_cast<const VerseKey *>(m->getKey());
        if (!vk || vk->getChapter() < 1 || vk->getVerse() < 1)
            continue;
        if (++done % 512 == 0)
            bar.draw(static_cast<int>(vk->getIndex() * 100 / (total > 0 ? total : 1)), 100);
        std::string raw = unicode ? std::string(m->getRawEntry()) : fromlatin1(m->getRawEntry());
        if (raw.empty())
            continue;
        if (osis) {
            osistext(raw.data(), raw.size(), true, text);
        } else {
            const char *plain = m->stripText();
            std::string u = unicode ? std::string(plain ? plain : "") : fromlatin1(plain ? plain : "");
            osistext(u.data(), u.size(), false, text);
        }
        if (text.empty())
            continue;
        const char *osisname = vk->getOSISBookName();
        if (info.books.empty() || info.books.back().osis != osisname) {
            if (static_cast<int>(info.books.size()) == cachemaxbooks)
                return false;
            std::string name;
            osistext(vk->getBookName(), std::strlen(vk->getBookName()), false, name);
            for (char &c : name)
                if (static_cast<unsigned char>(c) < 0x20)
                    c = '?';
            if (name.size() > cachenamemax)
                name.resize(cachenamemax);
            if (name.empty())
                name = osisname;
            info.books.push_back({osisname, 0, 0, name});
            verses.emplace_back();
        }
        if (osis && vk->getVerse() == 1) { // a psalm's title, left out of its text, as verse 0
            osistitle(raw.data(), raw.size(), psalmtitle);
            if (!psalmtitle.empty())
                verses.back() += std::to_string(vk->getChapter()) + ":0 " + psalmtitle + "\n";
        }
        line = std::to_string(vk->getChapter()) + ":" + std::to_string(vk->getVerse()) + " ";
        verses.back() += line;
        verses.back() += text;
        verses.back() += '\n';
        if (vk->getChapter() > 999 || vk->getVerse() > 999)
            return false;
    }
    bar.draw(100, 100);
    bar.end();
    return !info.books.empty();
}

// Writes the file whole: a temporary file beside it, flushed to the disk, then renamed.
int
writefile(const std::string &path, const std::string &bytes)
{
    std::string temp = path + ".XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0)
        return say(cachefailed, path.c_str(), std::strerror(errno));
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    int saved = errno;
    bool ok = done == bytes.size() && fsync(fd) == 0;
    saved = ok ? 0 : (errno ? errno : saved);
    ok = close(fd) == 0 && ok;
    if (!ok || rename(temp.c_str(), path.c_str()) != 0) {
        int e = saved ? saved : errno;
        unlink(temp.c_str());
        return say(cachefailed, path.c_str(), std::strerror(e ? e : EIO));
    }
    return 0;
}

int
make(const char *name, const char *path)
{
    SWModule *m = manager().getModule(name);
    if (!m)
        return say(modulemissing, name);
    if (std::strcmp(m->getType(), biblestype) != 0)
        return say(modulenotbible, name);
    const char *cipher = m->getConfigEntry("CipherKey");
    if (cipher && !*cipher)
        return say(modulelocked, name);
    cacheinfo info;
    info.module = name;
    std::string description = m->getDescription() ? m->getDescription() : "";
    osistext(description.data(), description.size(), false, info.description);
    for (char &c : info.description)
        if (static_cast<unsigned char>(c) < 0x20)
            c = '?'; // the glyphs below the blank stay out of the cache's header
    info.lang = m->getConfigEntry("Lang") ? m->getConfigEntry("Lang") : "";
    info.lang.erase(std::remove_if(info.lang.begin(), info.lang.end(),
                                   [](char c) { return !std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_'; }),
                    info.lang.end());
    if (info.lang.empty() || info.lang.size() > 16)
        info.lang = "en";
    const char *sword = std::getenv("SWORD_PATH");
    info.sword = sword && *sword ? sword : "-";
    const char *data = m->getConfigEntry("AbsoluteDataPath");
    if (manager().configPath)
        stampfolder(manager().configPath, ".conf", info.files);
    if (data)
        stampfolder(data, "", info.files);
    std::vector<std::string> verses;
    if (!readverses(m, info, verses))
        return say(moduleunread, name);
    std::string bytes = cachewrite(info, verses);
    cacheinfo check;
    if (!readcache(bytes.data(), bytes.size(), check))
        return say(moduleunread, name);
    return writefile(path, bytes);
}

} // namespace

int
main(int argc, char **argv)
{
    alarm(runlimit);
    if (argc == 2 && std::strcmp(argv[1], "list") == 0)
        return list();
    if (argc == 4 && std::strcmp(argv[1], "make") == 0)
        return make(argv[2], argv[3]);
    std::fputs("usage: bijbelmodule list | make NAME FILE\n", stderr);
    return 2;
}
