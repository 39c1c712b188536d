// The command line of bijbel: options, references, searches and the list of books. What is
// asked is checked whole before anything is printed, so that an error leaves standard output
// empty and says one thing on standard error.
#include "cli.h"
#include "content/clitexts.h"
#include "content/searchtexts.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int found = 0, nothing = 1, wrong = 2, screen = -1;
constexpr int maxcontext = 999;
constexpr char plainoption = 1; // --plain has no letter

// What the options ask.
struct request {
    bool print = false, plain = false, list = false, count = false, search = false;
    bool help = false;
    int context = 0;
    std::int16_t limit = -1; // the one book a search looks in, -1 all
    std::string words;       // -z's words
    std::vector<std::string> operands;
};

// A passage checked against its book: chapter indexes and verse numbers that exist.
struct span {
    std::int16_t book;
    int from, to;               // chapter indexes
    std::int32_t first, last;   // the first verse of `from`, the last of `to`
    bool whole;                 // whole chapters, under their headings
};

// The book last read; readbook keeps one book file's text at a time.
struct shelf {
    std::int16_t book = -1;
    bookview view{};
};

int
say(std::string &err, const char *format, ...) __attribute__((format(printf, 2, 3)));

int
say(std::string &err, const char *format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    err += "bijbel: ";
    err += text;
    err += '\n';
    return wrong;
}

bool
fetch(shelf &s, std::int16_t b, std::string &err)
{
    if (s.book == b)
        return true;
    s.book = -1;
    if (!readbook(b, &s.view)) {
        say(err, filemissing, bookfile[b]);
        return false;
    }
    s.book = b;
    return true;
}

// An option's value: the rest of its argument, or the next argument.
bool
value(int argc, char *const *argv, int &i, const char *rest, const char *option,
      std::string &to, std::string &err)
{
    if (*rest) {
        to = rest;
        return true;
    }
    if (i + 1 >= argc) {
        say(err, needsvalue, option);
        return false;
    }
    to = argv[++i];
    return true;
}

bool
takevalue(request &rq, char option, const std::string &v, std::string &err)
{
    switch (option) {
    case 'z':
        rq.search = true;
        rq.words = v;
        return true;
    case 'b':
        rq.limit = booknamed(v.c_str());
        if (rq.limit < 0) {
            say(err, notabook, v.c_str());
            return false;
        }
        return true;
    default: {
        char *end = nullptr;
        long n = std::strtol(v.c_str(), &end, 10);
        if (v.empty() || *end || n < 0 || n > maxcontext) {
            say(err, notanumber, v.c_str());
            return false;
        }
        rq.context = static_cast<int>(n);
        return true;
    }
    }
}

struct longoption {
    const char *name;
    char letter;
    bool valued;
};

constexpr longoption longoptions[] = {
    {"print", 'p', false}, {"plain", plainoption, false}, {"list", 'l', false},
    {"count", 'c', false}, {"search", 'z', true},  {"book", 'b', true},
    {"context", 'C', true}, {"help", 'h', false},
};

bool
flag(request &rq, char option)
{
    switch (option) {
    case 'p': rq.print = true; return true;
    case plainoption: rq.plain = true; return true;
    case 'l': rq.list = true; return true;
    case 'c': rq.count = true; return true;
    case 'h': rq.help = true; return true;
    default: return false;
    }
}

bool
longform(int argc, char *const *argv, int &i, request &rq, std::string &err)
{
    std::string a = argv[i];
    std::size_t eq = a.find('=');
    std::string name = a.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
    for (const longoption &o : longoptions) {
        if (name != o.name)
            continue;
        if (!o.valued) {
            if (eq == std::string::npos && flag(rq, o.letter))
                return true;
            break;
        }
        std::string v;
        std::string option = "--" + name;
        if (eq != std::string::npos)
            v = a.substr(eq + 1);
        else if (!value(argc, argv, i, "", option.c_str(), v, err))
            return false;
        return takevalue(rq, o.letter, v, err);
    }
    say(err, unknownoption, a.c_str());
    return false;
}

