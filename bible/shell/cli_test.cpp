// bijbel from the shell, in process: command lines with their exact output, messages and exit
// status, the character sets, wrapping for a terminal, and the reader opened at a place.
#include "bible.h"
#include "cli.h"
#include "console.h"
#include "scripted.h"
#include "testbooks.h"
#include "utf8.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// A book file: the title, then per chapter two empty lines, the heading "<word> <number>" and
// the rows given for it, or three verses "vers v van c".
std::string
bookfile(const std::string &word, const std::vector<int> &numbers,
         const std::map<int, std::vector<std::string>> &rows = {})
{
    std::string s = " TITEL\r\n";
    for (int c : numbers) {
        s += "\r\n\r\n " + word + " " + std::to_string(c) + "\r\n";
        auto own = rows.find(c);
        if (own != rows.end()) {
            for (const std::string &r : own->second)
                s += r + "\r\n";
            continue;
        }
        for (int v = 1; v <= 3; v++)
            s += " " + std::to_string(v) + " vers " + std::to_string(v) + " van " +
                 std::to_string(c) + "\r\n";
    }
    return s;
}

std::vector<int>
upto(int n)
{
    std::vector<int> v;
    for (int i = 1; i <= n; i++)
        v.push_back(i);
    return v;
}

// Johannes 3 has accents (ë 0x89, é 0x82 in code page 437), a bracket group broken over two
// rows, and a verse of three rows.
const std::map<int, std::vector<std::string>> johannes3 = {
    {3,
     {" 1 Er was een mens uit de Farizee\x89n, Nicod\x82mus [genaamd].",
      " 2 Deze kwam des nachts tot Jezus, en zeide [tot]", "   [Hem]: Rabbi, wij weten.",
      " 3 Jezus antwoordde en zeide tot hem: Voorwaar, voorwaar zeg Ik u: Tenzij dat",
      "   iemand wederom geboren worde, hij kan het Koninkrijk Gods niet",
      "   zien."}},
};

class Shell : public ::testing::Test {
  protected:
    void SetUp() override
    {
        bookfolderstart();
        writebook("PSALMEN", bookfile("Psalm", {1, 2, 3, 23, 150}));
        writebook("LUKAS", bookfile("Lukas", upto(24)));
        writebook("JOHANNES", bookfile("Johannes", upto(21), johannes3));
        writebook("HANDELIN.GEN", bookfile("Handelingen", upto(28)));
        writebook("ROMEINEN", bookfile("Romeinen", upto(16)));
    }
    void TearDown() override { bookfolderend(); }
};

