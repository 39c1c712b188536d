// bookcheck [--versification TABLE] FOLDER [BOOKFILE...]: checks the book files in FOLDER.
#include "bookcheck.h"

#include "content/texts.h"

#include <cstring>
#include <iostream>

int
main(int argc, char **argv)
{
    std::string table = "versification.tsv";
    int a = 1;
    if (a + 1 < argc && std::strcmp(argv[a], "--versification") == 0) {
        table = argv[a + 1];
        a += 2;
    }
    if (a >= argc) {
        std::cerr << "usage: bookcheck [--versification TABLE] FOLDER [BOOKFILE...]\n";
        return 2;
    }
    versification v;
    if (!readversification(table, v)) {
        std::cerr << table << ": no verse counts\n";
        return 2;
    }
    std::string dir = argv[a++];
    int faults = 0;
    std::vector<int> books;
    for (int i = 0; i < nbooks; i++) {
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
    std::cout << (faults ? std::to_string(faults) + " faults\n" : "all books sound\n");
    return faults ? 1 : 0;
}
