// bookcheck [--versification TABLE] FOLDER [BOOKFILE...]: checks the book files in FOLDER.
#include "bookcheck.h"

#include "content/texts.h"

#include <cstring>
#include <fstream>
#include <iostream>

namespace {

// Picks the verse-count table, the folder and the wanted books from the arguments, prints what
// checkbook finds in each of those books in turn, and then runs checkwords once over the same
// books together, since two spellings of a name can stand in different files. Faults go to
// standard output and are counted for the status; whatever keeps the check from starting goes to
// standard error with status 2.
const char usage[] =
    "usage: bookcheck [--versification TABLE] FOLDER [BOOKFILE...]\n"
    "Checks the book files in FOLDER (all five, or the BOOKFILEs named): their layout, each\n"
    "chapter's verses against the verse counts in TABLE (versification.tsv in the current\n"
    "folder when not given; the sources have it as books/versification.tsv) and the spelling\n"
    "of names. Prints one line per fault; status 0 when all are sound, 1 after faults, 2 when\n"
    "it cannot check.\n";

} // namespace

int
main(int argc, char **argv)
{
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout << usage;
        return 0;
    }
    std::string table = "versification.tsv";
    int a = 1;
    if (a + 1 < argc && std::strcmp(argv[a], "--versification") == 0) {
        table = argv[a + 1];
        a += 2;
    }
    if (a >= argc) {
        std::cerr << usage;
        return 2;
    }
    versification v;
    // Opened just to tell a table that cannot be read from one in which readversification finds no
    // counts.
    if (!std::ifstream(table)) {
        std::cerr << "bookcheck: cannot read the verse counts " << table
                  << " (give them with --versification)\n";
        return 2;
    }
    if (!readversification(table, v)) {
        std::cerr << "bookcheck: " << table << " holds no verse counts\n";
        return 2;
    }
    std::string dir = argv[a++];
    int faults = 0;
    std::vector<int> books;
    for (int i = 0; i < nbooks; i++) {
        // a equals argc when no BOOKFILE follows the folder. Otherwise one argument must equal the
        // book's file name exactly; naming a book twice still checks it once.
        bool wanted = a == argc;
        for (int j = a; j < argc; j++)
            wanted = wanted || std::strcmp(argv[j], bookfile[i]) == 0;
        if (!wanted)
            continue;
        books.push_back(i);
        for (const std::string &f : checkbook(dir, i, v)) {
            std::cout << f << "\n";
            faults++;
        }
    }
    for (const std::string &f : checkwords(dir, books)) {
        std::cout << f << "\n";
        faults++;
    }
    if (faults)
        std::cout << faults << (faults == 1 ? " fault\n" : " faults\n");
    else
        std::cout << "all books sound\n";
    return faults ? 1 : 0;
}
