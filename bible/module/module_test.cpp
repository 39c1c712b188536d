// Bible modules: the cache's reader on damaged files, the verse text made of OSIS entries,
// and the shell over the tests' Dutch module (this edition's five books through SWORD's
// importer) and over Debian's KJV, with the faults a module or a cache may have.
#include "cache.h"
#include "cli.h"
#include "edition.h"
#include "module.h"
#include "osistext.h"
#include "testbooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// ---- the verse text of an OSIS entry ----

TEST(OsisText, Entries)
{
    // Expected texts are in code page 437: &#233; and &#xE9; both give \x82, the e with an acute
    // accent, while the unknown &bogus; and a lone & stay as they are. With markup true, tags go,
    // added words get square brackets and the text's own brackets become round ones, so the two
    // cannot be confused; with markup false, tags pass as plain text. Some literals are split in
    // two since a hex escape takes in any hex digit that follows, as the a after \xAF.
    struct {
        const char *raw;
        bool markup;
        const char *text; // code page 437
    } cases[] = {
        {"In the <w lemma=\"strong:H7225\">beginning</w> God.", true, "In the beginning God."},
        {"darkness <transChange type=\"added\">was</transChange> upon", true, "darkness [was] upon"},
        {"<q marker=\"\" who=\"Jesus\">\xC2\xB6 <w>For</w> God</q>", true, "For God"},
        {"  a\n\tb  ", true, "a b"},
        {"\xE2\x80\xAF" "a\xE2\x80\x89" "b\xC2\xA0", false, "a b"}, // the narrow and thin spaces
        {"x<note type=\"study\">a <b>note</b></note> y", true, "x y"},
        {"<title type=\"psalm\">A Psalm</title> <divineName>LORD</divineName>, how", true,
         "LORD, how"},
        {"a &amp; b &lt;c&gt; &#233; &#xE9; &bogus; &", true, "a & b <c> \x82 \x82 &bogus; &"},
        {"een [eigen] haakje", true, "een (eigen) haakje"},
        {"Farizee\xC3\xABn", false, "Farizee\x89n"},
        {"\xE2\x80\x9CJa\xE2\x80\x9D \xE2\x80\x94 nee\xE2\x80\xA6", false, "\"Ja\" - nee..."},
        {"\xCE\xB1\xCE\xB2 \xFF", false, "\xE0? ?"},
        {"\xC4\x81 \xC5\xA1 \xC3\x8B", false, "a s E"}, // letters the code page lacks
        // Symbols the code page has below 0x20: kept, save those that are controls as text.
        {"\xC2\xA7 1 \xE2\x99\xAA \xE2\x97\x99 \xE2\x86\x92 \xE2\x80\xA2", false, "\x15 1 ? ? ? ?"},
        {"<transChange type=\"added\">open", true, "[open]"},
        {"<transChange type=\"added\"><transChange type=\"added\">twice", true, "[twice]"},
        {"a <transChange type=\"added\"> b </transChange> c", true, "a [b] c"},
        {"<transChange type=\"changed\">x</transChange>", true, "x"},
        {"a <b", true, "a"},
        {"<w>a</w><transChange type=\"added\">b</transChange>", false,
         "<w>a</w><transChange type=\"added\">b</transChange>"},
    };
    for (const auto &c : cases) {
        // A fresh string for each case, so no text of the case before can mix with the result.
        std::string out;
        osistext(c.raw, std::strlen(c.raw), c.markup, out);
        EXPECT_EQ(out, c.text) << c.raw;
    }
}

// The psalm's title that an entry holds before its verse, which the verse's text leaves out.
TEST(OsisText, PsalmTitles)
{
    // A title counts when it has type psalm or canonical true, either being enough; type main, a
    // tag closed in itself and a title never closed give the empty string. Tags inside a title are
    // treated as in a verse: added words get brackets, entities are resolved.
    struct {
        const char *raw;
        const char *title;
    } cases[] = {
        {"<title canonical=\"true\" type=\"psalm\">A <w>Psalm</w> of David.</title> LORD", "A Psalm of David."},
        {"<title type=\"psalm\">To the chief <transChange type=\"added\">A Psalm</transChange></title>",
         "To the chief [A Psalm]"},
        {"<title canonical=\"true\">Een psalm &amp; lied</title>", "Een psalm & lied"},
        {"<title type=\"main\">PSALMS</title> Blessed", ""},
        {"<title type=\"x-preverse\"/>Blessed", ""},
        {"Blessed is the man", ""},
        {"<title type=\"psalm\">never closed", ""},
    };
    for (const auto &c : cases) {
        // Filled beforehand, so that a case without a title passes only if osistitle empties the
        // string rather than leaving it untouched.
        std::string out = "left from before";
        osistitle(c.raw, std::strlen(c.raw), out);
        EXPECT_EQ(out, c.title) << c.raw;
    }
}

