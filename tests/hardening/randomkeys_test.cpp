// Long random key runs of both programs on the in-memory screen, with the real book files.
// The scripted console takes the programs' keys from the test one at a time. Each time a program
// asks for a key it is waiting, so everything it has drawn must be right: the test checks
// what must always hold, and only then picks the next key. The keys are all those the programs
// know and many they do not (letters, digits, any byte, extended keys with any scan code, Enter,
// Esc); the keys that would end the program are held back until the run is over.
#include "bible.h"
#include "console.h"
#include "content/booklet.h"
#include "content/searchtexts.h"
#include "content/texts.h"
#include "keep.h"
#include "keycodes.h"
#include "scripted.h"
#include "state.h"
#include "tract.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unistd.h>

namespace {

// Thrown by a failed check: the program's loop is left at once and the test reports where.
struct checkfailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A check; the message is made only when it fails (it may hold a dump of the screen).
template <class message>
void
require(bool ok, const message &what)
{
    if (ok)
        return;
    if constexpr (std::is_invocable_v<message>)
        throw checkfailed(what());
    else
        throw checkfailed(what);
}

// ---- screen helpers ----

cell
cellof(const consolestate &s, int col, int row)
{
    return s.cells[row - 1][col - 1];
}

bool
samecell(const cell &a, const cell &b)
{
    return a.ch == b.ch && a.attr == b.attr;
}

// The same to the eye: a blank shows only its background (a cleared row keeps whatever
// foreground was current when it was cleared).
bool
looksthesame(const cell &a, const cell &b)
{
    if (a.ch != b.ch)
        return false;
    return a.ch == ' ' ? (a.attr & 0x70) == (b.attr & 0x70) : a.attr == b.attr;
}

std::string
where(int col, int row)
{
    return "cell " + std::to_string(col) + "," + std::to_string(row) + "\n" + screendump();
}

// Whether screen row shows a status text (brackets not shown) from column from to column to.
bool
rowshows(int row, const char *status, int from = 1, int to = screencols)
{
    int col = from;
    for (const char *p = status; *p; p++) {
        if (*p == '[' || *p == ']')
            continue;
        if (col > to || cellat(col, row).ch != static_cast<unsigned char>(*p))
            return false;
        col++;
    }
    for (; col <= to; col++)
        if (cellat(col, row).ch != ' ')
            return false;
    return true;
}

bool
fullwindow()
{
    return windowleft() == 1 && windowtop() == 1 && windowright() == screencols &&
           windowbottom() == screenrows;
}

// A key of the run: a plain byte, or extendedkey + scan code.
class keypicker {
  public:
    keypicker(std::uint32_t seed, std::string letters, std::vector<int> scans)
        : rng(seed), letters(std::move(letters)), scans(std::move(scans))
    {
    }
    // Any key but the ones given.
    int pick(const std::vector<int> &heldback)
    {
        for (;;) {
            int k = one();
            bool allowed = true;
            for (int h : heldback)
                allowed = allowed && k != h;
            if (allowed)
                return k;
        }
    }

  private:
    int below(int n) { return static_cast<int>(rng() % static_cast<std::uint32_t>(n)); }
    int one()
    {
        int r = below(100);
        if (r < 35)
            return extendedkey + scans[static_cast<size_t>(below(static_cast<int>(scans.size())))];
        if (r < 43)
            return extendedkey + below(256); // any scan code, those of no key as well
        if (r < 68)
            return static_cast<unsigned char>(
                letters[static_cast<size_t>(below(static_cast<int>(letters.size())))]);
        if (r < 76)
            return keyenter;
        if (r < 84)
            return keyesc;
        if (r < 90)
            return '0' + below(10);
        return 1 + below(255); // any byte but 0, which would start an extended key
    }
    std::mt19937 rng; // its output is the same everywhere, unlike the library's distributions
    std::string letters;
    std::vector<int> scans;
};

// ---- bible ----

// Folder changes for the run: bible reads its books from the current directory.
class inbooks {
  public:
    inbooks()
    {
        char here[4096];
        home = getcwd(here, sizeof here) ? here : ".";
        if (chdir(BOOKS_DIR) != 0)
            throw std::runtime_error("no book folder " BOOKS_DIR);
    }
    ~inbooks()
    {
        if (chdir(home.c_str()) != 0)
            std::abort();
    }

