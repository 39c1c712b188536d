// One rule for every search: the same query typed in the search box (as the terminal sends its
// letters in the locale's character set: UTF-8, Latin-1, ASCII) and given to bijbel -z on the
// command line (in the same character set) finds the same verses of the real books.
#include "bible.h"
#include "charset.h"
#include "cli.h"
#include "content/searchtexts.h"
#include "keys.h"
#include "scripted.h"
#include "testbooks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <iconv.h>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// The text in a character set of one byte a character (Latin-1, ASCII), from UTF-8; empty when
// the set lacks one of its characters.
std::string
encoded(const std::string &utf8, const char *codeset)
{
    iconv_t cd = iconv_open(codeset, "UTF-8");
    std::string out(utf8.size(), '\0');
    char *ip = const_cast<char *>(utf8.data()), *op = out.data();
    size_t il = utf8.size(), ol = out.size();
    bool whole = iconv(cd, &ip, &il, &op, &ol) != static_cast<size_t>(-1);
    iconv_close(cd);
    out.resize(out.size() - ol);
    return whole ? out : "";
}

// The places the search box finds: the bytes typed go through the key decoder, then Enter, and
// Esc leaves the list (or the box, when nothing was found).
std::set<std::string>
boxfinds(const std::string &bytes)
{
    auto queue = std::make_shared<std::deque<int>>();
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.data());
    for (int at = 0, len = static_cast<int>(bytes.size()); at < len;) {
        int key = -1;
        at += decodekey(in + at, len - at, true, &key);
        if (key >= 0)
            queue->push_back(key);
    }
    queue->insert(queue->end(), {keyenter, keyesc});
    scriptsource([queue]() {
        if (queue->empty())
            throw keysexhausted();
        int k = queue->front();
        queue->pop_front();
        return k;
    });
    searchbox();
    scriptsource(nullptr);
    std::set<std::string> found;
    for (int i = 0; i < nhits; i++)
        found.insert(std::string(placename[hits[i].book]) + " " + std::to_string(hits[i].number) +
                     ":" + std::to_string(hits[i].verse));
    return found;
}

// The places bijbel -z prints: each line starts with the book's name and chapter:verse.
std::set<std::string>
shellfinds(const std::string &bytes, const char *codeset, int *status)
{
    std::string arg = bytes;
    char *argv[] = {const_cast<char *>("bijbel"), const_cast<char *>("-z"), arg.data()};
    clienv env = {false, 0, codeset, ""};
    std::string out, err;
    startplace start;
    *status = clirun(3, argv, env, out, err, &start);
    std::set<std::string> found;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string name, at;
        words >> name >> at;
        found.insert(name + " " + at);
    }
    return found;
}

TEST(OneRule, TheBoxAndTheShellFindTheSameVerses)
{
    ASSERT_TRUE(realbooksstart());
    redraw();
    fillpane(0);
    struct rulecase {
        const char *typed; // as UTF-8
        const char *sameas; // a query that must find the same, or null
        int count;          // the verses found, -1 when only more than none
    };
    const rulecase cases[] = {
        {"Zacheüs", nullptr, 3},
        {"Zacheus", "Zacheüs", 3},
        {"ZACHEÜS", "Zacheüs", 3}, // no verse has it in capitals: any case
        {"zacheüs", "Zacheüs", 3},
        {"Theófilus", nullptr, -1},
        {"Cyrénius", nullptr, -1},
        {"zĳn", "zijn", -1},
        {"zijn", nullptr, -1},
        {"HEERE", nullptr, -1},
        {"IK", "ik", -1},
        {"\"eeuwig leven\"", nullptr, 0}, // whole words: "eeuwige leven" is no hit
        {"eeuwig leven", nullptr, -1},
        {"rom/genade", "Romeinen: genade", -1},
        {"Romeinen: genade", nullptr, -1},
        {"rom/ZZZ", nullptr, 0},
    };
    for (const char *codeset : {"UTF-8", "ISO-8859-1", "ANSI_X3.4-1968"}) {
        bool onebyte = std::string(codeset) != "UTF-8";
        keycharset(codeset);
        for (const rulecase &c : cases) {
            std::string bytes = onebyte ? encoded(c.typed, codeset) : c.typed;
            if (bytes.empty())
                continue; // Latin-1 has no ĳ, ASCII no accents
            int status = 0;
            std::set<std::string> box = boxfinds(bytes), shell = shellfinds(bytes, codeset, &status);
            EXPECT_EQ(box, shell) << c.typed << " in " << codeset;
            EXPECT_EQ(status, shell.empty() ? 1 : 0) << c.typed << " in " << codeset;
            if (c.count >= 0)
                EXPECT_EQ(static_cast<int>(shell.size()), c.count) << c.typed << " in " << codeset;
            else
                EXPECT_FALSE(shell.empty()) << c.typed << " in " << codeset;
            std::string other = !c.sameas ? "" : onebyte ? encoded(c.sameas, codeset) : c.sameas;
            if (!other.empty()) {
                EXPECT_EQ(shellfinds(other, codeset, &status), shell) << c.typed << " in " << codeset;
            }
        }
    }
    keycharset(nullptr);
    // rom/genade looks in Romeinen only, and finds more there than the word Rome does.
    EXPECT_EQ(searchbooks("rom/genade"), searchbooks("Romeinen: genade"));
    for (int i = 0; i < nhits; i++)
        EXPECT_EQ(hits[i].book, 4);
    EXPECT_GT(nhits, 1);
    realbooksend();
}

} // namespace
