// The command line of bijbel: its options, and what they ask for. What is asked is checked
// whole before anything is printed, so that an error leaves standard output empty and says one
// thing on standard error.
#include "charset.h"
#include "cli.h"
#include "content/clitexts.h"
#include "edition.h"
#include "module.h"
#include "safetext.h"
#include "search/search.h"
#include "textbytes.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int maxcontext = 999;
constexpr std::size_t maxmessage = 200; // characters of a message, what it repeats included
constexpr char plainoption = 1; // --plain has no letter

const char *messagecodeset = "UTF-8"; // the character set of this run's messages

// An option without its value says which value it takes.
bool
novalue(char letter, const char *option, std::string &err)
{
    const char *text = letter == 'z'   ? needswords
                       : letter == 'b' ? needsbook
                       : letter == 'm' ? needsmodule
                                       : needscount;
    clisay(err, text, option, option);
    return false;
}

// An option's value: the rest of its argument, or the next argument.
bool
value(int argc, char *const *argv, int &i, const char *rest, char letter, const char *option,
      std::string &to, std::string &err)
{
    if (*rest) {
        to = rest;
        return true;
    }
    if (i + 1 >= argc)
        return novalue(letter, option, err);
    to = argv[++i];
    return true;
}

bool
takevalue(clirequest &rq, char option, const std::string &v, std::string &err)
{
    switch (option) {
    case 'z':
        rq.search = true;
        rq.words = v;
        return true;
    case 'b':
        rq.limitname = v; // named once the edition is known: a module has books of its own
        return true;
    case 'm':
        rq.module = v;
        return true;
    default: {
        char *end = nullptr;
        long n = std::strtol(v.c_str(), &end, 10);
        if (v.empty() || *end || n < 0 || n > maxcontext) {
            clisay(err, notanumber, v.c_str());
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
    {"context", 'C', true}, {"help", 'h', false}, {"module", 'm', true},
    {"modules", 'M', false},
};

bool
flag(clirequest &rq, char option)
{
    switch (option) {
    case 'p': rq.print = true; return true;
    case plainoption: rq.plain = true; return true;
    case 'l': rq.list = true; return true;
    case 'c': rq.count = true; return true;
    case 'h': rq.help = true; return true;
    case 'M': rq.modules = true; return true;
    default: return false;
    }
}

bool
longform(int argc, char *const *argv, int &i, clirequest &rq, std::string &err)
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
        else if (!value(argc, argv, i, "", o.letter, option.c_str(), v, err))
            return false;
        return takevalue(rq, o.letter, v, err);
    }
    clisay(err, unknownoption, a.c_str());
    return false;
}

bool
shortforms(int argc, char *const *argv, int &i, clirequest &rq, std::string &err)
{
    const char *a = argv[i];
    for (const char *p = a + 1; *p; p++) {
        if (std::strchr("pclh", *p) && flag(rq, *p))
            continue;
        if (*p == 'z' || *p == 'b' || *p == 'C') {
            char option[3] = {'-', *p, '\0'};
            std::string v;
            return value(argc, argv, i, p + 1, *p, option, v, err) && takevalue(rq, *p, v, err);
        }
        char option[3] = {'-', *p, '\0'};
        clisay(err, unknownoption, option);
        return false;
    }
    return true;
}

bool
readoptions(int argc, char *const *argv, clirequest &rq, std::string &err)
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

// A search named as an argument: "/words" in all books, "rom/words" or "Romeinen: words" in
// one.
bool
searchargument(const std::string &a)
{
    std::int16_t b = -1;
    searchscope(a.c_str(), &b);
    return b >= 0 || a[0] == '/';
}

// The places named by the operands: printed, or where the reader opens.
int
places(const clirequest &rq, const std::string &typed, const clienv &env, std::string &out,
       std::string &err, startplace *start)
{
    if (typed.size() > maxtext)
        return clisay(err, toolong, static_cast<int>(maxtext));
    static passage ps[maxpassages];
    int n = parsepassages(typed.c_str(), ps, maxpassages);
    // A letter with a number ("R8") as the one argument of the reader picks its book, to
    // start in; printed, it names its book.
    bool letter = n > 0 && ps[0].book == -2 && ps[0].namelen == 1;
    if (n < 0 || (letter && rq.operands.size() == 1 && !rq.print && env.tty)) {
        if (rq.operands.size() > 1 || rq.print)
            return clisay(err, noplace, typed.c_str());
        // One argument that is no reference: its first letter picks the book, in a module
        // the same book where it has one.
        auto letter = static_cast<unsigned char>(typed[0]);
        std::int16_t b = letterbook(letter);
        start->book = b < 0 ? 0 : b;
        if (b == -2)
            start->lacking = bookbyletter(letter);
        return openscreen;
    }
    letterbooks(typed, ps, n);
    if (rq.print || !env.tty)
        return printplaces(rq, ps, n, typed, env, out, err);
    std::string why;
    int status = openplace(ps, n, typed, start, why);
    // A number first ("bijbel 9") opens that Psalm where there is one, else Psalmen, as a
    // first letter that names no book does.
    if (status == clierror && digit(typed[0])) {
        *start = startplace{};
        return openscreen;
    }
    err += why;
    return status;
}

int
run(clirequest &rq, const clienv &env, std::string &out, std::string &err, startplace *start)
{
    if (rq.help) {
        out += env.help;
        return printed;
    }
    if (rq.modules)
        return listmodulesout(env, out, err);
    if (!rq.module.empty() && !usemodule(rq.module, err))
        return clierror;
    if (!rq.limitname.empty() && (rq.limit = shellbook(rq.limitname.c_str())) < 0)
        return nosuchbook(rq.limitname, err);
    if (rq.list)
        return listbooks(env, out, err);
    std::string typed = joined(rq.operands);
    if (rq.search) {
        std::string words = rq.words + (typed.empty() ? "" : " " + typed);
        return clisearch(rq, words, rq.limit, env, out, err);
    }
    if (rq.operands.size() == 1 && searchargument(typed))
        return clisearch(rq, typed, rq.limit, env, out, err);
    if (rq.count || rq.limit >= 0 || rq.context > 0) {
        // "xyz/genade" is a search in a book this edition lacks, not a place.
        std::size_t slash = typed.find('/');
        if (rq.operands.size() == 1 && slash != std::string::npos && slash > 0 &&
            typed.find(' ') > slash)
            return nosuchbook(typed.substr(0, slash), err);
        return clisay(err, "%s", searchonly);
    }
    if (typed.empty())
        return rq.print ? clisay(err, "%s", noplacegiven) : openscreen;
    return places(rq, typed, env, out, err, start);
}

} // namespace