TEST_F(Shell, CommandLinesPrintExactlyThisAndEndSo)
{
    struct line {
        std::vector<std::string> args;
        const char *out;
        const char *err;
        int status;
    };
    const line cases[] = {
        // the reference forms, in one argument or several
        {{"-p", "joh", "3:1"},
         "Johannes 3:1 Er was een mens uit de Farizee\xc3\xabn, Nicod\xc3\xa9mus [genaamd].\n", "",
         0},
        {{"joh 3:2"}, "Johannes 3:2 Deze kwam des nachts tot Jezus, en zeide [tot Hem]: Rabbi, "
                      "wij weten.\n", "", 0},
        {{"--plain", "Johannes", "3", "2"},
         "Johannes 3:2 Deze kwam des nachts tot Jezus, en zeide tot Hem: Rabbi, wij weten.\n", "",
         0},
        {{"rom", "2", "3"}, "Romeinen 2:3 vers 3 van 2\n", "", 0},
        {{"Rom. 2,3"}, "Romeinen 2:3 vers 3 van 2\n", "", 0},
        {{"3:1"}, "Psalm 3:1 vers 1 van 3\n", "", 0}, // no book: Psalmen, where the reader starts
        // ranges, within a chapter, across chapters, past a chapter's end; lists
        {{"rom 2:2-3"}, "Romeinen 2:2 vers 2 van 2\nRomeinen 2:3 vers 3 van 2\n", "", 0},
        {{"luk 15:3-16:1"}, "Lukas 15:3 vers 3 van 15\nLukas 16:1 vers 1 van 16\n", "", 0},
        {{"rom 2:2-9"}, "Romeinen 2:2 vers 2 van 2\nRomeinen 2:3 vers 3 van 2\n", "", 0},
        {{"rom 2:1,3"}, "Romeinen 2:1 vers 1 van 2\nRomeinen 2:3 vers 3 van 2\n", "", 0},
        {{"rom 2:1,3:2"}, "Romeinen 2:1 vers 1 van 2\nRomeinen 3:2 vers 2 van 3\n", "", 0},
        // whole chapters under their headings
        {{"ps 23"}, "Psalm 23\n1 vers 1 van 23\n2 vers 2 van 23\n3 vers 3 van 23\n", "", 0},
        {{"hand 1-2"},
         "Handelingen 1\n1 vers 1 van 1\n2 vers 2 van 1\n3 vers 3 van 1\n"
         "Handelingen 2\n1 vers 1 van 2\n2 vers 2 van 2\n3 vers 3 van 2\n",
         "", 0},
        // several references
        {{"joh", "3:1", "rom", "1:2"},
         "Johannes 3:1 Er was een mens uit de Farizee\xc3\xabn, Nicod\xc3\xa9mus [genaamd].\n"
         "Romeinen 1:2 vers 2 van 1\n",
         "", 0},
        // Forms the search box takes too.
        {{"Rom 2 vers 3"}, "Romeinen 2:3 vers 3 van 2\n", "", 0},
        {{"Romeinen 2:3."}, "Romeinen 2:3 vers 3 van 2\n", "", 0},
        {{"ps 150:3; 1:1"}, "Psalm 150:3 vers 3 van 150\nPsalm 1:1 vers 1 van 1\n", "", 0},
        // "en" lists as a comma does, and between references parts them as ";" does
        {{"Romeinen 2:3 en 1"}, "Romeinen 2:3 vers 3 van 2\nRomeinen 2:1 vers 1 van 2\n", "", 0},
        {{"rom", "2:1", "EN", "3"}, "Romeinen 2:1 vers 1 van 2\nRomeinen 2:3 vers 3 van 2\n", "", 0},
        {{"Rom 2 vers 1 en 2"}, "Romeinen 2:1 vers 1 van 2\nRomeinen 2:2 vers 2 van 2\n", "", 0},
        {{"rom 2:3 en 3:1-2"},
         "Romeinen 2:3 vers 3 van 2\nRomeinen 3:1 vers 1 van 3\nRomeinen 3:2 vers 2 van 3\n", "", 0},
        {{"hand 1 en 2"},
         "Handelingen 1\n1 vers 1 van 1\n2 vers 2 van 1\n3 vers 3 van 1\n"
         "Handelingen 2\n1 vers 1 van 2\n2 vers 2 van 2\n3 vers 3 van 2\n",
         "", 0},
        {{"rom 2:1 en luk 1:2"}, "Romeinen 2:1 vers 1 van 2\nLukas 1:2 vers 2 van 1\n", "", 0},
        {{"rom 2:1, luk 1:2"}, "Romeinen 2:1 vers 1 van 2\nLukas 1:2 vers 2 van 1\n", "", 0},
        {{"hand 2; rom 1:2"},
         "Handelingen 2\n1 vers 1 van 2\n2 vers 2 van 2\n3 vers 3 van 2\nRomeinen 1:2 vers 2 van 1\n",
         "", 0},
        {{"-p", "rom 2:1 en"}, "", "bijbel: geen Bijbelplaats: rom 2:1 en\n", 2},
        {{"-p", "rom 2:1 en; luk 1:2"}, "", "bijbel: geen Bijbelplaats: rom 2:1 en; luk 1:2\n", 2},
        {{"rom 2:1 en 9"}, "", "bijbel: Romeinen 2 heeft geen vers 9\n", 2},
        // places that are not there, and nothing printed for the good ones before them
        {{"rom 1:1", "joh 22"}, "", "bijbel: Johannes heeft geen hoofdstuk 22\n", 2},
        {{"ps 4"}, "", "bijbel: Psalm 4 staat niet in deze uitgave\n", 2},
        {{"joh 3:9"}, "", "bijbel: Johannes 3 heeft geen vers 9\n", 2},
        {{"luk 3:1-25:1"}, "", "bijbel: Lukas heeft geen hoofdstuk 25\n", 2},
        {{"Markus 3:1"}, "", "bijbel: Markus staat niet in deze uitgave; wel Psalmen, Lukas, Johannes, Handelingen en Romeinen\n", 2},
        {{"x8"}, "", "bijbel: x staat niet in deze uitgave; wel Psalmen, Lukas, Johannes, Handelingen en Romeinen\n", 2},
        {{"rom 2:3-1"}, "", "bijbel: Romeinen 2:3-1: het einde ligt v\xc3\xb3\xc3\xb3r het begin\n",
         2},
        {{"rom 3:1-2:1"}, "",
         "bijbel: Romeinen 3:1-2:1: het einde ligt v\xc3\xb3\xc3\xb3r het begin\n", 2},
        // a book's letter alone names its book, as on the reader's start argument
        {{"-p", "R8"}, "Romeinen 8\n1 vers 1 van 8\n2 vers 2 van 8\n3 vers 3 van 8\n", "", 0},
        {{"R8:2"}, "Romeinen 8:2 vers 2 van 8\n", "", 0},
        {{"j", "3:1", "l 2:3"},
         "Johannes 3:1 Er was een mens uit de Farizee\xc3\xabn, Nicod\xc3\xa9mus [genaamd].\n"
         "Lukas 2:3 vers 3 van 2\n",
         "", 0},
        {{"-p", "Romeinen"}, "", "bijbel: geen Bijbelplaats: Romeinen\n", 2},
        {{"joh 3:1", "zoon"}, "", "bijbel: geen Bijbelplaats: joh 3:1 zoon\n", 2},
        {{"-p"}, "", "bijbel: welke plaats? Bijvoorbeeld: bijbel -p joh 3:16\n", 2},
        // options
        {{"-x", "joh 3:1"}, "", "bijbel: onbekende optie -x (zie bijbel --help)\n", 2},
        {{"--prnt", "joh 3:1"}, "", "bijbel: onbekende optie --prnt (zie bijbel --help)\n", 2},
        {{"-C", "veel", "-z", "vers"}, "", "bijbel: bij -C hoort een aantal verzen, geen veel\n",
         2},
        // an option without its value names the value it takes
        {{"-z"}, "", "bijbel: bij -z horen de woorden om te zoeken, zoals -z genade\n", 2},
        {{"-c", "--search"}, "",
         "bijbel: bij --search horen de woorden om te zoeken, zoals --search genade\n", 2},
        {{"-z", "vers", "-b"}, "", "bijbel: bij -b hoort een Bijbelboek, zoals -b rom\n", 2},
        {{"-z", "vers", "-C"}, "", "bijbel: bij -C hoort een aantal verzen, zoals -C 2\n", 2},
        {{"-b", "mat", "-z", "vers"}, "", "bijbel: mat staat niet in deze uitgave; wel Psalmen, Lukas, Johannes, Handelingen en Romeinen\n", 2},
        {{"-c", "-b", "j", "-z", "\"vers 1 van 21\""}, "1\n", "", 0},
        {{"--", "-p", "joh 3:1"}, "", "bijbel: geen Bijbelplaats: -p joh 3:1\n", 2},
        {{"rom 1:1", "--help"}, "HULP\n", "", 0},
        // searching, in all books or in one
        {{"-z", "van 24"},
         "Lukas 24:1 vers 1 van 24\nLukas 24:2 vers 2 van 24\nLukas 24:3 vers 3 van 24\n"
         "Handelingen 24:1 vers 1 van 24\nHandelingen 24:2 vers 2 van 24\n"
         "Handelingen 24:3 vers 3 van 24\n",
         "", 0},
        {{"/nicodemus"},
         "Johannes 3:1 Er was een mens uit de Farizee\xc3\xabn, Nicod\xc3\xa9mus [genaamd].\n", "",
         0},
        {{"hand/van 24"}, "Handelingen 24:1 vers 1 van 24\nHandelingen 24:2 vers 2 van 24\n"
                          "Handelingen 24:3 vers 3 van 24\n", "", 0},
        {{"-b", "luk", "-z", "\"vers 2 van", "24\""}, "Lukas 24:2 vers 2 van 24\n", "", 0},
        {{"-z", "olifant"}, "", "", 1},
        {{"-z", "..."}, "", "bijbel: geen woord om te zoeken\n", 2},
        {{"-c", "joh 3:1"}, "", "bijbel: -b, -c en -C horen bij een zoekopdracht, zoals bijbel -c -z genade\n", 2},
        {{"-b", "rom"}, "", "bijbel: -b, -c en -C horen bij een zoekopdracht, zoals bijbel -c -z genade\n", 2},
        // counting
        {{"-c", "-z", "van 24"}, "6\n", "", 0},
        {{"--count", "--book=luk", "--search", "van 24"}, "3\n", "", 0},
        {{"-cz", "olifant"}, "0\n", "", 1},
        // context: within the chapter, touching groups as one, others parted by --
        {{"-C", "1", "-z", "nicodemus"},
         "Johannes 3:1 Er was een mens uit de Farizee\xc3\xabn, Nicod\xc3\xa9mus [genaamd].\n"
         "Johannes 3:2 Deze kwam des nachts tot Jezus, en zeide [tot Hem]: Rabbi, wij weten.\n",
         "", 0},
        {{"-C1", "-z", "\"vers 2 van 24\""},
         "Lukas 24:1 vers 1 van 24\nLukas 24:2 vers 2 van 24\nLukas 24:3 vers 3 van 24\n--\n"
         "Handelingen 24:1 vers 1 van 24\nHandelingen 24:2 vers 2 van 24\n"
         "Handelingen 24:3 vers 3 van 24\n",
         "", 0},
        {{"--context=2", "-z", "\"vers 1 van 16\"", "-b", "rom"},
         "Romeinen 16:1 vers 1 van 16\nRomeinen 16:2 vers 2 van 16\n"
         "Romeinen 16:3 vers 3 van 16\n",
         "", 0},
        // the list of books, the Psalms by number
        {{"-l"},
         "Psalmen: 1, 2, 3, 23, 150\nLukas: 1-24\nJohannes: 1-21\nHandelingen: 1-28\n"
         "Romeinen: 1-16\n",
         "", 0},
    };
    for (const line &c : cases) {
        shellrun r = runshell(c.args);
        EXPECT_EQ(r.out, c.out) << shown(c.args);
        EXPECT_EQ(r.err, c.err) << shown(c.args);
        EXPECT_EQ(r.status, c.status) << shown(c.args);
    }
    // A text far longer than any list of references is told so, without repeating it.
    for (std::size_t n : {4097, 40000}) {
        std::string longer = "joh 3:1" + std::string(n, ' ') + "mark 1";
        shellrun r = runshell({"-p", longer});
        EXPECT_EQ(r.err, "bijbel: meer dan 4096 tekens is geen lijst van Bijbelplaatsen\n");
        EXPECT_EQ(r.status, 2);
    }
    shellrun r = runshell({"-c", "xyz/genade"});
    EXPECT_EQ(r.err, "bijbel: xyz staat niet in deze uitgave; wel Psalmen, Lukas, Johannes, Handelingen en Romeinen\n") << "a search in no book";
}