// ---- the cache's reader ----

std::string
smallcache()
{
    // A sound cache of two books for the tests below to read or damage. The zeros in books stand
    // where the offsets belong; cachewrite works these out from the texts, which it takes in the
    // same order as the books. The path in files holds blanks, so a reader that splits the line at
    // every blank would lose part of it.
    cacheinfo info;
    info.module = "Klein";
    info.description = "Een kleine module";
    info.lang = "nl";
    info.sword = "-";
    info.files = {{12, "1700000000.000000001", "/pad/naar/een bestand"}};
    info.books = {{"Gen", 0, 0, "Genesis"}, {"John", 0, 0, "John"}};
    return cachewrite(info, {"1:1 In den beginne\n1:2 De aarde\n2:1 Alzo\n",
                             "3:16 Want [alzo] lief\n"});
}

TEST(Cache, ReadBackAsWritten)
{
    std::string bytes = smallcache();
    cacheinfo info;
    // An assertion that ends the test, as the lines below index into the vectors that a failed
    // read may leave empty.
    ASSERT_TRUE(readcache(bytes.data(), bytes.size(), info));
    EXPECT_EQ(info.module, "Klein");
    EXPECT_EQ(info.lang, "nl");
    ASSERT_EQ(info.files.size(), 1u);
    EXPECT_EQ(info.files[0].path, "/pad/naar/een bestand");
    ASSERT_EQ(info.books.size(), 2u);
    // The range runs from from up to, not including, to, and takes in the newline of the book's
    // last verse.
    EXPECT_EQ(std::string(bytes, info.books[1].from, info.books[1].to - info.books[1].from),
              "3:16 Want [alzo] lief\n");
}

// Each change makes the file no cache of ours.
TEST(Cache, DamagedRefused)
{
    std::string good = smallcache();
    // Gives the good cache with the first place where from stands changed. A text that is not
    // found fails the test, so a case cannot quietly try an undamaged file after the format
    // changes. The header's offsets count bytes: "1:2 De" and "1:1 De" are equally long, so in
    // that case the offsets still fit and the order of the verses is what is wrong.
    auto replaced = [&good](const std::string &from, const std::string &to) {
        std::string s = good;
        std::size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? s : s.replace(at, from.size(), to);
    };
    // The case with a NUL gives its length, 5, to the string: made from the bare literal it would
    // end at the NUL and hold just "aa".
    struct {
        const char *what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"another version", replaced("velmaris-cache 1", "velmaris-cache 2")},
        {"cut short", good.substr(0, good.size() - 1)},
        {"a byte more", good + "x"},
        {"cut in the header", good.substr(0, 40)},
        {"verses out of order", replaced("1:2 De", "1:1 De")},
        {"chapter back", replaced("2:1 Alzo", "0:1 Alzo")},
        {"no verse number", replaced("1:2 De", "1:x De")},
        {"no blank after the number", replaced("1:2 De", "1:2\tDe")},
        {"a NUL in the text", replaced("aarde", std::string("aa\0de", 5))},
        {"a carriage return", replaced("aarde", "aa\rde")},
        {"an offset off", replaced("book John 0000000", "book John 1000000")},
        {"more books than said", replaced("books 2", "books 3")},
        {"no books", replaced("books 2", "books 0")},
        {"a bad module name", replaced("module Klein", "module Kl/ein")},
        {"a control byte in the description", replaced("kleine", "kl\x1bine")},
        {"a stamp without a path", replaced(" /pad/naar/een bestand", "")},
        {"a key out of order", replaced("lang nl\nsword -", "sword -\nlang nl")},
        {"a book's name too long", replaced(" Genesis\n", " " + std::string(41, 'G') + "\n")},
        {"a verse number too large", replaced("3:16 Want", "3:1600 Want")},
    };
    for (const auto &c : cases) {
        cacheinfo info;
        // The size comes from the string and not from strlen, which would stop at the NUL that one
        // case holds.
        EXPECT_FALSE(readcache(c.bytes.data(), c.bytes.size(), info)) << c.what;
    }
}