int
clisay(std::string &err, const char *format, ...)
{
    // Our own words made in UTF-8 like the rest, and the whole in the locale's character set.
    std::string own = owntext(format, "UTF-8");
    va_list args, again;
    va_start(args, format);
    va_copy(again, args);
    int n = std::vsnprintf(nullptr, 0, own.c_str(), args);
    va_end(args);
    std::string text(n > 0 ? static_cast<std::size_t>(n) : 0, '\0');
    std::vsnprintf(text.data(), text.size() + 1, own.c_str(), again);
    va_end(again);
    // What the message repeats of the command line or a file may hold anything: no byte of it
    // acts on the terminal, and a long one is cut.
    err += messagetext("bijbel: " + safetext(text, maxmessage) + "\n", messagecodeset);
    return clierror;
}

int
clirun(int argc, char *const *argv, const clienv &env, std::string &out, std::string &err,
       startplace *start)
{
    *start = startplace{};
    messagecodeset = env.codeset;
    clirequest rq;
    const char *named = std::getenv("BIJBEL_MODULE");
    rq.module = named ? named : "";
    std::string before = theedition().module;
    std::int16_t reading = swapbook(-1); // no book is loaded: every one is read from its file
    int status = readoptions(argc, argv, rq, err) ? run(rq, env, out, err, start) : clierror;
    swapbook(reading);
    if (status != openscreen && theedition().module != before)
        usefivebooks(); // what was printed is done with; the reader opens over the module
    if (status == clierror)
        out.clear();
    return status;
}