// Whatever a message repeats of the command line goes out with its control bytes and broken
// UTF-8 shown, never sent, and cut at a sane length.
TEST_F(Shell, HostileArgumentsReachNoTerminal)
{
    struct hostile {
        std::vector<std::string> args;
        const char *err;
    };
    const std::string title = "\x1b]0;X\a", csi = "\xc2\x9b" "2J", raw = "\x9b" "2J";
    const hostile cases[] = {
        {{"-p", "joh 3:16" + title}, "bijbel: geen Bijbelplaats: joh 3:16\\033]0;X\\x07\n"},
        {{"-p", "joh" + csi}, "bijbel: geen Bijbelplaats: joh\\x9b2J\n"},
        {{"-p", "joh" + raw}, "bijbel: geen Bijbelplaats: joh\\x9b2J\n"},
        {{"-p", "a\nb\rc\td\x7f"}, "bijbel: geen Bijbelplaats: a\\nb\\rc\\td\\x7f\n"},
        {{"-p", "\xff\xfe\xc3"}, "bijbel: geen Bijbelplaats: \\xff\\xfe\\xc3\n"},
        {{"-p", "Zo\xc3\xab"}, "bijbel: geen Bijbelplaats: Zo\xc3\xab\n"}, // sound UTF-8 stays
        {{"--x" + title}, "bijbel: onbekende optie --x\\033]0;X\\x07 (zie bijbel --help)\n"},
        {{"-b", "m" + title, "-z", "vers"},
         "bijbel: m\\033]0;X\\x07 staat niet in deze uitgave; wel Psalmen, Lukas, Johannes, Handelingen en Romeinen\n"},
        {{"-C", title, "-z", "vers"}, "bijbel: bij -C hoort een aantal verzen, geen \\033]0;X\\x07\n"},
        {{"-p", title + "/x"}, nullptr},
        {{"-c", title + "/x"}, nullptr},
        {{"-p", std::string(300, 'x') + title}, nullptr},
    };
    for (const hostile &c : cases) {
        shellrun r = runshell(c.args);
        EXPECT_EQ(r.status, 2) << shown(c.args);
        if (c.err) {
            EXPECT_EQ(r.err, c.err) << shown(c.args);
        }
        // Sound UTF-8 of printable characters, but for the line feed at the end.
        const auto *p = reinterpret_cast<const unsigned char *>(r.err.data());
        for (int at = 0, left = static_cast<int>(r.err.size()) - 1; left > 0;) {
            char32_t u = p[at];
            int n = u < 0x80 ? 1 : decodeutf8(p + at, left, &u);
            ASSERT_GT(n, 0) << shown(c.args) << ": broken UTF-8 at " << at;
            ASSERT_FALSE(u < 0x20 || (u >= 0x7F && u < 0xA0))
                << shown(c.args) << ": control " << static_cast<int>(u) << " at " << at;
            at += n;
            left -= n;
        }
        EXPECT_LE(r.err.size(), 220u) << shown(c.args);
    }
}