// A book is checked as far as a walk reads it: a walk that stops early knows nothing of what
// lies after, a walk to the end finds damage there, and a book found damaged walks no more.
TEST(Cache, ABookIsCheckedAsFarAsItIsWalked)
{
    // In each case the first verse is sound and the damage comes later, so that a walk stopped at
    // 1:1 cannot meet it. Verse 0 is a chapter's title and has to come before verse 1, hence 2:0
    // after 2:1 is damage.
    struct {
        const char *what;
        std::string genesis;
        bool sound;
    } cases[] = {
        {"sound", "1:1 In den beginne\n1:2 De aarde\n2:1 Alzo\n", true},
        {"a verse back", "1:1 In den beginne\n1:2 De aarde\n2:1 Alzo\n1:3 En\n", false},
        {"a chapter title back", "1:1 In den beginne\n2:1 Alzo\n2:0 Een titel\n", false},
        {"no number", "1:1 In den beginne\n1:2 De aarde\nx Alzo\n", false},
        {"a carriage return", "1:1 In den beginne\n2:1 Al\rzo\n", false},
    };
    for (const auto &c : cases) {
        cacheinfo info;
        info.module = "Klein";
        info.lang = "nl";
        info.sword = "-";
        info.books = {{"Gen", 0, 0, "Genesis"}, {"John", 0, 0, "John"}};
        std::string bytes = cachewrite(info, {c.genesis, "3:16 Want [alzo] lief\n"});
        // Reads the header alone, so texts that readcache would refuse get through here; they are
        // left for the walks to check.
        ASSERT_TRUE(readcacheheader(bytes.data(), bytes.size(), bytes.size(), info)) << c.what;
        // The edition now reads from bytes itself, so the string must not change or go while this
        // edition is in use.
        servecache(bytes.data(), info);
        int seen = 0;
        // The walk takes a plain function with a context pointer, so the lambdas capture nothing
        // and count through ctx. Returning false stops the walk.
        auto first = [](const verseview &v, void *ctx) {
            ++*static_cast<int *>(ctx);
            return v.place.verse < 1; // up to the first verse
        };
        // A walk that the callback stops still gives true; false is kept for damage.
        EXPECT_TRUE(editionwalk(0, first, &seen)) << c.what;
        // Two calls: one with a verse number below 1, though the text has no such line, and then
        // 1:1, at which the callback stops.
        EXPECT_EQ(seen, 2) << c.what;
        auto all = [](const verseview &, void *ctx) {
            ++*static_cast<int *>(ctx);
            return true;
        };
        // The first walk to the end meets the damage. The count is not looked at here, since
        // verses before the damage may have been handed out already.
        EXPECT_EQ(editionwalk(0, all, &seen), c.sound) << c.what;
        // Set back to count the second walk alone: the damage is known by now, so a damaged book
        // must not give even its sound first verses.
        seen = 0;
        EXPECT_EQ(editionwalk(0, all, &seen), c.sound) << c.what;
        EXPECT_EQ(seen > 0, c.sound) << c.what << ": a damaged book walks no more";
        EXPECT_EQ(editionpresent(0), c.sound) << c.what;
        // Damage is kept per book: John, behind the damaged Genesis, can still be read.
        EXPECT_TRUE(editionwalk(1, all, &seen)) << c.what;
        // Serving the same bytes again drops what the walks found out, so the next call has to
        // check the book by itself, with no walk before it.
        servecache(bytes.data(), info);
        EXPECT_EQ(editionpresent(0), c.sound) << c.what << ": checked whole when asked first";
    }
    // The string behind the last case went with the loop's body, so the edition that reads from it
    // must be replaced before another test uses it.
    usefivebooks();
}

// ---- the shell over a module ----

std::string
testsword()
{
    return TESTSWORD_DIR;
}

bool
kjvinstalled()
{
    // Judged by the module's configuration file alone; DebiansKJV is skipped when it is not there.
    return fs::exists("/usr/share/sword/mods.d/engKJV2006eb.conf");
}