  private:
    std::string home;
};

struct panestate {
    std::int32_t lines[panerows];
    std::int32_t next;
    std::int16_t book;
    bool operator==(const panestate &o) const
    {
        return std::memcmp(lines, o.lines, sizeof lines) == 0 && next == o.next && book == o.book;
    }
};

panestate
panenow()
{
    panestate p;
    std::memcpy(p.lines, linepos, sizeof p.lines);
    p.next = nextpos;
    p.book = book;
    return p;
}

void
checklinetable()
{
    for (int i = 0; i < panerows; i++) {
        require(linepos[i] >= 0 && linepos[i] <= textend,
                [&] { return "linepos[" + std::to_string(i) + "] lies outside the text"; });
        if (i > 0)
            require(linepos[i] > linepos[i - 1] ||
                        (linepos[i - 1] == textend && linepos[i] == textend),
                    [&] { return "linepos is not ordered at " + std::to_string(i); });
    }
    require(nextpos <= textend && (nextpos > linepos[panerows - 1] ||
                                   (nextpos == textend && linepos[panerows - 1] == textend)),
            "nextpos is not the line after the pane");
}

// Every pane row shows the line its entry names, except the cells that covered() hides.
void
checkpanerows(const std::function<bool(int, int)> &covered)
{
    const consolestate shown = con;
    for (int i = 0; i < panerows; i++) {
        int row = i + 2;
        window(1, 1, screencols, screenrows);
        textcolor(14);
        textbackground(1);
        gotoxy(1, row);
        clreol();
        if (linepos[i] < textend)
            drawline(linepos[i]);
        for (int col = 1; col <= screencols; col++)
            if (!covered(col, row) &&
                !looksthesame(cellof(con, col, row), cellof(shown, col, row))) {
                con = shown;
                throw checkfailed("pane row does not show its line at " + where(col, row));
            }
    }
    con = shown;
}

struct boxrect {
    int x, y, width, height;
    bool contains(int col, int row) const
    {
        return col >= x && col < x + width && row >= y && row < y + height;
    }
    bool operator==(const boxrect &o) const
    {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
};

// The open box, found from its contents window, which stays active while it waits for keys.
boxrect
openrect()
{
    int x = windowleft() - 2;
    int y = windowtop();
    return {x, y, windowright() - x + 2, windowbottom() - y + 2};
}

void
checkframe(const boxrect &b)
{
    require(b.x >= 1 && b.y >= 2 && b.x + b.width - 1 <= screencols &&
                b.y + b.height - 1 <= screenrows &&
                (b.width * b.height <= savecells || b.width == screencols), // the list of hits
            "the open box lies off the screen");
    for (int r = b.y; r <= b.y + b.height - 2; r++)
        require(cellat(b.x, r).ch == 0xB3 && cellat(b.x + b.width - 1, r).ch == 0xB3,
                [&] { return "the box's sides are broken at " + where(b.x, r); });
    int bottom = b.y + b.height - 1;
    unsigned char left = cellat(b.x, bottom).ch, right = cellat(b.x + b.width - 1, bottom).ch;
    require((left == 0xC0 && right == 0xD9) || (left == 0xD4 && right == 0xBE),
            [&] { return "the box's bottom line is broken at " + where(b.x, bottom); });
}

// What the run saw, so that it can tell it went through every screen.
struct biblecount {
    int menus = 0, guideentries = 0, infos = 0, bookloads = 0, chapterjumps = 0;
};

// The search box, whose field shows the cursor while it waits for a key.
constexpr boxrect searchrect = {11, 2, 60, 4};

class biblewatch {
  public:
    // Checks the screen now that bible waits for a key; true when it is in its main loop.
    bool check()
    {
        // A pop-up over the screen (the key help, the bookmarks): the screen under it is
        // checked once it has closed, when every cell must be back.
        if (popupsopen() > 0)
            return false;
        bool searching = boxisopen() && openrect() == searchrect;
        require(cursorvisible() == searching, searching ? "the search box shows no cursor"
                                                        : "the cursor is shown while bible runs");
        require(boxisopen() == !fullwindow(),
                "a box is open without its window, or its window without a box");
        checklinetable();
        if (boxisopen())
            checkbox();
        else if (rowshows(1, infostatus))
            checkinfo();
        else
            checkmain();
        return !boxisopen() && mainline();
    }
    biblecount count;

