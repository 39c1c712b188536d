// The book checker finds each kind of fault in small broken books, and the words that break the
// books' common spelling.
#include "bookcheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Writes small books of a few rows into a temporary folder that lives for one test, runs the
// checkers on them and compares the faults as one text. The layout tests spoil a sound book of two
// chapters and look for the fault this must cause, while the spelling test writes two books and
// pins the whole list with its order. The verse table set before each test must agree with the
// sample chapters, or the sound book would fail.
class BookCheck : public ::testing::Test {
  protected:
    std::string dir;
    versification v;

    void SetUp() override
    {
        // mkdtemp overwrites the six X's in place and needs a writable buffer, hence the named
        // string and data().
        std::string pattern =
            (std::filesystem::temp_directory_path() / "bookcheckXXXXXX").string();
        dir = mkdtemp(pattern.data());
        v.chapters["Romeinen"] = {{1, 3}, {2, 2}};
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::vector<std::string> check(const std::string &bytes)
    {
        // The unnamed stream closes at the end of this statement, so the bytes are in the file
        // before checkbook opens it. Binary mode keeps "\r\n" as written.
        std::ofstream(dir + "/ROMEINEN", std::ios::binary) << bytes;
        return checkbook(dir, 4, v);
    }
};

std::string
joined(const std::vector<std::string> &faults)
{
    std::string s;
    for (const std::string &f : faults)
        s += f + "\n";
    return s;
}

const std::string title = " DE BRIEF AAN DE ROMEINEN\r\n";
const std::string chapter1 = "\r\n\r\n Romeinen 1\r\n 1 Een.\r\n 2 Twee, die\r\n   verder gaat.\r\n"
                             " 3 Drie.\r\n";
const std::string chapter2 = "\r\n\r\n Romeinen 2\r\n 1 Een.\r\n 2 Twee.\r\n";

TEST_F(BookCheck, ASoundBookHasNoFaults)
{
    EXPECT_EQ(joined(check(title + chapter1 + chapter2)), "");
}

TEST_F(BookCheck, EachFaultIsNamed)
{
    struct broken {
        std::string text;
        std::string fault;
    };
    // Some numbers follow from the samples: " 2 " and 76 letters make the row of 79 bytes, and a
    // single empty row before "Romeinen 2" keeps it from counting as a heading, so 1 of the 2
    // chapters is found.
    const broken cases[] = {
        {title + "\r\n\r\n Romeinen 1\r\n 1 Een.\r\n 3 Drie.\r\n" + chapter2,
         "Romeinen chapter 1 verse 1 row 3: verse 3 where verse 2 belongs"},
        {title + chapter1 + "\r\n\r\n Romeinen 2\r\n 1 Een.\r\n 1 Een.\r\n 2 Twee.\r\n",
         "chapter 2 verse 1 row 3: verse 1 where verse 2 belongs"},
        {title + chapter1 + "\r\n\r\n Romeinen 2\r\n 1 Een.\r\n", "chapter 2: ends at verse 1"},
        {title + chapter1 + "\r\n\r\n Romeinen 2\r\n 1 Een.\r\n 2 " + std::string(76, 'w') +
             "\r\n",
         "row of 79 bytes"},
        {title + chapter1 + "\r\n Romeinen 2\r\n 1 Een.\r\n 2 Twee.\r\n",
         "1 chapter headings found, 2 expected"},
        {title + chapter1 + chapter2 + " ~ teken\r\n", "holds a \"~\""},
        {title + chapter1 + "\r\n\r\n Romeinen 3\r\n 1 Een.\r\n 2 Twee.\r\n",
         "heading \" ~Romeinen 3\", expected \" ~Romeinen 2\""},
        {title + chapter1 + chapter2 + "zomaar tekst\r\n", "neither a verse nor"},
        {title + "\r\n\r\n Romeinen 1\r\n 1 Een.\r\n\r\n 2 Twee.\r\n 3 Drie.\r\n" + chapter2,
         "an empty row inside the chapter"},
        {title + chapter1 + chapter2 + std::string(160000, 'x'), "more than 155000"},
    };
    for (const broken &b : cases) {
        std::string all = joined(check(b.text));
        // A substring is enough here, since one broken row may bring further faults with it.
        EXPECT_NE(all.find(b.fault), std::string::npos) << b.fault << " not in:\n" << all;
    }
    std::filesystem::remove(dir + "/ROMEINEN");
    EXPECT_NE(joined(checkbook(dir, 4, v)).find("ROMEINEN is missing"), std::string::npos);
}

// Two small books: a name without its accent before the form used most, the archaic words in several forms
// (one on a verse's second row), and words that look alike but are no fault: "Vóór" and
// "Voor" beside the common "vóór", "één" beside "een", a name in capitals without its accent.
TEST_F(BookCheck, WordsAcrossTheBooksKeepOneSpelling)
{
    // The literals are split after \x82 because the "a" behind it is a hexadecimal digit and would
    // be taken into the escape.
    std::ofstream(dir + "/LUKAS", std::ios::binary)
        << " HET EVANGELIE NAAR LUKAS\r\n\r\n\r\n Lukas 1\r\n"
           " 1 Van Judea naar Galil\x82" "a, v\xA2\xA2r den sabbat.\r\n"
           " 2 V\xA2\xA2r hen ging een kranke; de HEERE, JEZUS DE NAZARENER.\r\n"
           " 3 Hij kwam in Jud\x82" "a, met \x82\x82n man, en\r\n"
           "   was naarstiglijk. Een Galil\x82" "a.\r\n";
    std::ofstream(dir + "/ROMEINEN", std::ios::binary)
        << title << "\r\n\r\n Romeinen 1\r\n"
        << " 1 Voor Jud\x82" "a, de Nazar\x82ner.\r\n 2 Naarstig, als een gekrookte riet.\r\n";
    EXPECT_EQ(joined(checkwords(dir, {1, 4})),
              "LUKAS line 6 (Lukas 1:2): \"kranke\", a form of \"krank\", which this edition "
              "writes as \"ziek\"\n"
              "LUKAS line 8 (Lukas 1:3): \"naarstiglijk\", a form of \"naarstig\", which this "
              "edition writes as \"ijverig\"\n"
              "ROMEINEN line 6 (Romeinen 1:2): \"Naarstig\", a form of \"naarstig\", which this "
              "edition writes as \"ijverig\"\n"
              "ROMEINEN line 6 (Romeinen 1:2): \"gekrookte\", a form of \"gekrookt\", which this "
              "edition writes as \"geknakt\"\n"
              "LUKAS line 5 (Lukas 1:1): \"Judea\", elsewhere \"Jud\u00e9a\" (2 times)\n");
    // one book alone has no second spelling to compare with
    EXPECT_EQ(joined(checkwords(dir, {4})).find("Judea"), std::string::npos);
}

// The words whose old sense misleads: a phrase is found over a row break and at its first
// word, a word in any of its forms; the same words in their present-day sense, a phrase split
// over two verses and the edition's own forms are no fault.
TEST_F(BookCheck, MisleadingOldWordsAreFoundWhereTheirOldSenseStands)
{
    std::ofstream(dir + "/HANDELIN.GEN", std::ios::binary)
        << " DE HANDELINGEN DER APOSTELEN\r\n\r\n\r\n Handelingen 1\r\n"
           " 1 En zetten hen in de gemene\r\n"
           "   gevangenis, als iets dat gemeen of onrein was.\r\n"
           " 2 Kretensers en de eerlijke Griekse vrouwen; hem oneerlijk behandeld.\r\n"
           " 3 Zij hadden alle dingen gemeen; een eerlijk en goed hart; een openbare\r\n"
           "   gevangenis; Kretenzen en aanzienlijke vrouwen; de gemene\r\n"
           " 4 Gevangenis, op een ontzagwekkende wijze.\r\n";
    EXPECT_EQ(joined(checkwords(dir, {3})),
              "HANDELIN.GEN line 5 (Handelingen 1:1): \"gemene gevangenis\", which this edition "
              "writes as \"openbare gevangenis\"\n"
              "HANDELIN.GEN line 6 (Handelingen 1:1): \"gemeen of onrein\", which this edition "
              "writes as \"onheilig of onrein\"\n"
              "HANDELIN.GEN line 7 (Handelingen 1:2): \"Kretensers\", a form of \"kretens\", "
              "which this edition writes as \"Kretenzen\"\n"
              "HANDELIN.GEN line 7 (Handelingen 1:2): \"eerlijke griekse vrouwen\", which this "
              "edition writes as \"aanzienlijke Griekse vrouwen\"\n"
              "HANDELIN.GEN line 7 (Handelingen 1:2): \"oneerlijk\", a form of \"oneerlijk\", "
              "which this edition writes as \"schandelijk\"\n");
}

} // namespace