// The environment of a run: a scratch home and cache, SWORD_PATH as given.
class ModuleShell : public ::testing::Test {
  protected:
    // scratch is the temporary folder that holds home and cache and goes in TearDown; here is the
    // working folder to return to, as tests may change it.
    std::string scratch, here;
    savedenv saved;

    void SetUp() override
    {
        // Must come before the first setenv, or the scratch values would be what TearDown puts
        // back. A test that sets another variable has to have its name added here.
        saved = saveenv({"HOME", "XDG_CACHE_HOME", "SWORD_PATH", "BIJBEL_MODULE"});
        char buf[4096];
        here = getcwd(buf, sizeof buf) ? buf : ".";
        std::string pattern = (fs::temp_directory_path() / "moduletestXXXXXX").string();
        // mkdtemp writes the name it chose over the X's in place, so pattern must be a string that
        // can be changed.
        scratch = mkdtemp(pattern.data());
        setenv("HOME", scratch.c_str(), 1);
        // This folder does not exist yet, so the first run that makes a cache also has to make the
        // folders above it.
        setenv("XDG_CACHE_HOME", (scratch + "/cache").c_str(), 1);
        setenv("SWORD_PATH", testsword().c_str(), 1);
        // A value from the user's own environment would choose a module for the runs that give no
        // --module.
        unsetenv("BIJBEL_MODULE");
        // State that outlives a single test is set back, so that no test depends on what the one
        // before it left.
        readerstart();
        book = -1;
    }
    void TearDown() override
    {
        // The edition is put back first, while the scratch folder still exists; the working folder
        // is left before it is removed.
        usefivebooks();
        restoreenv(saved);
        if (chdir(here.c_str()) != 0)
            std::abort();
        // With an error code remove_all does not throw, so a folder that cannot be removed fails
        // no test.
        std::error_code ec;
        fs::remove_all(scratch, ec);
    }
    // Follows the path that cachepath makes, and holds only while XDG_CACHE_HOME is the folder
    // SetUp gave it.
    std::string cachefile(const std::string &name) { return scratch + "/cache/velmaris/" + name + ".cache"; }
    // A copy of the tests' SWORD folder to damage, in use from now on.
    std::string ownsword()
    {
        // Call this once in a test: fs::copy without an option to overwrite throws when the files
        // are already there.
        std::string dir = scratch + "/sword";
        fs::copy(testsword(), dir, fs::copy_options::recursive);
        setenv("SWORD_PATH", dir.c_str(), 1);
        return dir;
    }
};

// Where the module holds the same verses as the book files, the shell prints the same: the
// Dutch names, the added words, the search and its context, the list of books. (Verses that
// the Dutch numbering has and the KJV versification lacks are not in the module: John 1:52,
// the Psalms' last verses.)
TEST_F(ModuleShell, SameAsTheBookFiles)
{
    // The last three ask for what is not there: John has 21 chapters, Romans 8 has 39 verses and
    // Genesis is not among the five books. Their messages and status must be the same from both
    // sources too.
    const std::vector<std::vector<std::string>> commands = {
        {"-p", "joh", "3:16"},
        {"-p", "rom", "8:28-39"},
        {"-p", "--plain", "Johannes", "3"},
        {"-p", "luk", "15:11-16:9"},
        {"-p", "hand", "2:1", "rom", "5:8"},
        {"-l"},
        {"-z", "genade"},
        {"-z", "\"eeuwige leven\"", "-b", "joh"},
        {"-c", "-z", "geloof", "-b", "rom"},
        {"-z", "Nicod\xC3\xA9mus", "-C", "1"},
        {"-z", "zzzz"},
        {"-p", "joh", "22"},
        {"-p", "rom", "8:40"},
        {"-p", "Genesis", "1"},
    };
    for (const std::vector<std::string> &c : commands) {
        // The run without --module finds the book files through the working folder. If the change
        // fails, the comparison means nothing and later tests would start in the wrong place, so
        // the program stops.
        if (chdir(BOOKS_DIR) != 0)
            std::abort();
        shellrun files = runshell(c);
        std::vector<std::string> withmodule = {"--module", "SVvijf"};
        withmodule.insert(withmodule.end(), c.begin(), c.end());
        shellrun module = runshell(withmodule);
        EXPECT_EQ(module.out, files.out) << shown(c);
        EXPECT_EQ(module.err, files.err) << shown(c);
        EXPECT_EQ(module.status, files.status) << shown(c);
        if (chdir(here.c_str()) != 0)
            std::abort();
    }
}

