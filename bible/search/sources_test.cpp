// The search against the real books: for a set of real words, the verses it finds must be the
// verses that an independent scan of the UTF-8 sources in books/ finds by the same rules.
#include "bible.h"
#include "content/texts.h"
#include "scripted.h"
#include "testbooks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct sourceword {
    std::string folded;
    bool capitals;
};

// The words of a source verse: letters and digits, brackets skipped, accents off.
std::vector<sourceword>
sourcewords(const std::string &text)
{
    std::vector<sourceword> ws;
    std::string cur;
    bool upper = false, lower = false;
    auto flush = [&]() {
        if (!cur.empty())
            ws.push_back({cur, upper && !lower});
        cur.clear();
        upper = lower = false;
    };
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '[' || c == ']') {
            i++;
            continue;
        }
        if (c < 0x80) {
            i++;
            if (std::isalnum(c)) {
                cur += static_cast<char>(std::tolower(c));
                upper = upper || std::isupper(c);
                lower = lower || std::islower(c);
            } else {
                flush();
            }
            continue;
        }
        // Two-byte UTF-8 letters of Latin-1: U+00C0..U+00FF.
        unsigned cp = (c & 0x1F) << 6 | (static_cast<unsigned char>(text[i + 1]) & 0x3F);
        i += 2;
        static const char base[] =
            "aaaaaaaceeeeiiiidnooooo/ouuuuy-saaaaaaaceeeeiiiidnooooo/ouuuuy-y";
        char b = cp >= 0xC0 && cp <= 0xFF ? base[cp - 0xC0] : '?';
        if (cp == 0xFF) {
            cur += "ij";
            lower = true;
            continue;
        }
        cur += b;
        upper = upper || cp < 0xE0;
        lower = lower || cp >= 0xE0;
    }
    flush();
    return ws;
}

// Whether a word is one a query word finds: one that begins with it, or (in a phrase) the
// whole word.
bool
begins(const sourceword &w, const std::string &q, bool capitals, bool whole = false)
{
    return w.folded.compare(0, q.size(), q) == 0 && (!whole || w.folded.size() == q.size()) &&
           (!capitals || w.capitals);
}

// The verses of the sources that hold every word (or, with phrase, the whole words in a row).
std::set<std::string>
scan(const std::vector<std::string> &words, bool capitals, bool phrase)
{
    const char *const names[] = {"psalmen", "lukas", "johannes", "handelingen", "romeinen"};
    std::set<std::string> found;
    for (int b = 0; b < nbooks; b++)
        for (int ch = 1; ch <= 150; ch++) {
            char file[16];
            std::snprintf(file, sizeof file, "/%03d.txt", ch);
            std::ifstream in(std::string(BOOKSOURCES_DIR) + "/" + names[b] + file);
            for (std::string line; std::getline(in, line);) {
                std::size_t blank = line.find(' ');
                std::vector<sourceword> ws = sourcewords(line.substr(blank + 1));
                bool all = true;
                for (std::size_t k = 0; k < words.size() && all; k++) {
                    bool any = false;
                    for (std::size_t i = 0; i < ws.size() && !any; i++)
                        if (phrase) {
                            any = i + words.size() <= ws.size();
                            for (std::size_t j = 0; j < words.size() && any; j++)
                                any = begins(ws[i + j], words[j], capitals, true);
                        } else {
                            any = begins(ws[i], words[k], capitals);
                        }
                    all = any;
                }
                if (all)
                    found.insert(std::to_string(b) + " " + std::to_string(ch) + ":" +
                                 line.substr(0, blank));
            }
        }
    return found;
}

std::set<std::string>
searched(const char *text)
{
    searchbooks(text);
    std::set<std::string> s;
    for (int i = 0; i < nhits; i++)
        s.insert(std::to_string(hits[i].book) + " " + std::to_string(hits[i].number) + ":" +
                 std::to_string(hits[i].verse));
    return s;
}

TEST(RealBooks, TheSearchFindsWhatAScanOfTheSourcesFinds)
{
    ASSERT_TRUE(realbooksstart());
    struct scancase {
        const char *typed;
        std::vector<std::string> words;
        bool capitals, phrase;
    };
    const scancase cases[] = {
        {"genade", {"genade"}, false, false},
        {"God", {"god"}, false, false},
        {"geloof", {"geloof"}, false, false},
        {"liefde", {"liefde"}, false, false},
        {"HEERE", {"heere"}, true, false},
        {"Heere", {"heere"}, false, false},
        {"eeuwig leven", {"eeuwig", "leven"}, false, false},
        {"\"eeuwige leven\"", {"eeuwige", "leven"}, false, true},
        {"\"Zoon Gods\"", {"zoon", "gods"}, false, true}, // not "Zoon Godes"
        {"zacheüs", {"zacheus"}, false, false},
        {"ISRAëL", {"israel"}, false, false}, // as ISRAËL is typed: no word of capitals only
        {"en", {"en"}, false, false},
    };
    for (const scancase &c : cases) {
        std::string typed = c.typed;
        if (typed == "zacheüs")
            typed = "zache\x81s";
        if (typed == "ISRAëL")
            typed = "ISRA\x89L";
        std::set<std::string> want = scan(c.words, c.capitals, c.phrase);
        EXPECT_FALSE(want.empty()) << c.typed;
        EXPECT_EQ(searched(typed.c_str()), want) << c.typed;
    }
    realbooksend();
}

} // namespace