  private:
    void checkbox()
    {
        boxrect b = openrect();
        checkframe(b);
        bool guidebox = b.y == 9;
        require(b.y == 2 || guidebox, "a box at an unknown place");
        // The guide's status line stands on row 8 over the box's columns.
        auto covered = [&](int col, int row) {
            return b.contains(col, row) || (guidebox && row == 8 && col >= 20 && col <= 60);
        };
        if (guidebox)
            require(rowshows(8, guidestatus, 20, 60), "the guide's status line is missing");
        require(rowshows(1, mainstatus), "the main status line is gone under a box");
        require(havebase, "a box open before the main screen was shown");
        require(panenow() == base, "the pane's table changed while a box was open");
        // Row 1 is checked above: the key that opened the box took a search's notice off it.
        for (int row = 2; row <= screenrows; row++)
            for (int col = 1; col <= screencols; col++)
                if (!covered(col, row) && !marked(con, col, row))
                    require(samecell(cellat(col, row), cellof(basescreen, col, row)),
                            [&] { return "a box changed the screen at " + where(col, row); });
        const consolestate shown = con;
        checkpanerows([&](int col, int row) { return covered(col, row) || marked(shown, col, row); });
        if (!inbox || !(b == lastbox)) {
            (guidebox ? count.guideentries : count.menus)++;
            lastbox = b;
        }
        inbox = true;
        ininfo = false;
    }

    void checkinfo()
    {
        require(havebase, "info pages before the main screen was shown");
        require(panenow() == base, "the pane's table changed on the info pages");
        if (!ininfo)
            count.infos++;
        ininfo = true;
        inbox = false;
    }

    void checkmain()
    {
        require(mainline(),
                [] { return "neither the main nor the info status line:\n" + screendump(); });
        const consolestate shown = con; // checkpanerows draws the rows anew
        checkpanerows([&](int col, int row) { return marked(shown, col, row); });
        panestate now = panenow();
        if (havebase && now == base) // row 1: mainline() above
            for (int row = 2; row <= screenrows; row++)
                for (int col = 1; col <= screencols; col++)
                    require(marked(con, col, row) ||
                                looksthesame(cellat(col, row), cellof(basescreen, col, row)),
                            [&] { return "the screen was not put back at " + where(col, row); });
        if (havebase && now.book != base.book)
            count.bookloads++;
        else if (havebase && !(now == base) && inbox)
            count.chapterjumps++;
        base = now;
        basescreen = con;
        havebase = true;
        inbox = ininfo = false;
    }

    // The main status line, or in its place until the next key the place a jump went to
    // (with which hit of how many, after a jump from the search).
    static bool mainline()
    {
        if (rowshows(1, mainstatus))
            return true;
        for (const auto *names : {placename, bookname})
            for (int b = 0; b < nbooks; b++)
                if (rowtext(1).rfind(" " + std::string(names[b]) + " ", 0) == 0)
                    return true;
        // or what K did: the verse copied, or that the terminal cannot take it
        std::string copied = copiedstatus;
        return rowtext(1).rfind(copied.substr(0, copied.find('%')), 0) == 0 ||
               rowshows(1, nocopystatus);
    }