TEST_F(ModuleShell, ModulesListedAndNamedFromTheEnvironment)
{
    shellrun r = runshell({"--modules"});
    EXPECT_EQ(r.out, "SVvijf  Statenvertaling, de vijf boeken van deze uitgave\n");
    EXPECT_EQ(r.status, 0);
    setenv("BIJBEL_MODULE", "SVvijf", 1);
    r = runshell({"-p", "hand", "28:31"});
    // 27 is the length of the expected beginning: 11 for the book, 1 blank, 5 for 28:31, 1 blank
    // and 9 for the word.
    EXPECT_EQ(r.out.substr(0, 27), "Handelingen 28:31 Predikend");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(theedition().module.empty()); // printed: the five books are in use again
}

TEST_F(ModuleShell, FaultsAreMessages)
{
    // The first four fail on the name or its absence, the last two on a book that a usable module
    // lacks. Control bytes in a name come out as question marks, since printed as they are they
    // would be a command to the terminal.
    struct {
        std::vector<std::string> args;
        const char *err;
    } cases[] = {
        {{"--module", "Geen", "-p", "joh", "3:16"},
         "bijbel: module Geen staat niet op deze computer (bijbel --modules noemt de modules "
         "die er zijn)\n"},
        {{"--module", "../SVvijf", "-p", "joh", "3:16"},
         "bijbel: ../SVvijf is geen naam van een module\n"},
        {{"--module", "a\x1b]0;x\x07", "-l"}, "bijbel: a?]0;x? is geen naam van een module\n"},
        {{"--module"}, "bijbel: bij --module hoort de naam van een module, zoals --module KJV\n"},
        {{"--module", "SVvijf", "-p", "1 Kor", "13"},
         "bijbel: 1 Kor staat niet in deze uitgave; wel Psalmen, Lukas, Johannes, Handelingen "
         "en Romeinen\n"},
        {{"--module", "SVvijf", "-z", "x", "-b", "Genesis"},
         "bijbel: Genesis staat niet in deze uitgave; wel Psalmen, Lukas, Johannes, Handelingen "
         "en Romeinen\n"},
    };
    for (const auto &c : cases) {
        shellrun r = runshell(c.args);
        EXPECT_EQ(r.err, c.err) << shown(c.args);
        EXPECT_EQ(r.out, "") << shown(c.args);
        EXPECT_EQ(r.status, 2) << shown(c.args);
    }
}

TEST_F(ModuleShell, LockedModule)
{
    std::string dir = ownsword();
    // An empty CipherKey marks a module as encrypted with no key at hand. The stream is a
    // temporary, closed at the end of the statement, so the line is on disk before the shell runs.
    std::ofstream(dir + "/mods.d/svvijf.conf", std::ios::app) << "CipherKey=\n";
    shellrun r = runshell({"--module", "SVvijf", "-p", "joh", "3:16"});
    EXPECT_EQ(r.err, "bijbel: module SVvijf is op slot: hij is versleuteld en er is geen sleutel\n");
    EXPECT_EQ(r.status, 2);
}

// A module whose files are damaged ends in a message, whatever libsword makes of them.
TEST_F(ModuleShell, DamagedModule)
{
    std::string data = ownsword() + "/modules/texts/rawtext/svvijf/";
    // The damage adds up: the indexes are removed from a module whose texts the first case already
    // emptied, and both must end in the same message.
    struct {
        const char *what;
        void (*damage)(const std::string &data);
    } cases[] = {
        {"texts emptied", [](const std::string &d) {
             fs::resize_file(d + "ot", 0);
             fs::resize_file(d + "nt", 0);
         }},
        {"indexes gone", [](const std::string &d) {
             fs::remove(d + "ot.vss");
             fs::remove(d + "nt.vss");
         }},
    };
    for (const auto &c : cases) {
        c.damage(data);
        shellrun r = runshell({"--module", "SVvijf", "-p", "joh", "3:16"});
        EXPECT_EQ(r.err, "bijbel: module SVvijf is beschadigd: er staat geen vers in dat te "
                         "lezen is\n") << c.what;
        EXPECT_EQ(r.status, 2) << c.what;
    }
}

