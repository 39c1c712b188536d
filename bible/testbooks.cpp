/*
 * Test fixtures: a start function remembers the current directory in home and moves to a folder of
 * books, and its end function resets the reader and moves back. Between the two, tests write book
 * files or put an in-memory module in use, then run the reader on scripted keys and look at the
 * screen cells. usetestmodule leaves its choices in missingbook and firstbook, which the walk
 * reads on each later call. The shell runs need no screen: their output comes back in a shellrun.
 */
#include "testbooks.h"

#include "bible.h"
#include "console.h"
#include "edition.h"
#include "keep.h"
#include "scripted.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

std::string scratch;
std::string home;

} // namespace

void
readerstart()
{
    scriptstart();
    biblereset();
    textbuf = static_cast<char *>(std::malloc(textsize));
}

void
bookfolderstart()
{
    char here[4096];
    home = getcwd(here, sizeof here) ? here : ".";
    // mkdtemp fills in the six X's in place, so the pattern has to be a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "bibletestXXXXXX").string();
    scratch = mkdtemp(pattern.data());
    // Going on in the old directory would let writebook, which takes names relative to the current
    // one, write there.
    if (chdir(scratch.c_str()) != 0)
        std::abort();
    readerstart();
}

void
bookfolderend()
{
    biblereset();
    // The scratch folder is left before it is removed. With an error_code, remove_all reports a
    // failure there instead of throwing, and a folder left behind fails no test.
    if (chdir(home.c_str()) != 0)
        std::abort();
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
}

bool
realbooksstart()
{
    char here[4096];
    home = getcwd(here, sizeof here) ? here : ".";
    // On false only home has changed, so there is nothing for realbooksend to undo.
    if (chdir(BOOKS_DIR) != 0)
        return false;
    readerstart();
    book = 1;
    loadbook();
    return true;
}

void
realbooksend()
{
    biblereset();
    if (chdir(home.c_str()) != 0)
        std::abort();
}

void
writebook(const std::string &name, const std::string &bytes)
{
    // Binary mode keeps the "\r\n" of makebook as it is; a file of the same name is replaced.
    std::ofstream out(name, std::ios::binary);
    out << bytes;
}

std::filesystem::path
statefolderstart()
{
    // The path is only named here, not created.
    std::filesystem::path state = std::filesystem::current_path() / "state";
    setenv("XDG_STATE_HOME", state.c_str(), 1);
    unsetenv("VELMARIS_STATE");
    return state;
}

void
statefolderend()
{
    keepoff();
    unsetenv("XDG_STATE_HOME");
}

