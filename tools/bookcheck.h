// The book file checker: every rule a book file must keep for the reader to show it whole, and
// the spelling the books keep together.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

// Verse counts by book display name and chapter number, in the order of the file.
struct versification {
    std::map<std::string, std::vector<std::pair<int, int>>> chapters; // book -> (chapter, verses)
};

// Reads a table of lines "book<TAB>chapter<TAB>verses" (a first line of column names is skipped).
bool readversification(const std::string &path, versification &v);

// Checks the file of book index 0..4 in folder dir as the reader loads it; each fault names
// the book, chapter, verse and row. No faults: an empty list.
std::vector<std::string> checkbook(const std::string &dir, int index, const versification &v);

// Checks the words of the book files of the given indexes in folder dir together: a name (a
// word they always write with a capital, not in capitals throughout) in forms that differ only
// in their accents, and the old words this edition gives in present-day Dutch (any form of
// krank, naarstig and gekrookt; phrases such as "gemene gevangenis" where the old sense
// misleads). Each fault names the file and line; a missing file is left to checkbook.
std::vector<std::string> checkwords(const std::string &dir, const std::vector<int> &books);
