// The command line of bijbel: options, references, searches and the list of books. What is
// asked is checked whole before anything is printed, so that an error leaves standard output
// empty and says one thing on standard error.
#include "cli.h"
#include "content/clitexts.h"
#include "content/searchtexts.h"
#include "match.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int found = 0, nothing = 1, wrong = 2, screen = -1;
constexpr int maxcontext = 999;
// Fills the letter's place so that flag can switch on it. shortforms passes only p, c, l and h to
// flag, so this value cannot be typed as a short option.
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

// The chapters of a book as a walk through it finds them: each one's number and last verse.
struct chaptermap {
    std::int16_t book = -1;
    int count = 0;
    std::int32_t number[maxchapters];
    std::int32_t last[maxchapters];
};

bool
mapchapter(const verseview &v, void *ctx)
{
    chaptermap &m = *static_cast<chaptermap *>(ctx);
    if (v.place.verse < 0) {
        if (m.count == maxchapters)
            return false;
        m.number[m.count] = v.place.number;
        m.last[m.count++] = 0;
    } else if (m.count > 0) {
        m.last[m.count - 1] = v.place.verse;
    }
    return true;
}

// The map of book b (kept while the next asks for the same book), or a message.
bool
mapbook(chaptermap &m, std::int16_t b, std::string &err)
{
    if (m.book == b)
        return true;
    m.book = -1;
    m.count = 0;
    if (!walkbook(b, mapchapter, &m)) {
        say(err, filemissing, bookfile[b]);
        return false;
    }
    m.book = b;
    return true;
}

// The index of the chapter with that number, or -1 after a message.
int
chapterof(const chaptermap &m, std::int32_t number, std::string &err)
{
    for (int k = 0; k < m.count; k++)
        if (m.number[k] == number)
            return k;
    if (m.book == 0)
        say(err, psalmmissing, number);
    else
        say(err, chaptermissing, bookname[m.book], number);
    return -1;
}

bool
verseof(const chaptermap &m, int k, std::int32_t verse, std::string &err)
{
    if (verse >= 1 && verse <= m.last[k])
        return true;
    say(err, versemissing, placename[m.book], m.number[k], verse);
    return false;
}

// Checks a passage against its book. A range may run past its chapter's end: it stops there.
bool
check(const passage &p, const std::string &typed, chaptermap &m, span *out, std::string &err)
{
    if (p.book == -2) {
        std::string name = typed.substr(static_cast<std::size_t>(p.namefrom),
                                        static_cast<std::size_t>(p.namelen));
        say(err, notinedition, static_cast<int>(name.size()), name.c_str());
        return false;
    }
    if (!mapbook(m, p.book, err))
        return false;
    span &r = *out;
    r.book = p.book;
    r.whole = p.verse < 0 && p.toverse < 0;
    if ((r.from = chapterof(m, p.chapter, err)) < 0 || (r.to = chapterof(m, p.tochapter, err)) < 0)
        return false;
    if (p.verse >= 0 && !verseof(m, r.from, p.verse, err))
        return false;
    if (p.toverse == 0 && !verseof(m, r.to, 0, err))
        return false;
    r.first = p.verse >= 0 ? p.verse : 1;
    r.last = p.toverse >= 0 && p.toverse < m.last[r.to] ? p.toverse : m.last[r.to];
    if (r.to < r.from || (r.to == r.from && r.last < r.first && p.toverse >= 0)) {
        say(err, backwards, placetext(p).c_str());
        return false;
    }
    return true;
}

std::string
versename(const verseplace &at)
{
    return std::string(placename[at.book]) + " " + std::to_string(at.number) + ":" +
           std::to_string(at.verse);
}

// Printing a span in a walk through its book.
struct spanprint {
    const printer &pr;
    const span &r;
    std::string &out;
};

bool
printvisit(const verseview &v, void *ctx)
{
    spanprint &sp = *static_cast<spanprint *>(ctx);
    const span &r = sp.r;
    const verseplace &at = v.place;
    if (at.chapter < r.from)
        return true;
    if (at.chapter > r.to || (at.chapter == r.to && at.verse > r.last))
        return false;
    if (at.verse < 0) {
        if (r.whole)
            printline(sp.pr, "", std::string(placename[at.book]) + " " + std::to_string(at.number),
                      sp.out);
        return true;
    }
    if (at.chapter == r.from && at.verse < r.first)
        return true;
    std::string prefix = r.whole ? std::to_string(at.verse) : versename(at);
    printline(sp.pr, prefix, versewords(v.text, v.end), sp.out);
    return true;
}