// A missing book file is named, whatever asked for it; a search limited to another book does
// not need it.
TEST_F(Shell, AMissingBookFileIsNamed)
{
    std::remove("LUKAS");
    const char *message = "bijbel: Bijbelboek LUKAS niet aanwezig in huidige directory\n";
    for (const std::vector<std::string> &args :
         std::vector<std::vector<std::string>>{{"luk 2:1"}, {"-p", "rom 1:1", "luk 2"},
                                               {"-z", "vers"}, {"-l"}, {"luk/vers"}}) {
        shellrun r = runshell(args);
        EXPECT_EQ(r.out, "") << shown(args);
        EXPECT_EQ(r.err, message) << shown(args);
        EXPECT_EQ(r.status, 2) << shown(args);
    }
    shellrun r = runshell({"-c", "-b", "joh", "-z", "\"vers 1 van 21\""});
    EXPECT_EQ(r.out, "1\n");
    EXPECT_EQ(r.status, 0);
    // A book file that is there but no book says what it is instead.
    std::filesystem::create_directory("LUKAS");
    r = runshell({"luk 2:1"});
    EXPECT_EQ(r.err, "bijbel: Bijbelboek LUKAS is een map, geen bestand\n");
    EXPECT_EQ(r.status, 2);
    std::string noise;
    for (int i = 0; i < 3000; i++)
        noise += static_cast<char>((i * 7919 + 13) % 251 + 1);
    writebook("ROMEINEN", noise);
    r = runshell({"rom 8"});
    EXPECT_EQ(r.err, "bijbel: Bijbelboek ROMEINEN is geen boekbestand: er staat geen hoofdstuk in\n");
    EXPECT_EQ(r.status, 2);
}