    // A verse number that a jump from the search box marked, now or on the screen before: it
    // keeps its mark until the next key. The words a search found, lit after a jump to a hit
    // until the next jump.
    bool marked(const consolestate &screen, int col, int row) const
    {
        constexpr int markattr = 0x31, litattr = 0x30;
        auto mark = [&](const consolestate &s) {
            int a = cellof(s, col, row).attr;
            return (a == markattr && col <= 8) || a == litattr;
        };
        return row >= 2 && (mark(screen) || (havebase && mark(basescreen)));
    }

    bool havebase = false;
    panestate base{};
    consolestate basescreen{};
    bool inbox = false, ininfo = false;
    boxrect lastbox{};
};

// ---- tract ----

constexpr int readerattr = 0x4B;   // light cyan on red: the reader's screen
constexpr int contentsattr = 0x1E; // yellow on blue: the contents screen

struct tractcount {
    int contentsvisits = 0, chapteropens = 0;
    std::set<int> pages;
};

class tractwatch {
  public:
    tractwatch()
    {
        const consolestate saved = con;
        window(1, 1, screencols, screenrows);
        drawframe();
        frame = con;
        con = saved;
    }
    // Checks the screen now that tract waits for a key; true when the reader is shown.
    bool check()
    {
        if (popupsopen() > 0)
            return false;
        require(tocrow >= 0 && tocrow < tocrows && (toccol == 0 || toccol == 1), [] {
            return "the contents selection is out of range: row " + std::to_string(tocrow) +
                   " column " + std::to_string(toccol);
        });
        require(!cursorvisible(), "the cursor is shown while tract runs");
        int attr = cellat(1, 1).attr;
        if (attr == readerattr) {
            checkreader();
            return true;
        }
        require(attr == contentsattr,
                [] { return "neither the reader nor the contents:\n" + screendump(); });
        checkcontents();
        return false;
    }
    tractcount count;

  private:
    static bool pagecell(int col, int row)
    {
        return (col >= 9 && col <= 72 && row >= 4 && row <= 21) ||
               (col >= 60 && col <= 64 && row == 22);
    }

    void checkreader()
    {
        for (int row = 1; row <= screenrows; row++)
            for (int col = 1; col <= screencols; col++)
                if (!pagecell(col, row))
                    require(samecell(cellat(col, row), cellof(frame, col, row)),
                            [&] { return "the reader's frame is broken at " + where(col, row); });
        std::string field = rowtext(22, 60, 64);
        int number = 0;
        for (char c : field)
            if (c >= '0' && c <= '9')
                number = number * 10 + (c - '0');
        require(number >= 1 && number <= npages, [&] { return "no page number: " + field; });
        // The page area and the number as showpage draws that page, with the found words of a
        // search lit as the reader lights them.
        const consolestate shown = con;
        showpage(number - 1);
        lightfound();
        for (int row = 1; row <= screenrows; row++)
            for (int col = 1; col <= screencols; col++)
                if (pagecell(col, row) &&
                    !samecell(cellof(con, col, row), cellof(shown, col, row))) {
                    con = shown;
                    throw checkfailed("page " + std::to_string(number) +
                                      " is not shown as it is at " + where(col, row));
                }
        con = shown;
        if (incontents && number != pagebefore)
            count.chapteropens++;
        count.pages.insert(number);
        pagebefore = number;
        incontents = false;
    }

    // The contents screen as first shown, without its bar, with the bar drawn at the
    // selection now, must be the screen.
    void checkcontents()
    {
        const consolestate shown = con;
        window(1, 1, screencols, screenrows);
        if (!incontents) {
            count.contentsvisits++;
            tocunmark();
            plain = con;
        }
        con = plain;
        tocmark();
        for (int row = 1; row <= screenrows; row++)
            for (int col = 1; col <= screencols; col++)
                if (!looksthesame(cellof(con, col, row), cellof(shown, col, row))) {
                    con = shown;
                    throw checkfailed("the contents screen does not show its selection at " +
                                      where(col, row));
                }
        con = shown;
        incontents = true;
    }

