// The books that references on the command line name: a book's letter, a name for a search in
// one book, and the message for a book this edition lacks.
#include "cli.h"
#include "content/clitexts.h"
#include "edition.h"

#include <string>

namespace {

constexpr std::size_t maxnamed = 5; // a message names the books of an edition this small

} // namespace

void
letterbooks(const std::string &typed, passage *ps, int n)
{
    for (int i = 0; i < n; i++)
        if (ps[i].book == -2 && ps[i].namelen == 1) {
            std::int16_t b = letterbook(static_cast<unsigned char>(typed[ps[i].namefrom]));
            if (b >= 0)
                ps[i].book = b;
        }
}

int
nosuchbook(const std::string &name, std::string &err)
{
    const std::vector<editionbook> &books = theedition().books;
    if (books.size() > maxnamed)
        return clisay(err, notamodulebook, name.c_str());
    std::string list;
    for (std::size_t b = 0; b < books.size(); b++)
        list += (b == 0 ? "" : b + 1 == books.size() ? lastbook : ", ") + books[b].name;
    return clisay(err, notabook, name.c_str(), list.c_str());
}

std::int16_t
shellbook(const char *name)
{
    auto letter = static_cast<unsigned char>(name[0]);
    if (letter && !name[1] && (bookbyletter(letter) >= 0 || theedition().module.empty())) {
        std::int16_t b = letterbook(letter);
        return b >= 0 ? b : -1;
    }
    return booknamed(name);
}