// A book file past the text buffer's or the chapter table's size is named with the limit, not
// read in part.
TEST_F(Shell, ABookFilePastALimitIsRefused)
{
    struct {
        std::string file;
        const char *message;
    } cases[] = {
        {bookfile("Lukas", upto(24)) + std::string(textsize, 'x'),
         "bijbel: Bijbelboek LUKAS is te groot: er passen hoogstens 155000 bytes in\n"},
        {bookfile("Lukas", upto(31)),
         "bijbel: Bijbelboek LUKAS heeft te veel hoofdstukken: hoogstens 30\n"},
    };
    for (const auto &c : cases) {
        writebook("LUKAS", c.file);
        for (const std::vector<std::string> &args : std::vector<std::vector<std::string>>{
                 {"-p", "luk", "2:1"}, {"-z", "vers"}, {"-l"}, {"-c", "-z", "vers", "-b", "luk"}}) {
            shellrun r = runshell(args);
            EXPECT_EQ(r.out, "") << shown(args);
            EXPECT_EQ(r.err, c.message) << shown(args);
            EXPECT_EQ(r.status, 2) << shown(args);
        }
    }
}

// Text in the locale's character set: Latin-1 has the letters, ASCII their base letters.
TEST_F(Shell, LettersInTheLocalesCharacterSet)
{
    shellrun latin = runshell({"joh 3:1"}, false, 0, "ISO-8859-1");
    EXPECT_EQ(latin.out, "Johannes 3:1 Er was een mens uit de Farizee\xebn, Nicod\xe9mus [genaamd].\n");
    shellrun ascii = runshell({"joh 3:1"}, false, 0, "ANSI_X3.4-1968");
    EXPECT_EQ(ascii.out, "Johannes 3:1 Er was een mens uit de Farizeeen, Nicodemus [genaamd].\n");
    // the messages too, their own letters and what they repeat
    EXPECT_EQ(runshell({"rom 2:3-1"}, false, 0, "ISO-8859-1").err,
              "bijbel: Romeinen 2:3-1: het einde ligt v\xf3\xf3r het begin\n");
    EXPECT_EQ(runshell({"rom 2:3-1"}, false, 0, "ANSI_X3.4-1968").err,
              "bijbel: Romeinen 2:3-1: het einde ligt voor het begin\n");
    EXPECT_EQ(runshell({"-b", "Math\xc3\xa9\xc3\xbcs", "-z", "x"}, false, 0, "ISO-8859-1").err,
              "bijbel: Math\xe9\xfcs staat niet in deze uitgave; wel Psalmen, Lukas, Johannes, Handelingen en Romeinen\n");
    // Code page 437's glyphs of the control bytes and of 0x7F, inside a long run of ASCII.
    const char *odd = " 1 Zestien letters en dan\x7F en\x01, een huisje en een gezicht.";
    writebook("JOHANNES", bookfile("Johannes", upto(21), {{4, {odd}}}));
    EXPECT_EQ(runshell({"joh 4:1"}).out,
              "Johannes 4:1 Zestien letters en dan\u2302 en\u263A, een huisje en een gezicht.\n");
}