bool
shortforms(int argc, char *const *argv, int &i, request &rq, std::string &err)
{
    const char *a = argv[i];
    for (const char *p = a + 1; *p; p++) {
        if (std::strchr("pclh", *p) && flag(rq, *p))
            continue;
        if (*p == 'z' || *p == 'b' || *p == 'C') {
            char option[3] = {'-', *p, '\0'};
            std::string v;
            return value(argc, argv, i, p + 1, option, v, err) && takevalue(rq, *p, v, err);
        }
        char option[3] = {'-', *p, '\0'};
        say(err, unknownoption, option);
        return false;
    }
    return true;
}

bool
readoptions(int argc, char *const *argv, request &rq, std::string &err)
{
    bool options = true;
    for (int i = 1; i < argc; i++) {
        const char *a = argv[i];
        if (options && std::strcmp(a, "--") == 0) {
            options = false;
        } else if (options && a[0] == '-' && a[1] == '-') {
            if (!longform(argc, argv, i, rq, err))
                return false;
        } else if (options && a[0] == '-' && a[1]) {
            if (!shortforms(argc, argv, i, rq, err))
                return false;
        } else {
            rq.operands.push_back(a);
        }
    }
    return true;
}

std::string
joined(const std::vector<std::string> &words)
{
    std::string s;
    for (const std::string &w : words)
        s += (s.empty() ? "" : " ") + w;
    return s;
}

// The passage as a reference, for a message: "Romeinen 8:39-28".
std::string
placetext(const passage &p)
{
    std::string s = std::string(placename[p.book]) + " " + std::to_string(p.chapter);
    if (p.verse >= 0)
        s += ":" + std::to_string(p.verse);
    s += "-";
    if (p.tochapter != p.chapter || p.verse < 0)
        s += std::to_string(p.tochapter) + (p.toverse >= 0 ? ":" : "");
    if (p.toverse >= 0)
        s += std::to_string(p.toverse);
    return s;
}

// The chapter with that number in the book on the shelf, or a message.
bool
chapterof(const shelf &s, std::int32_t number, int *k, std::string &err)
{
    *k = chapterindex(s.view, number);
    if (*k >= 0)
        return true;
    if (s.book == 0)
        say(err, psalmmissing, number);
    else
        say(err, chaptermissing, bookname[s.book], number);
    return false;
}

bool
verseof(const shelf &s, int k, std::int32_t verse, std::string &err)
{
    if (versepos(s.view, k, verse) >= 0)
        return true;
    say(err, versemissing, placename[s.book], headingnumber(s.view, k), verse);
    return false;
}

// Checks a passage against its book. A range may run past its chapter's end: it stops there.
bool
check(const passage &p, const std::string &typed, shelf &s, span *out, std::string &err)
{
    if (p.book == -2) {
        std::string name = typed.substr(static_cast<std::size_t>(p.namefrom),
                                        static_cast<std::size_t>(p.namelen));
        say(err, notinedition, static_cast<int>(name.size()), name.c_str());
        return false;
    }
    if (!fetch(s, p.book, err))
        return false;
    span &r = *out;
    r.book = p.book;
    r.whole = p.verse < 0 && p.toverse < 0;
    if (!chapterof(s, p.chapter, &r.from, err) || !chapterof(s, p.tochapter, &r.to, err))
        return false;
    if (p.verse >= 0 && !verseof(s, r.from, p.verse, err))
        return false;
    r.first = p.verse >= 0 ? p.verse : 1;
    std::int32_t end = lastverse(s.view, r.to);
    r.last = p.toverse >= 0 && p.toverse < end ? p.toverse : end;
    if (p.toverse == 0 && !verseof(s, r.to, 0, err))
        return false;
    if (r.to < r.from || (r.to == r.from && r.last < r.first && p.toverse >= 0)) {
        say(err, backwards, placetext(p).c_str());
        return false;
    }
    return true;
}

