// The edition in use, and this edition's five book files as its default source.
#include "edition.h"
#include "content/searchtexts.h"

#include <cstdio>
#include <cstring>

namespace {

// The order is that of the book numbers, as in bookname, placename and bookfile, for fivebooks
// reads all four with one index. letterbook also goes from a letter's number to a module's book
// through it.
constexpr const char *fiveosis[nbooks] = {"Ps", "Luke", "John", "Acts", "Rom"};

// A name of one of the five books, folded.
struct fivealias {
    const char *name;
    std::int16_t book;
};

// The names of the five books that a start or a near miss may give.
constexpr fivealias fivenames[] = {
    {"psalmen", 0}, {"psalm", 0},     {"lukas", 1}, {"lucas", 1},
    {"johannes", 2}, {"handelingen", 3}, {"handelingen der apostelen", 3}, {"romeinen", 4},
};
// bookcalled compares these whole, before it tries starts and near misses. "lk" and "hnd" begin
// none of the full names, so no start would find them.
constexpr fivealias fiveabbreviations[] = {
    {"ps", 0}, {"lk", 1}, {"lc", 1}, {"hnd", 3}, {"rm", 4},
};

bool
fivepresent(std::int16_t b)
{
    std::FILE *f = openbook(bookfile[b]);
    if (f)
        std::fclose(f);
    return f != nullptr;
}

std::string
fivefault(std::int16_t b)
{
    // walkfault is read when this is called, so ask before another walk is made.
    return bookfault(bookfile[b], walkfault);
}

edition
fivebooks()
{
    edition e;
    for (int b = 0; b < nbooks; b++)
        e.books.push_back({bookname[b], placename[b], bookfile[b], fiveosis[b]});
    for (const fivealias &a : fivenames)
        e.names.push_back({a.name, a.book});
    for (const fivealias &a : fiveabbreviations)
        e.abbreviations.push_back({a.name, a.book});
    // walktitled stays null and module empty; by the empty module the loader knows to read a book
    // file.
    e.walk = walkbook;
    e.present = fivepresent;
    e.fault = fivefault;
    return e;
}

edition &
current()
{
    // Built at the first call and later overwritten in place: a reference from theedition() stays
    // valid over a switch, but shows the new edition's contents.
    static edition e = fivebooks();
    return e;
}

bool
mapchapter(const verseview &v, void *ctx)
{
    auto &out = *static_cast<std::vector<editionchapter> *>(ctx);
    // A heading opens an entry with last 0, and each verse overwrites it: verses 1 and 2 leave 2,
    // a chapter without verses keeps 0. A verse before the first heading is passed over.
    if (v.place.verse < 0)
        out.push_back({v.place.number, 0});
    else if (!out.empty())
        out.back().last = v.place.verse;
    return true;
}

} // namespace

const edition &
theedition()
{
    return current();
}

void
usefivebooks()
{
    current() = fivebooks();
}

void
useedition(const edition &e)
{
    current() = e;
}

std::int16_t
editionbooks()
{
    return static_cast<std::int16_t>(current().books.size());
}

bool
editionwalk(std::int16_t b, versevisitor visit, void *ctx)
{
    return current().walk(b, visit, ctx);
}

bool
editionpresent(std::int16_t b)
{
    return current().present(b);
}

std::string
editionfault(std::int16_t b)
{
    return current().fault(b);
}

bool
editionchapters(std::int16_t b, std::vector<editionchapter> &out)
{
    out.clear();
    return editionwalk(b, mapchapter, &out);
}

std::int16_t
editionosis(const char *osis)
{
    const edition &e = current();
    for (std::size_t b = 0; b < e.books.size(); b++)
        if (e.books[b].osis == osis)
            return static_cast<std::int16_t>(b);
    return -1;
}

std::int16_t
editionfirst()
{
    // An edition without the Psalms falls back on its first book.
    std::int16_t b = editionosis("Ps");
    return b < 0 ? 0 : b;
}

std::int16_t
letterbook(unsigned char letter)
{
    std::int16_t five = bookbyletter(letter);
    // The five's own numbers serve as they are. In a module "J" gives 2, then "John"; a module
    // with only "1John" gives -2.
    if (five < 0 || current().module.empty())
        return five;
    std::int16_t b = editionosis(fiveosis[five]);
    return b >= 0 ? b : -2;
}

const char *
editionname(std::int16_t b)
{
    // The pointer holds only until another edition is put in use; b must be a valid index, as
    // nothing checks it here.
    return current().books[static_cast<std::size_t>(b)].name.c_str();
}

const char *
editionplace(std::int16_t b)
{
    return current().books[static_cast<std::size_t>(b)].place.c_str();
}