// To a terminal a verse wraps at blanks within its width, the continuation indented; in a pipe
// it stays one line whatever the width.
TEST_F(Shell, WrappedToTheTerminalsWidth)
{
    struct wrapcase {
        std::vector<std::string> args;
        int width;
        const char *out;
    };
    const wrapcase cases[] = {
        {{"-p", "joh 3:3"}, 40,
         "Johannes 3:3 Jezus antwoordde en zeide\n"
         "    tot hem: Voorwaar, voorwaar zeg Ik\n"
         "    u: Tenzij dat iemand wederom geboren\n"
         "    worde, hij kan het Koninkrijk Gods\n"
         "    niet zien.\n"},
        // dropped brackets take no room
        {{"-p", "--plain", "joh 3:2"}, 39,
         "Johannes 3:2 Deze kwam des nachts tot\n"
         "    Jezus, en zeide tot Hem: Rabbi, wij\n"
         "    weten.\n"},
        // a word longer than a row is cut
        {{"-p", "joh 3:1"}, 12,
         "Johannes 3:1\n    Er was\n    een mens\n    uit de\n    Farizee\xc3\xab\n    n,\n"
         "    Nicod\xc3\xa9mu\n    s\n    [genaamd\n    ].\n"},
        {{"-p", "ps 23"}, 20, "Psalm 23\n1 vers 1 van 23\n2 vers 2 van 23\n3 vers 3 van 23\n"},
    };
    for (const wrapcase &c : cases) {
        EXPECT_EQ(runshell(c.args, true, c.width).out, c.out) << shown(c.args);
        EXPECT_EQ(runshell(c.args, false, c.width).out.find("\n    "), std::string::npos);
    }
}