TEST_F(ModuleShell, DamagedCacheMadeAgain)
{
    // Makes the sound cache that the loop then overwrites.
    ASSERT_EQ(runshell({"--module", "SVvijf", "-l"}).status, 0);
    std::string file = cachefile("SVvijf");
    // A header broken off after two lines, an empty file, and bytes of another kind of file. The
    // last literal is split because E is a hex digit and would join the escape.
    for (const char *damage : {"velmaris-cache 1\nmodule SVvijf\n", "", "\x7f" "ELF"}) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << damage;
        shellrun r = runshell({"--module", "SVvijf", "-p", "joh", "11:35"});
        EXPECT_EQ(r.out, "Johannes 11:35 Jezus weende.\n");
        // A notice and not a fault: the verse is printed and the status stays 0, as the cache is
        // made again within the same run.
        EXPECT_EQ(r.err, "bijbel: de cache " + file + " was beschadigd en wordt opnieuw gemaakt\n");
        EXPECT_EQ(r.status, 0);
    }
    // A verse line damaged behind a sound header is found when its book is first read: the
    // cache is thrown away then, and the next run makes it again.
    ASSERT_EQ(runshell({"--module", "SVvijf", "-l"}).status, 0);
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        bytes = s.str();
    }
    // The newline in the search ties it to the start of a line. It stands at at, so the digits 1
    // and 1 are at +1 and +2, the colon at +3 and the 3 at +4. Changing that one byte keeps the
    // length, so the header and its offsets remain right and the damage shows only when John is
    // read.
    std::size_t at = bytes.find("\n11:35 Jezus weende.");
    ASSERT_NE(at, std::string::npos);
    bytes[at + 4] = 'x'; // "11:x5"
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    shellrun broken = runshell({"--module", "SVvijf", "-p", "joh", "11:35"});
    EXPECT_EQ(broken.err, "bijbel: de cache " + file + " is beschadigd; hij is weggegooid en "
                          "wordt de volgende keer opnieuw gemaakt\n");
    EXPECT_EQ(broken.status, 2);
    // The damaged cache was thrown away, so this run makes a new one, and the run after it finds
    // that sound and has nothing to report.
    EXPECT_EQ(runshell({"--module", "SVvijf", "-p", "luk", "1:1"}).status, 0); // another book
    shellrun again = runshell({"--module", "SVvijf", "-p", "joh", "11:35"});
    EXPECT_EQ(again.out, "Johannes 11:35 Jezus weende.\n");
    EXPECT_EQ(again.err, "");
    // A cache that cannot be written where it must be is a message too.
    fs::remove(file);
    // A folder in the file's place stops the writing for any user, where file permissions would
    // not stop root.
    fs::create_directory(file);
    shellrun r = runshell({"--module", "SVvijf", "-l"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("bijbel: de cache " + file + " kan niet worden geschreven"),
              std::string::npos) << r.err;
}

