// The model of an edition: the five books behind it by default, and another source put in
// their place (a small table here), read by the references and by the shell alike.
#include "cli.h"
#include "edition.h"
#include "testbooks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Three books of a small edition: each chapter a heading and its verses.
struct fakeverse {
    std::int16_t book;
    std::int16_t chapter; // its number; chapters follow one another in the table
    std::int16_t verse;   // -1 the heading
    const char *text;
};
// Each heading stands before its chapter's verses, as mapchapter needs. Book 1 has chapter 13
// alone, so that a chapter's number and its index differ, and "beginne" stands in one verse of
// book 0 and one of book 2, which the search cases count on.
constexpr fakeverse fakes[] = {
    {0, 1, -1, ""}, {0, 1, 1, "In den beginne schiep God"}, {0, 1, 2, "De aarde nu was woest"},
    {0, 2, -1, ""}, {0, 2, 1, "Alzo zijn volbracht"},
    {1, 13, -1, ""}, {1, 13, 1, "Al ware het, dat ik [de] talen"},
    {2, 1, -1, ""}, {2, 1, 1, "Hetgeen van den beginne was"},
};

bool
fakewalk(std::int16_t b, versevisitor visit, void *ctx)
{
    // Starts before the first chapter, so that the first heading makes it 0: chapter 13 of book 1
    // gets index 0 and number 13.
    int index = -1;
    std::int16_t last = -1;
    for (const fakeverse &f : fakes) {
        if (f.book != b)
            continue;
        if (f.verse < 0 && f.chapter != last)
            index++, last = f.chapter;
        verseview v{};
        v.place = {b, static_cast<std::int16_t>(index), f.chapter, f.verse, 0};
        v.text = f.text;
        v.end = f.text + std::strlen(f.text);
        // A visitor that stops the walk early still gives true, since false is kept for a book
        // whose text is missing.
        if (!visit(v, ctx))
            return true;
    }
    return true;
}

bool
fakepresent(std::int16_t)
{
    return true;
}

edition
fakeedition()
{
    // walktitled and fault stay null here, so editionfault must not be called while this edition
    // is in use.
    edition e;
    e.module = "Klein";
    e.books = {{"Genesis", "Genesis", "", "Gen"},
               {"1 Korinthe", "1 Korinthe", "", "1Cor"},
               {"1 Johannes", "1 Johannes", "", "1John"}};
    // The names are written without a blank, because with ordinals set bookcalled takes the blanks
    // out of what was typed: "1 Korintiers" is compared as "1korintiers".
    e.names = {{"genesis", 0}, {"1korinthe", 1}, {"1korintiers", 1}, {"1johannes", 2}};
    e.abbreviations = {{"gen", 0}, {"1cor", 1}, {"1kor", 1}, {"1joh", 2}};
    // Without this bookcalled gives -2 for any name that begins with a digit, before it looks at
    // the tables.
    e.ordinals = true;
    e.walk = fakewalk;
    e.present = fakepresent;
    return e;
}

class Edition : public ::testing::Test {
  protected:
    void SetUp() override { bookfolderstart(); }
    void TearDown() override
    {
        // The edition in use outlives a test, so it is put back here too: an ASSERT that fails
        // halfway would otherwise leave the small edition to the next test.
        usefivebooks();
        bookfolderend();
    }
    static std::string run(std::vector<std::string> args, int *status = nullptr)
    {
        std::vector<char *> argv = {const_cast<char *>("bijbel")};
        // args is taken by value, so these pointers reach into run's own copies, which last until
        // clirun is done.
        for (std::string &a : args)
            argv.push_back(a.data());
        clienv env = {false, 0, "UTF-8", ""};
        std::string out, err;
        startplace start;
        int s = clirun(static_cast<int>(argv.size()), argv.data(), env, out, err, &start);
        if (status)
            *status = s;
        // Output and messages are joined, so a case expects one string whether the command prints
        // or refuses; the status tells the two apart.
        return out + err;
    }
};