// A reference with a terminal opens the reader there; -p and a pipe print it.
TEST_F(Shell, ATerminalOpensTheReaderAtThePlace)
{
    struct opencase {
        std::vector<std::string> args;
        std::int16_t book;
        int chapter; // index in the book file
        std::int32_t verse;
    };
    const opencase cases[] = {
        {{"joh", "3:2"}, 2, 2, 2},     {{"ps 23"}, 0, 3, -1},
        {{"rom 2:2-3", "joh 1:1"}, 4, 1, 2},
        {{"l"}, 1, -1, -1},            {{"Romeinen"}, 4, -1, -1},
        {{"x"}, 0, -1, -1},            {{}, 0, -1, -1},
        {{"joh 3:16 zoon"}, 2, -1, -1}, // one argument that is no reference: its first letter
        {{"R8"}, 4, -1, -1},           {{"j", "3:2"}, 2, 2, 2}, // a letter among more names its book
        // a number first: that Psalm where the edition has it, else Psalmen
        {{"23"}, 0, 3, -1},            {{"9"}, 0, -1, -1},
        {{"9:1"}, 0, -1, -1},          {{"151", "3"}, 0, -1, -1},
    };
    for (const opencase &c : cases) {
        shellrun r = runshell(c.args, true, 80);
        EXPECT_EQ(r.status, -1) << shown(c.args);
        EXPECT_EQ(r.out + r.err, "") << shown(c.args);
        EXPECT_EQ(r.start.book, c.book) << shown(c.args);
        EXPECT_EQ(r.start.chapter, c.chapter) << shown(c.args);
        EXPECT_EQ(r.start.verse, c.verse) << shown(c.args);
    }
    EXPECT_EQ(runshell({"joh 22"}, true, 80).status, 2);
    EXPECT_EQ(runshell({"-p", "joh 3:2"}, true, 80).status, 0);
}

// The reader opened at a verse: the verse on the top row with its number marked as the search
// box marks it, the mark gone at the next key; a chapter from its heading.
TEST_F(Shell, TheReaderShowsThePlaceOnTop)
{
    struct placecase {
        startplace start;
        const char *row2;
        bool marked;
    };
    const placecase cases[] = {
        {{2, 2, 3}, " 3 Jezus antwoordde en zeide tot hem: Voorwaar, voorwaar zeg Ik u: Tenzij dat",
         true},
        {{4, 1, -1}, "", false}, // the empty row above the heading, as the chapter menu shows it
        {{1, -1, -1}, " TITEL", false},
    };
    for (const placecase &c : cases) {
        readerstart();
        bool wasmarked = false;
        scriptsource([&]() {
            wasmarked = cellat(1, 2).attr == 0x31 && cellat(2, 2).attr == 0x31;
            return 'e';
        });
        char name[] = "bijbel";
        char *argv[] = {name, nullptr};
        EXPECT_EQ(biblemain(1, argv, &c.start), 0);
        EXPECT_EQ(book, c.start.book);
        EXPECT_EQ(panerow(2), c.row2);
        EXPECT_EQ(wasmarked, c.marked);
        scriptsource({});
    }
}

} // namespace