    consolestate frame{};
    consolestate plain{};
    bool incontents = false;
    int pagebefore = 0;
};

// Runs a program's loop with the hook: nkeys keys, then the keys that end it. False when a
// check failed (the program was left in the middle, perhaps with a box open).
template <class watch>
bool
runkeys(watch &w, keypicker &keys, int nkeys, const std::vector<int> &enders, int leave, int back,
        const std::function<int()> &program)
{
    int given = 0, ending = 0;
    scriptsource([&]() {
        bool home = w.check();
        if (given < nkeys) {
            given++;
            return keys.pick(home ? enders : std::vector<int>{});
        }
        require(++ending < 100, "the program does not come back to its main screen");
        return home ? leave : back;
    });
    bool ok = false;
    try {
        EXPECT_EQ(program(), 0);
        ok = given == nkeys;
    } catch (const checkfailed &e) {
        ADD_FAILURE() << "after " << given << " keys: " << e.what();
    } catch (const programexit &e) {
        ADD_FAILURE() << "after " << given << " keys the program ended with status " << e.status
                      << ": " << e.text;
    }
    scriptsource(nullptr);
    EXPECT_EQ(given, nkeys);
    return ok;
}

class RandomKeys : public ::testing::Test {
  protected:
    void SetUp() override { scriptstart(); }
    void TearDown() override { scriptstart(); }
};

TEST_F(RandomKeys, BibleKeepsItsPaneAndItsBoxesTrue)
{
    inbooks folder;
    keypicker keys(20240611, "BbHhGgIiVvEeXxQz", {scanup, scandown, scanpgup, scanpgdn});
    biblecount seen;
    char name[] = "bible";
    for (const char *start : {"P", "L", "J", "H", "R"}) {
        SCOPED_TRACE(start);
        scriptstart();
        std::string arg = start;
        char *argv[] = {name, arg.data(), nullptr};
        biblewatch w;
        if (!runkeys(w, keys, 12000, {'E', 'e', 'Q', 'q', keyesc}, 'e', keyesc,
                     [&] { return biblemain(2, argv); }))
            return;
        seen.menus += w.count.menus;
        seen.guideentries += w.count.guideentries;
        seen.infos += w.count.infos;
        seen.bookloads += w.count.bookloads;
        seen.chapterjumps += w.count.chapterjumps;
        EXPECT_TRUE(fullwindow());
        EXPECT_TRUE(cursorvisible());
        EXPECT_EQ(cursorrow(), 25);
        EXPECT_FALSE(boxisopen());
        EXPECT_EQ(textbuf, nullptr);
    }
    // The run went through every screen many times.
    EXPECT_GT(seen.menus, 1000);
    EXPECT_GT(seen.guideentries, 1000);
    EXPECT_GT(seen.infos, 500);
    EXPECT_GT(seen.bookloads, 100);
    EXPECT_GT(seen.chapterjumps, 200);
}

TEST_F(RandomKeys, TractKeepsItsFrameAndItsContentsSelectionTrue)
{
    keypicker keys(19970301, "IiEeKkSs", {scanup, scandown, scanleft, scanright});
    tractwatch w;
    runkeys(w, keys, 50000, {'E', 'e', 'Q', 'q'}, 'e', keyesc, [] { return tractmain(); });
    EXPECT_TRUE(fullwindow());
    EXPECT_TRUE(cursorvisible());
    EXPECT_EQ(cursorcol(), 1);
    EXPECT_EQ(cursorrow(), 25);
    EXPECT_GT(w.count.contentsvisits, 1000);
    EXPECT_GT(w.count.chapteropens, 500);
    EXPECT_EQ(static_cast<int>(w.count.pages.size()), npages);
}

} // namespace