int
printplaces(const request &rq, const passage *ps, int n, const std::string &typed,
            const clienv &env, std::string &out, std::string &err)
{
    std::vector<span> spans(static_cast<std::size_t>(n));
    chaptermap m;
    for (int i = 0; i < n; i++)
        if (!check(ps[i], typed, m, &spans[static_cast<std::size_t>(i)], err))
            return wrong;
    printer pr;
    printsetup(pr, env.codeset, env.tty ? env.width : 0, rq.plain);
    for (const span &r : spans) {
        spanprint sp = {pr, r, out};
        if (!walkbook(r.book, printvisit, &sp))
            return say(err, filemissing, bookfile[r.book]);
    }
    return found;
}

// Opens the reader at the first passage named, when all of them are there.
int
openat(const passage *ps, int n, const std::string &typed, startplace *start,
       std::string &err)
{
    chaptermap m;
    span r, later;
    if (!check(ps[0], typed, m, &r, err))
        return wrong;
    for (int i = 1; i < n; i++)
        if (!check(ps[i], typed, m, &later, err))
            return wrong;
    start->book = r.book;
    start->chapter = r.from;
    start->verse = ps[0].verse >= 0 ? r.first : -1;
    return screen;
}

// A search in a walk through each book: the verses that match, as the search box matches
// them, with `context` verses of their chapter before and after. Groups that do not touch
// are parted by "--", as grep parts them.
struct finding {
    const request &rq;
    const printer &pr;
    std::string &out;
    query q{};
    int count = 0;
    std::vector<std::pair<verseplace, std::string>> before{}; // the last verses, for context
    int after = 0;                                           // verses to print after a hit
    verseplace printed{-1, -1, 0, -1, 0};                    // the last verse printed
};

void
printfound(finding &f, const verseplace &at, const std::string &words)
{
    bool touching = f.printed.book == at.book && f.printed.chapter == at.chapter &&
                    f.printed.verse + 1 == at.verse;
    if (f.rq.context > 0 && f.printed.book >= 0 && !touching)
        f.out += "--\n";
    printline(f.pr, versename(at), words, f.out);
    f.printed = at;
}

bool
findvisit(const verseview &v, void *ctx)
{
    finding &f = *static_cast<finding *>(ctx);
    if (v.place.verse < 0) {
        f.before.clear();
        f.after = 0;
        return true;
    }
    if (!versematches(f.q, v.text, v.end)) {
        if (f.rq.count || f.rq.context == 0)
            return true;
        std::string words = versewords(v.text, v.end);
        if (f.after > 0) {
            f.after--;
            printfound(f, v.place, words);
            return true;
        }
        f.before.emplace_back(v.place, words);
        if (static_cast<int>(f.before.size()) > f.rq.context)
            f.before.erase(f.before.begin());
        return true;
    }
    f.count++;
    if (f.rq.count)
        return true;
    for (const auto &b : f.before)
        printfound(f, b.first, b.second);
    f.before.clear();
    printfound(f, v.place, versewords(v.text, v.end));
    f.after = f.rq.context;
    return true;
}

int
search(const request &rq, const std::string &words, std::int16_t limit, const clienv &env,
       std::string &out, std::string &err)
{
    printer pr;
    printsetup(pr, env.codeset, env.tty ? env.width : 0, rq.plain);
    finding f = {rq, pr, out};
    if (!parsequery(words.c_str(), &f.q))
        return say(err, nowords);
    for (std::int16_t b = 0; b < nbooks; b++) {
        if (limit >= 0 && b != limit)
            continue;
        f.before.clear();
        f.after = 0;
        if (!walkbook(b, findvisit, &f))
            return say(err, filemissing, bookfile[b]);
    }
    if (rq.count)
        out += std::to_string(f.count) + "\n";
    return f.count > 0 ? found : nothing;
}

// Every book with the numbers of its chapters: "1-24" when they run from the first without a
// gap, else each number ("Psalmen: 1, 2, 3, ..., 150").
int
listbooks(std::string &out, std::string &err)
{
    chaptermap m;
    for (std::int16_t b = 0; b < nbooks; b++) {
        if (!mapbook(m, b, err))
            return wrong;
        bool run = true;
        for (int k = 0; k < m.count; k++)
            run = run && m.number[k] == k + 1;
        out += std::string(bookname[b]) + ":";
        if (run && m.count > 1) {
            out += " 1-" + std::to_string(m.count);
        } else {
            for (int k = 0; k < m.count; k++)
                out += (k ? ", " : " ") + std::to_string(m.number[k]);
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
    // "rom/licht" splits at 3 into the book and "licht". When the name before the slash is no
    // book, the answer is false and run does not treat the operand as a search.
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
    std::int16_t reading = book;
    book = -1; // no book is loaded: every one is read from its file
    int status = readoptions(argc, argv, rq, err) ? run(rq, env, out, err, start) : wrong;
    book = reading;
    if (status == wrong)
        out.clear();
    return status;
}