TEST_F(ModuleShell, CacheMadeAgainWhenTheModuleChanges)
{
    std::string dir = ownsword();
    ASSERT_EQ(runshell({"--module", "SVvijf", "-l"}).status, 0);
    std::string file = cachefile("SVvijf");
    struct stat before;
    ASSERT_EQ(stat(file.c_str(), &before), 0);
    ASSERT_EQ(runshell({"--module", "SVvijf", "-l"}).status, 0);
    struct stat same;
    ASSERT_EQ(stat(file.c_str(), &same), 0);
    // The inode tells whether it is the same file: a cache made again is a new file put in the old
    // one's place. Were it rewritten in place, the number would stay the same and this test could
    // not see the difference.
    EXPECT_EQ(same.st_ino, before.st_ino); // unchanged module: the cache is kept
    // Changes no verse, but the configuration file counts among the module's files, so its change
    // alone must make the cache out of date.
    std::ofstream(dir + "/mods.d/svvijf.conf", std::ios::app) << "About=anders\n";
    ASSERT_EQ(runshell({"--module", "SVvijf", "-l"}).status, 0);
    struct stat after;
    ASSERT_EQ(stat(file.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino);
}

// A header longer than what a start reads of it first (many files of the module) is read whole.
TEST_F(ModuleShell, ALongHeaderIsReadWhole)
{
    // The returned path is not needed; the call is made for the copy and for SWORD_PATH, which now
    // names it.
    ownsword();
    ASSERT_EQ(runshell({"--module", "SVvijf", "-l"}).status, 0);
    std::string file = cachefile("SVvijf");
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        bytes = s.str();
    }
    cacheinfo info;
    // The header's data and the verse texts are taken out of a real cache, so that the longer one
    // differs from it only in the number of stamps.
    ASSERT_TRUE(readcache(bytes.data(), bytes.size(), info));
    std::vector<std::string> verses;
    for (const cachebook &b : info.books)
        verses.push_back(bytes.substr(b.from, b.to - b.from));
    // A copy and not a reference, because push_back moves the elements when the vector grows.
    const cachestamp stamp = info.files.at(0);
    while (info.files.size() < 999) // each stamp is current: the module's own first file
        info.files.push_back(stamp);
    std::string longer = cachewrite(info, verses);
    // cachewrite has set the offsets in info anew. The first book starts after the header, so an
    // offset above 65536 proves the header longer than that; with 999 stamps this takes about 66
    // bytes a stamp.
    ASSERT_GT(info.books[0].from, std::size_t{64} << 10); // the bytes a start reads first
    std::ofstream(file, std::ios::binary | std::ios::trunc) << longer;
    struct stat before;
    ASSERT_EQ(stat(file.c_str(), &before), 0);
    shellrun r = runshell({"--module", "SVvijf", "-p", "joh", "11:35"});
    EXPECT_EQ(r.out, "Johannes 11:35 Jezus weende.\n");
    EXPECT_EQ(r.err, "");
    struct stat after;
    ASSERT_EQ(stat(file.c_str(), &after), 0);
    // The same inode and an empty err together show that the long header was accepted, for a
    // refused cache would be replaced with a notice.
    EXPECT_EQ(after.st_ino, before.st_ino) << "the cache was taken, not made again";
}

TEST_F(ModuleShell, DebiansKJV)
{
    if (!kjvinstalled())
        GTEST_SKIP() << "sword-text-kjv is not installed";
    // Without it libsword looks in the system's own folders, where Debian's package puts the
    // module; TearDown sets the variable back.
    unsetenv("SWORD_PATH");
    struct {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"-p", "John", "3:16"},
         "John 3:16 For God so loved the world, that he gave his only begotten Son, that "
         "whosoever believeth in him should not perish, but have everlasting life.\n"},
        {{"-p", "joh", "3:16"}, ""},
        {{"-p", "Gen", "1:2"},
         "Genesis 1:2 And the earth was without form, and void; and darkness [was] upon the "
         "face of the deep. And the Spirit of God moved upon the face of the waters.\n"},
        {{"-p", "--plain", "1 Kor", "13:4"},
         "I Corinthians 13:4 Charity suffereth long, and is kind; charity envieth not; charity "
         "vaunteth not itself, is not puffed up,\n"},
        {{"-p", "Openbaring", "22:21"},
         "Revelation of John 22:21 The grace of our Lord Jesus Christ [be] with you all. Amen.\n"},
        {{"-p", "ps", "119:176"},
         "Psalm 119:176 I have gone astray like a lost sheep; seek thy servant; for I do not "
         "forget thy commandments.\n"},
        {{"-c", "-z", "\"only begotten\""}, "6\n"},
        {{"-c", "-z", "LORD", "-b", "Psalmen"}, "644\n"}, // in capitals, as grep -c counts them
    };
    // The Dutch short name joh must find the same verse as John, under the module's own English
    // name. This goes by position, so these two cases have to stay the first two of the table.
    cases[1].out = cases[0].out;
    for (const auto &c : cases) {
        std::vector<std::string> args = {"--module", "engKJV2006eb"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        shellrun r = runshell(args);
        EXPECT_EQ(r.out, c.out) << shown(c.args);
        EXPECT_EQ(r.err, "") << shown(c.args);
    }
    shellrun l = runshell({"--module", "engKJV2006eb", "-l"});
    EXPECT_EQ(l.out.substr(0, l.out.find('\n')), "Genesis: 1-50");
    // One line for each of the 66 books.
    EXPECT_EQ(std::count(l.out.begin(), l.out.end(), '\n'), 66);
}

} // namespace