TEST_F(Edition, FiveBooksByDefault)
{
    const edition &e = theedition();
    ASSERT_EQ(editionbooks(), 5);
    EXPECT_TRUE(e.module.empty());
    EXPECT_EQ(e.books[0].name, "Psalmen");
    EXPECT_EQ(e.books[0].place, "Psalm");
    EXPECT_EQ(e.books[3].file, "HANDELIN.GEN");
    EXPECT_EQ(editionosis("Rom"), 4);
    EXPECT_EQ(editionfirst(), 0);
    writebook("PSALMEN", makebook("Psalm", 3, 2));
    book = -1; // no book loaded: each is read from its file
    std::vector<editionchapter> cs;
    ASSERT_TRUE(editionchapters(0, cs));
    ASSERT_EQ(cs.size(), 3u);
    EXPECT_EQ(cs[2].number, 3);
    EXPECT_EQ(cs[2].last, 2);
    // The call empties cs before it walks, so the three chapters found above do not linger.
    EXPECT_FALSE(editionchapters(1, cs)); // no LUKAS
    EXPECT_FALSE(editionpresent(1));
}

TEST_F(Edition, NamesOfTheEditionInUse)
{
    // -2 means that a name was given but the edition has no such book. "Genisis" is one letter
    // from "genesis" and is found as a near miss; "Joh" fails in the small edition because its
    // only Johannes begins with "1", and a start must match from the first letter.
    struct {
        const char *typed;
        std::int16_t five, fake; // the book each edition takes it for
    } cases[] = {
        {"1 Kor 13:1", -2, 1},  {"1Kor 13:1", -2, 1}, {"1 kor. 13", -2, 1},
        {"1 Korintiers 13", -2, 1}, {"1 Johannes 1", -2, 2}, {"Gen 1:1", -2, 0},
        {"Genisis 1", -2, 0},   {"Joh 3:16", 2, -2},  {"Ps 23", 0, -2},
    };
    for (const auto &c : cases) {
        reference r;
        // Parsing succeeds even for a book the edition lacks; only the book's number shows it.
        ASSERT_TRUE(parsereference(c.typed, &r)) << c.typed;
        EXPECT_EQ(r.book, c.five) << c.typed;
        useedition(fakeedition());
        ASSERT_TRUE(parsereference(c.typed, &r)) << c.typed;
        EXPECT_EQ(r.book, c.fake) << c.typed;
        // The next row's first check expects the five books again.
        usefivebooks();
    }
}

TEST_F(Edition, ShellOverAnotherSource)
{
    useedition(fakeedition());
    // The plain case drops the brackets of "[de]" and keeps the word. "1 Joh" limits the search to
    // book 2, so one of the two verses with "beginne" is left. Genesis ends at chapter 2, so
    // chapter 3 is refused with status 2, as is a book that the edition lacks.
    struct {
        std::vector<std::string> args;
        std::string printed;
        int status;
    } cases[] = {
        {{"-p", "gen", "1:2"}, "Genesis 1:2 De aarde nu was woest\n", 0},
        {{"-p", "--plain", "1kor", "13"}, "1 Korinthe 13\n1 Al ware het, dat ik de talen\n", 0},
        {{"-l"}, "Genesis: 1-2\n1 Korinthe: 13\n1 Johannes: 1\n", 0},
        {{"-c", "-z", "beginne"}, "2\n", 0},
        {{"-z", "beginne", "-b", "1 Joh"}, "1 Johannes 1:1 Hetgeen van den beginne was\n", 0},
        {{"-p", "gen", "3"}, "bijbel: Genesis heeft geen hoofdstuk 3\n", 2},
        {{"-p", "joh", "3:16"},
         "bijbel: joh staat niet in deze uitgave; wel Genesis, 1 Korinthe en 1 Johannes\n", 2},
    };
    for (const auto &c : cases) {
        // Starts at a value that no case expects, so a status left unset would show.
        int status = -1;
        EXPECT_EQ(run(c.args, &status), c.printed) << c.args[0] << " " << c.args.back();
        EXPECT_EQ(status, c.status) << c.args[0] << " " << c.args.back();
    }
}

} // namespace