std::string
versename(const shelf &s, int k, std::int32_t verse)
{
    return std::string(placename[s.book]) + " " + std::to_string(headingnumber(s.view, k)) +
           ":" + std::to_string(verse);
}

void
printverse(const printer &pr, const shelf &s, int k, std::int32_t verse, bool numberonly,
           std::string &out)
{
    std::int32_t pos = versepos(s.view, k, verse);
    if (pos < 0)
        return;
    std::string prefix = numberonly ? std::to_string(verse) : versename(s, k, verse);
    printline(pr, prefix, versewords(s.view, pos), out);
}

void
printspan(const printer &pr, shelf &s, const span &r, std::string &out)
{
    for (int k = r.from; k <= r.to; k++) {
        if (r.whole)
            printline(pr, "", headingtext(s.view, k), out);
        std::int32_t first = k == r.from ? r.first : 1;
        std::int32_t last = k == r.to ? r.last : lastverse(s.view, k);
        for (std::int32_t v = first; v <= last; v++)
            printverse(pr, s, k, v, r.whole, out);
    }
}

int
printplaces(const request &rq, const passage *ps, int n, const std::string &typed,
            const clienv &env, std::string &out, std::string &err)
{
    std::vector<span> spans(static_cast<std::size_t>(n));
    shelf s;
    for (int i = 0; i < n; i++)
        if (!check(ps[i], typed, s, &spans[static_cast<std::size_t>(i)], err))
            return wrong;
    printer pr;
    printsetup(pr, env.codeset, env.tty ? env.width : 0, rq.plain);
    for (const span &r : spans) {
        if (!fetch(s, r.book, err))
            return wrong;
        printspan(pr, s, r, out);
    }
    return found;
}

// Opens the reader at the first passage named.
int
openat(const passage *ps, int n, const std::string &typed, startplace *start,
       std::string &err)
{
    shelf s;
    span r, later;
    if (!check(ps[0], typed, s, &r, err))
        return wrong;
    for (int i = 1; i < n; i++)
        if (!check(ps[i], typed, s, &later, err))
            return wrong;
    start->book = r.book;
    start->chapter = r.from;
    start->verse = ps[0].verse >= 0 ? r.first : -1;
    return screen;
}

// The verses that hold the words, in book order, through the search box's matching.
int
findverses(const std::string &words, std::int16_t limit, std::vector<verseplace> &places,
           std::string &err)
{
    std::int16_t reading = book;
    book = -1; // no book is loaded: every one is read from its file
    searchbooks(words.c_str());
    book = reading;
    for (int b = 0; b < nbooks; b++)
        if ((skippedbooks & (1 << b)) && (limit < 0 || limit == b))
            return say(err, filemissing, bookfile[b]);
    for (int i = 0; i < nhits; i++)
        if (limit < 0 || hits[i].book == limit)
            places.push_back(hits[i]);
    nhits = 0;
    return found;
}

// The hits with rq.context verses around each, within its chapter; groups that do not touch
// are parted by "--" as grep parts them.
int
printhits(const request &rq, const std::vector<verseplace> &places, const clienv &env,
          std::string &out, std::string &err)
{
    printer pr;
    printsetup(pr, env.codeset, env.tty ? env.width : 0, rq.plain);
    shelf s;
    std::size_t i = 0;
    bool first = true;
    while (i < places.size()) {
        const verseplace &h = places[i];
        if (!fetch(s, h.book, err))
            return wrong;
        std::int32_t from = h.verse - rq.context < 1 ? 1 : h.verse - rq.context;
        std::int32_t to = h.verse + rq.context;
        for (i++; i < places.size() && places[i].book == h.book &&
                  places[i].chapter == h.chapter && places[i].verse - rq.context <= to + 1;
             i++)
            to = places[i].verse + rq.context;
        if (rq.context > 0) {
            std::int32_t last = lastverse(s.view, h.chapter);
            to = to < last ? to : last;
        }
        if (rq.context > 0 && !first)
            out += "--\n";
        first = false;
        for (std::int32_t v = from; v <= to; v++)
            printverse(pr, s, h.chapter, v, false, out);
    }
    return found;
}

