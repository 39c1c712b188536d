// The spelling checks that look at the words of all books together: a name spelled with
// different accents, and the archaic words that this edition gives in present-day Dutch.
#include "bookcheck.h"

#include "bible.h"
#include "content/texts.h"
#include "cp437.h"
#include "readfile.h"

#include <cstdlib>
#include <cstring>
#include <map>

namespace {

// The words this edition gives in present-day Dutch, and the word it writes instead. A single
// word is matched within the folded word, so that every form of it counts: krank, kranke,
// krankheid; naarstig, benaarstigen. A phrase (words with blanks between) is matched word for
// word within one verse, over its rows: the old word stands only where its old sense would
// mislead, and elsewhere it is sound present-day Dutch ("alle dingen gemeen", "een eerlijk en
// goed hart"). Kretenzen is the edition's own form of the name; the others are not.
struct archaicword {
    const char *old; // folded: small letters, no accents
    const char *now;
};
constexpr archaicword archaic[] = {
    {"krank", "ziek"},
    {"naarstig", "ijverig"},
    {"gekrookt", "geknakt"},
    {"oneerlijk", "schandelijk"},
    {"bescheidenlijk", "nauwkeurig"},
    {"zorgvuldigheden", "zorgen"},
    {"wellust", "geneugten"},
    {"kretens", "Kretenzen"},
    {"kretenzer", "Kretenzen"},
    {"gemene gevangenis", "openbare gevangenis"},
    {"gemene vriendelijkheid", "gewone vriendelijkheid"},
    {"gemeen of onrein", "onheilig of onrein"},
    {"gemeen maken", "onheilig maken"},
    {"vreselijke wijze", "ontzagwekkende wijze"},
    {"eerlijke vrouwen", "aanzienlijke vrouwen"},
    {"eerlijke griekse vrouwen", "aanzienlijke Griekse vrouwen"},
    {"bescheiden deel", "toegemeten deel"},
};

// The capitals of code page 437: A-Z and the accented ones the code page has.
bool
capital(unsigned char c)
{
    static const unsigned char accented[] = {0x80, 0x8E, 0x8F, 0x90, 0x92, 0x99, 0x9A, 0xA5};
    return (c >= 'A' && c <= 'Z') || std::memchr(accented, c, sizeof accented) != nullptr;
}

bool
letter(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0x80 && c <= 0xA5) ||
           c == 0xE1;
}

bool
incapitals(const std::string &word)
{
    for (char c : word)
        if (!capital(static_cast<unsigned char>(c)))
            return false;
    return true;
}

std::string
folded(const std::string &word)
{
    char out[256];
    int n = foldtext(word.c_str(), out, sizeof out);
    return std::string(out, static_cast<size_t>(n));
}

std::string
utf8(const std::string &cp437)
{
    std::string s;
    for (char c : cp437)
        appendutf8(s, cp437glyph(static_cast<unsigned char>(c)));
    return s;
}

// Where a word stands: the file and its line, with the verse for the reader of the sources.
struct place {
    std::string file;
    int line;
    std::string verse; // "Lukas 7:2", or "" in the title lines
    std::string text() const
    {
        return file + " line " + std::to_string(line) + (verse.empty() ? "" : " (" + verse + ")");
    }
};

// All forms of one word as folding sees it, in the order they were met.
struct wordforms {
    bool lowercase = false; // met once with a small first letter: a common word, no name
    std::vector<std::pair<std::string, std::vector<place>>> forms;
};

struct linewalk {
    std::string file;
    std::string heading; // the heading word of the book's chapters
    int line = 0;
    int empties = 0;     // empty lines just before this one
    std::string chapter;
    int verse = 0;

    // Follows the chapter heading and the verse number of each line.
    void follow(const std::string &row)
    {
        line++;
        if (row.empty()) {
            empties++;
            return;
        }
        std::string start = " " + heading + " ";
        if (empties >= 2 && row.compare(0, start.size(), start) == 0) {
            chapter = row.substr(start.size());
            verse = 0;
        } else if (!chapter.empty() && row.size() > 2 && row[2] == ' ' && row[1] >= '0' &&
                   row[1] <= '9') {
            verse = std::atoi(row.substr(0, 2).c_str());
        }
        empties = 0;
    }
    place here() const
    {
        return {file, line,
                chapter.empty() ? "" : heading + " " + chapter + ":" + std::to_string(verse)};
    }
};