std::string
statefile(const std::string &name)
{
    std::ifstream in(std::filesystem::path(scratch) / "state" / "velmaris" / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Numbers below 10 get a leading blank, so verses line up in two columns: in chapter 3, " 9 vers 9
// van 3" is followed by "10 vers 10 van 3". Two empty lines stand before each chapter's heading.
std::string
makebook(const std::string &word, int chapters, int verses)
{
    std::string s = " TITEL\r\n";
    for (int c = 1; c <= chapters; c++) {
        s += "\r\n\r\n " + word + " " + std::to_string(c) + "\r\n";
        for (int v = 1; v <= verses; v++)
            s += (v < 10 ? " " : "") + std::to_string(v) + " vers " + std::to_string(v) +
                 " van " + std::to_string(c) + "\r\n";
    }
    return s;
}

void
writeallbooks()
{
    writebook("PSALMEN", makebook("Psalm", 20));
    writebook("LUKAS", makebook("Lukas", 24));
    writebook("JOHANNES", makebook("Johannes", 21));
    writebook("HANDELIN.GEN", makebook("Handelingen", 28));
    writebook("ROMEINEN", makebook("Romeinen", 16));
}

std::string
panerow(int row)
{
    std::string s = rowtext(row);
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// Row by row from the top left, 2000 cells in all; changed relies on this order.
std::vector<cell>
snapshot()
{
    std::vector<cell> s;
    for (int r = 1; r <= 25; r++)
        for (int c = 1; c <= 80; c++)
            s.push_back(cellat(c, r));
    return s;
}

std::string
changed(const std::vector<cell> &before)
{
    for (int r = 1; r <= 25; r++)
        for (int c = 1; c <= 80; c++) {
            // Columns and rows count from 1, the snapshot from 0: column 3 of row 2 is cell 80 + 2
            // = 82.
            const cell &b = before[static_cast<size_t>((r - 1) * 80 + c - 1)];
            if (cellat(c, r).ch != b.ch || cellat(c, r).attr != b.attr)
                return std::to_string(c) + "," + std::to_string(r);
        }
    return "";
}

// A \x escape takes in every hex digit after it, so a letter a to f right behind one would need a
// split string.
const char *const bible66[66] = {
    "Genesis", "Exodus", "Leviticus", "Numeri", "Deuteronomium", "Jozua", "Richteren", "Ruth",
    "1 Samu\x89l", "2 Samu\x89l", "1 Koningen", "2 Koningen", "1 Kronieken", "2 Kronieken",
    "Ezra", "Nehemia", "Esther", "Job", "Psalmen", "Spreuken", "Prediker", "Hooglied",
    "Jesaja", "Jeremia", "Klaagliederen", "Ezechi\x89l", "Dani\x89l", "Hosea", "Jo\x89l", "Amos",
    "Obadja", "Jona", "Micha", "Nahum", "Habakuk", "Zefanja", "Hagga\x8B", "Zacharia",
    "Maleachi", "Matthe\x81s", "Markus", "Lukas", "Johannes", "Handelingen", "Romeinen",
    "1 Korinthe", "2 Korinthe", "Galaten", "Efeze", "Filippenzen", "Kolossenzen",
    "1 Thessalonicenzen", "2 Thessalonicenzen", "1 Timothe\x81s", "2 Timothe\x81s", "Titus",
    "Filemon", "Hebree\x89n", "Jakobus", "1 Petrus", "2 Petrus", "1 Johannes", "2 Johannes",
    "3 Johannes", "Judas", "Openbaring",
};

// In the same order as bible66: one index serves both tables.
const char *const osis66[66] = {
    "Gen",  "Exod", "Lev",   "Num",   "Deut",   "Josh",   "Judg", "Ruth", "1Sam", "2Sam",
    "1Kgs", "2Kgs", "1Chr",  "2Chr",  "Ezra",   "Neh",    "Esth", "Job",  "Ps",   "Prov",
    "Eccl", "Song", "Isa",   "Jer",   "Lam",    "Ezek",   "Dan",  "Hos",  "Joel", "Amos",
    "Obad", "Jonah", "Mic",  "Nah",   "Hab",    "Zeph",   "Hag",  "Zech", "Mal",  "Matt",
    "Mark", "Luke", "John",  "Acts",  "Rom",    "1Cor",   "2Cor", "Gal",  "Eph",  "Phil",
    "Col",  "1Thess", "2Thess", "1Tim", "2Tim", "Titus",  "Phlm", "Heb",  "Jas",  "1Pet",
    "2Pet", "1John", "2John", "3John", "Jude",  "Rev",
};

namespace {

constexpr int psalms = 18;
// An index within the module, not the whole Bible: with firstbook 39, a missingbook of 0 is
// Matthew. -1 matches no book.
int missingbook = -1;
int firstbook = 0; // the whole Bible's index of the module's first book

int
testchapters(int b)
{
    return b == psalms ? 150 : b % 4 + 1;
}

bool
testpresent(std::int16_t b)
{
    return b != missingbook;
}

// Each chapter starts with a visit without text, then come its verses, a psalm's title as verse 0.
// pos counts all visits, so the second chapter starts at 4 in Exodus and at 5 in the Psalms. A
// visitor that returns false ends the walk, which still gives true; false means the book is
// absent.
bool
testwalk(std::int16_t b, versevisitor visit, void *ctx)
{
    if (!testpresent(b))
        return false;
    // One buffer for all verses: the pointers a visitor gets hold only until the next verse is
    // made.
    static std::string text;
    std::int32_t pos = 0;
    int whole = b + firstbook;
    for (int c = 1; c <= testchapters(whole); c++) {
        verseplace at = {b, static_cast<std::int16_t>(c - 1), static_cast<std::int16_t>(c), -1, pos++};
        if (!visit({at, at.pos, nullptr, nullptr}, ctx))
            return true;
        for (int v = whole == psalms ? 0 : 1; v <= 3; v++) {
            text = v == 0 ? "Een psalm, lied " + std::to_string(c) + "."
                          : std::string(osis66[whole]) + " " + std::to_string(c) + ":" +
                                std::to_string(v) + (v == 2 ? " met [toegevoegd] woord" : " tekst");
            at.verse = static_cast<std::int16_t>(v);
            at.pos = pos++;
            if (!visit({at, at.pos, text.data(), text.data() + text.size()}, ctx))
                return true;
        }
    }
    return true;
}

} // namespace

void
usetestmodule(int missing, int first)
{
    missingbook = missing;
    firstbook = first;
    edition e;
    e.module = "Testmodule";
    for (int b = first; b < 66; b++) {
        std::string place = b == psalms ? "Psalm" : bible66[b];
        e.books.push_back({bible66[b], place, osis66[b], osis66[b]});
        std::string name = osis66[b];
        for (char &c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        e.names.push_back({name, static_cast<std::int16_t>(b - first)});
    }
    e.walk = testwalk;
    e.present = testpresent;
    useedition(e);
}

std::vector<int>
typedkeys(const std::string &text)
{
    return std::vector<int>(text.begin(), text.end());
}

std::vector<int>
operator+(std::vector<int> a, const std::vector<int> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

void
readerat(const std::vector<int> &keys, std::vector<std::string> args)
{
    scriptstart();
    scriptlist(keys);
    args.insert(args.begin(), "bible");
    std::vector<char *> argv;
    // Pointers are taken only once args is complete, as an insertion may move the strings.
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // The exception leaves biblemain in the middle of its run, so the screen stays as the last key
    // left it; a reader that ends by itself fails the test.
    EXPECT_THROW(biblemain(static_cast<int>(args.size()), argv.data()), keysexhausted);
}

void
readerto(const std::vector<int> &keys)
{
    scriptstart();
    scriptlist(keys + std::vector<int>{'e'});
    char name[] = "bible";
    char *argv[] = {name, nullptr};
    EXPECT_EQ(biblemain(1, argv), 0);
    // Keys left over mean the reader ended before the final E.
    EXPECT_EQ(scriptpending(), 0);
}

void
readerwith(const std::vector<int> &keys, const std::function<void(int)> &step)
{
    std::size_t next = 0;
    scriptstart();
    scriptsource([&]() {
        // Steps run when the reader asks for its next key, so the keys before them have been
        // handled. With 'a', -1, -2, 'b' the first call gives 'a', the second runs both steps and
        // gives 'b', the third gives 'e'.
        for (; next < keys.size() && keys[next] < 0; next++)
            step(keys[next]);
        return next < keys.size() ? keys[next++] : 'e';
    });
    char name[] = "bible";
    char *argv[] = {name, nullptr};
    EXPECT_EQ(biblemain(1, argv), 0);
    // The source refers to this call's locals and must not outlive them.
    scriptsource({});
}

std::string
screentext()
{
    std::string text;
    for (int r = 1; r <= screenrows; r++)
        text += rowtext(r) + "\n";
    return text;
}

shellrun
runshell(const std::vector<std::string> &args, bool tty, int width, const char *codeset)
{
    std::vector<char *> argv = {const_cast<char *>("bijbel")};
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    // printsetup uses width only when tty is true, so a width alone wraps nothing.
    clienv env = {tty, width, codeset, "HULP\n"};
    shellrun r;
    r.status = clirun(static_cast<int>(argv.size()), argv.data(), env, r.out, r.err, &r.start);
    return r;
}

std::string
shown(const std::vector<std::string> &args)
{
    std::string s;
    for (const std::string &a : args)
        s += "[" + a + "]";
    return s;
}

// A value is kept as "=value", so that an empty one is told from one that was unset ("").
savedenv
saveenv(std::initializer_list<const char *> names)
{
    savedenv saved;
    for (const char *n : names) {
        const char *v = std::getenv(n);
        saved.push_back({n, v ? std::string("=") + v : ""});
    }
    return saved;
}

void
restoreenv(const savedenv &saved)
{
    // "" unsets the variable, "=" sets it to an empty value; the + 1 skips the mark.
    for (const auto &[name, value] : saved)
        if (value.empty())
            unsetenv(name.c_str());
        else
            setenv(name.c_str(), value.c_str() + 1, 1);
}