int
search(const request &rq, const std::string &words, std::int16_t limit, const clienv &env,
       std::string &out, std::string &err)
{
    char folded[4];
    if (foldtext(words.c_str(), folded, sizeof folded) == 0)
        return say(err, nowords);
    std::vector<verseplace> places;
    if (findverses(words, limit, places, err) != found)
        return wrong;
    if (rq.count) {
        out += std::to_string(places.size()) + "\n";
    } else if (printhits(rq, places, env, out, err) != found) {
        return wrong;
    }
    return places.empty() ? nothing : found;
}

// Every book with the numbers of its chapters: "1-24" when they run from the first without a
// gap, else each number ("Psalmen: 1, 2, 3, ..., 150").
int
listbooks(std::string &out, std::string &err)
{
    shelf s;
    for (std::int16_t b = 0; b < nbooks; b++) {
        if (!fetch(s, b, err))
            return wrong;
        bool run = true;
        for (int k = 0; k < s.view.nchapters; k++)
            run = run && headingnumber(s.view, k) == k + 1;
        out += std::string(bookname[b]) + ":";
        if (run && s.view.nchapters > 1) {
            out += " 1-" + std::to_string(s.view.nchapters);
        } else {
            for (int k = 0; k < s.view.nchapters; k++)
                out += (k ? ", " : " ") + std::to_string(headingnumber(s.view, k));
        }
        out += "\n";
    }
    return found;
}

// A search named as an argument: "/words" in all books, "rom/words" in one.
bool
searchargument(const std::string &a, std::int16_t *limit, std::string *words)
{
    std::size_t slash = a.find('/');
    if (slash == std::string::npos)
        return false;
    *limit = slash == 0 ? -1 : booknamed(a.substr(0, slash).c_str());
    *words = a.substr(slash + 1);
    return *limit >= 0 || slash == 0;
}

int
run(const request &rq, const clienv &env, std::string &out, std::string &err, startplace *start)
{
    if (rq.help) {
        out += env.help;
        return found;
    }
    if (rq.list)
        return listbooks(out, err);
    std::string typed = joined(rq.operands);
    if (rq.search) {
        std::string words = rq.words + (typed.empty() ? "" : " " + typed);
        return search(rq, words, rq.limit, env, out, err);
    }
    std::int16_t limit = -1;
    std::string words;
    if (rq.operands.size() == 1 && searchargument(typed, &limit, &words))
        return search(rq, words, rq.limit >= 0 ? rq.limit : limit, env, out, err);
    if (typed.empty()) {
        if (rq.print)
            return say(err, noplacegiven);
        return screen;
    }
    static passage ps[maxpassages];
    int n = parsepassages(typed.c_str(), ps, maxpassages);
    if (n < 0) {
        if (rq.operands.size() > 1 || rq.print)
            return say(err, noplace, typed.c_str());
        // One argument that is no reference: its first letter picks the book.
        std::int16_t b = bookbyletter(static_cast<unsigned char>(typed[0]));
        start->book = b < 0 ? 0 : b;
        return screen;
    }
    if (rq.print || !env.tty)
        return printplaces(rq, ps, n, typed, env, out, err);
    return openat(ps, n, typed, start, err);
}

} // namespace

int
clirun(int argc, char *const *argv, const clienv &env, std::string &out, std::string &err,
       startplace *start)
{
    *start = startplace{};
    request rq;
    int status = readoptions(argc, argv, rq, err) ? run(rq, env, out, err, start) : wrong;
    if (status == wrong)
        out.clear();
    return status;
}