// A word of the verse as the phrases see it: folded, with the place where it stands.
struct verseword {
    std::string folded;
    place at;
};

// The words of one phrase of the table.
std::vector<std::string>
phrasewords(const char *phrase)
{
    std::vector<std::string> words;
    for (const char *p = phrase; *p;) {
        const char *blank = std::strchr(p, ' ');
        size_t n = blank ? static_cast<size_t>(blank - p) : std::strlen(p);
        words.emplace_back(p, n);
        p += blank ? n + 1 : n;
    }
    return words;
}

// Looks at the word just read, the last of verse: the single words within it, and each phrase
// that ends with it.
void
archaicwords(const std::string &word, const std::vector<verseword> &verse,
             std::vector<std::string> &faults)
{
    const verseword &last = verse.back();
    for (const archaicword &a : archaic) {
        std::vector<std::string> words = phrasewords(a.old);
        if (words.size() == 1) {
            if (last.folded.find(a.old) != std::string::npos)
                faults.push_back(last.at.text() + ": \"" + utf8(word) + "\", a form of \"" +
                                 a.old + "\", which this edition writes as \"" + a.now + "\"");
            continue;
        }
        if (words.size() > verse.size())
            continue;
        size_t first = verse.size() - words.size();
        bool same = true;
        for (size_t i = 0; i < words.size() && same; i++)
            same = verse[first + i].folded == words[i];
        if (same)
            faults.push_back(verse[first].at.text() + ": \"" + a.old +
                             "\", which this edition writes as \"" + a.now + "\"");
    }
}

void
collect(const std::string &word, const place &at, std::map<std::string, wordforms> &names)
{
    if (incapitals(word))
        return; // headings and titles in capitals carry no accents
    wordforms &w = names[folded(word)];
    if (!capital(static_cast<unsigned char>(word[0]))) {
        w.lowercase = true;
        return;
    }
    for (auto &f : w.forms)
        if (f.first == word) {
            f.second.push_back(at);
            return;
        }
    w.forms.push_back({word, {at}});
}

std::string
times(size_t n)
{
    return n == 1 ? "once" : std::to_string(n) + " times";
}

// A name spelled two ways: every place of a form other than the one used most.
void
twospellings(const std::map<std::string, wordforms> &names, std::vector<std::string> &faults)
{
    for (const auto &[key, w] : names) {
        if (w.lowercase || w.forms.size() < 2)
            continue;
        size_t most = 0;
        for (size_t i = 1; i < w.forms.size(); i++)
            if (w.forms[i].second.size() > w.forms[most].second.size())
                most = i;
        const auto &usual = w.forms[most];
        for (size_t i = 0; i < w.forms.size(); i++)
            if (i != most)
                for (const place &at : w.forms[i].second)
                    faults.push_back(at.text() + ": \"" + utf8(w.forms[i].first) +
                                     "\", elsewhere \"" + utf8(usual.first) + "\" (" +
                                     times(usual.second.size()) + ")");
    }
}

} // namespace

std::vector<std::string>
checkwords(const std::string &dir, const std::vector<int> &books)
{
    std::vector<std::string> faults;
    std::map<std::string, wordforms> names;
    for (int index : books) {
        std::string raw;
        if (!readfile(dir + "/" + bookfile[index], raw))
            continue; // the book's own check names a missing file
        linewalk r;
        std::vector<verseword> verse; // the words of the verse read so far
        r.file = bookfile[index];
        r.heading = index == 0 ? "Psalm" : bookname[index];
        size_t start = 0;
        while (start < raw.size()) {
            size_t end = raw.find('\n', start);
            if (end == std::string::npos)
                end = raw.size();
            std::string row = raw.substr(start, end - start);
            if (!row.empty() && row.back() == '\r')
                row.pop_back();
            r.follow(row);
            for (size_t i = 0; i < row.size();) {
                size_t j = i;
                while (j < row.size() && letter(static_cast<unsigned char>(row[j])))
                    j++;
                if (j > i) {
                    std::string word = row.substr(i, j - i);
                    if (!verse.empty() && verse.back().at.verse != r.here().verse)
                        verse.clear(); // a phrase never runs on into the next verse
                    verse.push_back({folded(word), r.here()});
                    archaicwords(word, verse, faults);
                    collect(word, r.here(), names);
                    i = j;
                } else {
                    i++;
                }
            }
            start = end + 1;
        }
    }
    twospellings(names, faults);
    return faults;
}
