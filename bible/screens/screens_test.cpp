// Pop-up boxes, the menus, the guide and the info pages on the in-memory screen.
#include "bible.h"
#include "console.h"
#include "content/texts.h"
#include "keycodes.h"
#include "scripted.h"
#include "testbooks.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// Each test queues its whole key script before it calls a menu or a page, which then reads from
// that queue. When the queue runs dry the reader's loop ends in keysexhausted, so a script without
// a leaving key stops with the box or page still on the screen, where the test can read its cells.
constexpr auto keys = scriptlist;
// Marks a scan code as an extended key. The tests need the difference: esc leaves a menu, while
// ext(esc) carries the same number and must be ignored.
constexpr auto ext = extkey;
constexpr int up = scanup, down = scandown, pgup = scanpgup, pgdn = scanpgdn;
constexpr int enter = keyenter, esc = keyesc;

// The reader as it starts, showing Lukas from its first line; also after a test that ran out of
// keys inside a box or a page.
void
fresh()
{
    readerstart();
    // loadbook() takes no argument and goes by this global, so it is set first; fillpane() in turn
    // needs the loaded text.
    book = 1;
    redraw();
    loadbook();
    fillpane(0);
}

class Screens : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The folder and its book files must be there before fresh(), which already loads one of
        // them.
        bookfolderstart();
        writeallbooks();
        fresh();
    }
    void TearDown() override { bookfolderend(); }
};

TEST_F(Screens, MenuRestoresEveryCellAndHandsBackTheConsole)
{
    struct run {
        std::vector<int> keys;
        int result;
    };
    const char *const items[] = {"een", "twee", "drie", "vier"};
    // The bar starts on index 0 of 0 to 3. Four Downs would make 4 but stop at 3, and an Up at 0
    // stays there; PgDn and PgUp go straight to the last and the first item.
    const run runs[] = {
        {{enter}, 0},
        {{ext(down), ext(down), ext(down), ext(down), enter}, 3}, // no wrap at the end
        {{ext(up), enter}, 0},
        {{ext(pgdn), enter}, 3},
        {{ext(pgdn), ext(pgup), enter}, 0},
        {{ext(down), 'x', '1', 9, ext(esc), ext(enter), esc}, -1}, // only plain Enter, Esc end it
    };
    for (const run &r : runs) {
        auto before = snapshot();
        keys(r.keys);
        EXPECT_EQ(menu(4, items, 35, 8), r.result);
        EXPECT_EQ(scriptpending(), 0);
        EXPECT_EQ(changed(before), "");
        // 107 is 1 + 1 + 80 + 25, the full-screen window; a window still set to the box would give
        // another sum.
        EXPECT_EQ(windowleft() + windowtop() + windowright() + windowbottom(), 107);
        EXPECT_EQ(currentattr(), 0x1E);
        // Column and row in one number: 125 is column 1, row 25. Rows stay below 100, so the two
        // cannot run into each other.
        EXPECT_EQ(cursorcol() * 100 + cursorrow(), 125);
        EXPECT_FALSE(boxisopen());
    }
}

// The mouse in a menu at column 35, width 8, items on rows 2 to 5: the wheel moves the bar,
// a click on an item chooses it, a click beside the box is Esc.
TEST_F(Screens, TheMouseInAMenu)
{
    const char *const items[] = {"een", "twee", "drie", "vier"};
    // The wheel turned down is reported from column 1, row 20, well outside the box, so the first
    // case holds only if the wheel works wherever the pointer is.
    const int wheeldown = mousereport(mousewheeldown, 1, 20), wheelup = mousereport(mousewheelup, 36, 3);
    struct run {
        std::vector<int> keys;
        int result;
    };
    // The item is the row less 2, so a click on row 4 gives 2. Width 8 from column 35 covers
    // columns 35 to 42: both edges count as the item's row, 34 and 43 do not.
    const run runs[] = {
        {{wheeldown, wheeldown, enter}, 2},
        {{wheeldown, wheelup, wheelup, enter}, 0},
        {{mousereport(mouseclick, 37, 4)}, 2},
        {{mousereport(mouseclick, 35, 5)}, 3}, // the box's left side counts as its row
        {{mousereport(mouseclick, 42, 2)}, 0},
        {{mousereport(mouseclick, 37, 6)}, -1}, // the bottom line is beside the items
        {{mousereport(mouseclick, 34, 3)}, -1},
        {{mousereport(mouseclick, 43, 3)}, -1},
        {{mousereport(mouseclick, 37, 1)}, -1}, // the status line
    };
    for (const run &r : runs) {
        auto before = snapshot();
        keys(r.keys);
        EXPECT_EQ(menu(4, items, 35, 8), r.result) << r.keys.size();
        // A click ends the menu by itself; no Enter follows it in the scripts.
        EXPECT_EQ(scriptpending(), 0);
        EXPECT_EQ(changed(before), "");
    }
}

TEST_F(Screens, MenuBoxLayout)
{
    const char *const items[] = {"Psalmen", "Handelingen", "Een heel lang woord"};
    // One Down and no Enter: the menu runs out of keys while its box is open, with the bar on the
    // second item.
    keys({ext(down)});
    EXPECT_THROW(menu(3, items, 47, 15), keysexhausted);
    // Of the 15 columns two go to the frame and two to the margins, which leaves 11 for the label;
    // the third one is therefore cut to "Een heel la".
    EXPECT_EQ(rowtext(2, 47, 61), "│ Psalmen     │");
    EXPECT_EQ(rowtext(3, 47, 61), "│ Handelingen │");
    EXPECT_EQ(rowtext(4, 47, 61), "│ Een heel la │");
    EXPECT_EQ(rowtext(5, 47, 61), "└─────────────┘");
    EXPECT_EQ(cellat(47, 2).attr, 0x07);
    EXPECT_EQ(cellat(48, 2).attr, 0x0F); // the margin
    EXPECT_EQ(cellat(49, 3).attr, 0x70); // the highlight, 11 columns
    EXPECT_EQ(cellat(59, 3).attr, 0x70);
    EXPECT_EQ(cellat(60, 3).attr, 0x0F);
    // The first item had the highlight when the menu opened, so moving the bar must also repaint
    // the row it leaves.
    EXPECT_EQ(cellat(49, 2).attr, 0x0F);
}

TEST_F(Screens, ContinuationListOpensOnItsSecondItem)
{
    // menu() is given no starting index, yet a bare Enter yields 1 here and 0 for an ordinary
    // list. Item 0 is the way back to the first list and is reached by moving up.
    keys({enter});
    EXPECT_EQ(menu(secondlist[1].count, secondlist[1].labels, 35, 8), 1);
    keys({ext(up), enter});
    EXPECT_EQ(menu(secondlist[1].count, secondlist[1].labels, 35, 8), 0);
    keys({ext(pgup), enter});
    EXPECT_EQ(menu(secondlist[1].count, secondlist[1].labels, 35, 8), 0);
}

TEST_F(Screens, BoxesThatDoNotFitAreRefused)
{
    auto before = snapshot();
    // 80 times 7 is 560 cells, more than the 500 of savecells. The next two are small enough but
    // leave the screen: 70 + 15 - 1 is column 84, and 24 + 5 - 1 is row 28.
    EXPECT_FALSE(openbox(1, 1, 80, 7, 1)); // 560 cells
    EXPECT_FALSE(openbox(70, 2, 15, 6, 1));
    EXPECT_FALSE(openbox(1, 24, 8, 5, 1));
    EXPECT_EQ(changed(before), "");
    const char *const items[] = {"x"};
    // The refusal of the box comes out as -1, the same as Esc, and before a key is read: none is
    // scripted here.
    EXPECT_EQ(menu(1, items, 79, 8), -1);
    EXPECT_EQ(changed(before), "");
    // One box at a time: a second would save the first one's cells over the screen's.
    ASSERT_TRUE(openbox(47, 2, 15, 6, 1));
    // With the full window back and a box of 8 by 14, or 112 cells, that lies wholly on the
    // screen, the box still open is the only ground left for refusing.
    window(1, 1, 80, 25);
    EXPECT_FALSE(openbox(35, 2, 8, 14, 1));
    // Closing the first box must still bring back its own cells, which shows that the refused call
    // left the save-under buffer alone.
    closebox(47, 2, 15, 6);
    EXPECT_EQ(changed(before), "");
}

// The pane's first heading after a chapter jump stands on row 3.
std::string
jumped()
{
    return rowtext(3, 1, 20);
}

TEST_F(Screens, ChapterMenusMapEveryLabel)
{
    struct jump {
        int book;
        std::vector<int> keys;
        std::string heading;
    };
    std::vector<jump> jumps;
    // These books have all their chapters in one list, so i Downs and Enter choose chapter i + 1.
    for (int b : {0, 2, 4}) {
        for (int i = 0; i < firstlist[b].count; i++) {
            std::vector<int> k(static_cast<size_t>(i), ext(down));
            k.push_back(enter);
            // The headings in book 0 carry the singular, unlike the name of the book.
            std::string word = b == 0 ? "Psalm" : bookname[b];
            jumps.push_back({b, k, "  " + word + " " + std::to_string(i + 1)});
        }
    }
    for (int b : {1, 3}) {
        // The last entry of the first list opens the second list and is no chapter, so the list
        // itself reaches chapters 1 to more.
        int more = firstlist[b].count - 1;
        for (int i = 0; i < more; i++) {
            std::vector<int> k(static_cast<size_t>(i), ext(down));
            k.push_back(enter);
            jumps.push_back({b, k, "  " + std::string(bookname[b]) + " " + std::to_string(i + 1)});
        }
        // Entry 0 of the second list leads back, so its chapters start at j = 1 and entry j is
        // chapter j + more. If the first list had 13 entries, more would be 12 and j = 1 would be
        // chapter 13.
        for (int j = 1; j < secondlist[b].count; j++) {
            std::vector<int> k = {ext(pgdn), enter};
            // The second list opens on entry 1, so entry j takes j - 1 Downs.
            for (int d = 1; d < j; d++)
                k.push_back(ext(down));
            k.push_back(enter);
            jumps.push_back({b, k, "  " + std::string(bookname[b]) + " " +
                                       std::to_string(j + more)});
        }
    }
    for (const jump &j : jumps) {
        book = static_cast<std::int16_t>(j.book);
        // Loading anew for each jump keeps one case from passing on the pane the case before it
        // left.
        loadbook();
        fillpane(0);
        keys(j.keys);
        choosechapter();
        EXPECT_EQ(scriptpending(), 0);
        // The blank after the number is compared too, else "Psalm 1" would also accept "Psalm 10".
        EXPECT_EQ(jumped().substr(0, j.heading.size() + 1), j.heading + " ")
            << bookname[j.book] << " " << j.heading;
        // A chapter's entry lies one byte before its heading, as headingnumber() reads it, so the
        // pane opens with an empty row and the heading comes below.
        EXPECT_EQ(rowtext(2, 1, 10), "          ");
        EXPECT_FALSE(boxisopen());
    }
}

TEST_F(Screens, TheSecondListLeadsBackOrEnds)
{
    book = 1;
    loadbook();
    fillpane(0);
    auto before = snapshot();
    keys({ext(pgdn), enter, ext(up), enter, esc}); // meer, "...", Esc in the first list
    choosechapter();
    EXPECT_EQ(changed(before), "");
    keys({ext(pgdn), enter, esc}); // Esc in the second list ends the choice
    choosechapter();
    EXPECT_EQ(changed(before), "");
    EXPECT_EQ(scriptpending(), 0);
    keys({ext(pgdn), enter, ext(up), enter, enter}); // back to the first list, opened on "1"
    choosechapter();
    EXPECT_EQ(jumped().substr(0, 10), "  Lukas 1 ");
}

TEST_F(Screens, ChapterBeyondTheFileIsIgnored)
{
    // The menu's labels come from a fixed table, not from the file, so with five chapters on disk
    // the last label points past the end. The choice must then leave pane and position as they
    // were.
    writebook("ROMEINEN", makebook("Romeinen", 5));
    book = 4;
    loadbook();
    fillpane(0);
    auto before = snapshot();
    keys({ext(pgdn), enter});
    choosechapter();
    EXPECT_EQ(changed(before), "");
}

TEST_F(Screens, BookMenu)
{
    // Two lines down from the start, so that a needless reload, which would show the book from its
    // top, changes the snapshot.
    linedown();
    linedown();
    auto before = snapshot();
    keys({ext(down), enter}); // the book that is loaded: nothing happens
    choosebook();
    EXPECT_EQ(changed(before), "");
    keys({ext(down), ext(down), ext(down), ext(down), enter});
    choosebook();
    EXPECT_EQ(book, 4);
    EXPECT_EQ(linepos[0], 0);
    EXPECT_EQ(rowtext(5, 1, 12), "  Romeinen 1");
    keys({esc});
    choosebook();
    EXPECT_EQ(book, 4);
    std::remove("HANDELIN.GEN");
    keys({ext(down), ext(down), ext(down), enter});
    // The end of the program reaches the test as a programexit that carries status and text, so
    // returning normally is the failure.
    try {
        choosebook();
        FAIL() << "the reader went on without its book file";
    } catch (const programexit &e) {
        EXPECT_EQ(e.status, 1);
        EXPECT_EQ(e.text, "\nFout: Bijbelboek HANDELIN.GEN niet aanwezig in huidige directory\n");
        // The new book number is already set when opening its file fails.
        EXPECT_EQ(book, 3);
    }
}

TEST(GuideTable, EntriesFitTheirBoxes)
{
    ASSERT_EQ(nguide, 15);
    const char *const headings[] = {
        "  GIDS door het NIEUWE TESTAMENT\n\r", " (1)   Romeinen 3:23,24\n\r",
        " (2)   Romeinen 6:23\n\r",             " (3)   Handelingen 16:30,31\n\r",
        " (4)   Johannes 3:16\n\r",             " (5)   2 Korinthe 5:20\n\r",
        " (6)   Johannes 10:27,28\n\r",         " (7)   Romeinen 5:1\n\r",
        " (8)   Efeze 2:8\n\r",                 " (9)   Galaten 2:20\n\r",
        " (10)  1 Timothe\x81s 2:3,4\n\r",      " (11)  1 Johannes 1:9\n\r",
        " (12)  Openbaring 3:20\n\r",           " (13)  1 Johannes 5:11,12\n\r",
        " (14)  Openbaring 22:17\n\r",
    };
    // Rows per entry with the heading counted, so the body has one fewer: entry 0 has 5, a heading
    // and four rows of text.
    const int lines[] = {5, 6, 5, 7, 6, 5, 7, 4, 4, 8, 4, 5, 6, 8, 8};
    for (int i = 0; i < nguide; i++) {
        EXPECT_STREQ(guide[i].heading, headings[i]);
        EXPECT_EQ(guide[i].lines, lines[i]) << i;
        std::string body = guide[i].body;
        // A break at the very end would start one more, empty row that the count in lines does not
        // include.
        EXPECT_NE(body.substr(body.size() - 2), "\n\r") << i;
        int rows = 1;
        size_t start = 0;
        for (size_t at; (at = body.find("\n\r", start)) != std::string::npos; start = at + 2) {
            // The text starts in column 22 of the guide's box, so 37 characters reach column 58.
            EXPECT_LE(at - start, 37u) << "entry " << i << " row " << rows;
            rows++;
        }
        // The last row has no break after it, so the loop never measures it.
        EXPECT_LE(body.size() - start, 37u) << "entry " << i;
        EXPECT_EQ(rows, lines[i] - 1) << "entry " << i;
    }
    EXPECT_EQ(std::string(guide[10].body).substr(0, 4), "... ");
    EXPECT_STREQ(guide[0].body, "Korte gids van 14 teksten uit het\n\rNieuwe Testament, die een "
                                "indruk\n\rgeven van de hoofdgedachte van\n\rdit boek.");
}

// The verses of a reference such as "Johannes 10:27,28" or "Romeinen 6:23" from the book
// sources, brackets dropped, joined by blanks; "" when the book is none of the five.
std::string
versesof(const std::string &ref)
{
    static const std::map<std::string, std::string> folder = {{"Psalm", "psalmen"},
        {"Lukas", "lukas"}, {"Johannes", "johannes"}, {"Handelingen", "handelingen"},
        {"Romeinen", "romeinen"}};
    // The last blank is the divider, because a name may hold one itself: "2 Korinthe 5:20" splits
    // into "2 Korinthe" and "5:20". In the same way "1 Johannes" is not taken for "Johannes".
    size_t blank = ref.rfind(' ');
    auto found = folder.find(ref.substr(0, blank));
    if (found == folder.end())
        return "";
    int chapter = 0, first = 0, last = 0;
    // "10:27,28" fills three numbers; "6:23" fills two, and then the last verse is the first one,
    // 23.
    int n = std::sscanf(ref.c_str() + blank + 1, "%d:%d,%d", &chapter, &first, &last);
    if (n < 3)
        last = first;
    char name[8];
    std::snprintf(name, sizeof name, "%03d", chapter);
    std::ifstream in(std::string(BOOKSOURCES_DIR) + "/" + found->second + "/" + name + ".txt");
    std::string run;
    for (std::string line; std::getline(in, line);) {
        int verse = std::atoi(line.c_str());
        // A line that does not start with a number reads as 0 and so falls outside the range.
        if (verse < first || verse > last)
            continue;
        for (char c : line.substr(line.find(' ') + 1))
            if (c != '[' && c != ']')
                run += c;
        run += ' ';
    }
    // A known book without the asked verses gives "?", which fails the comparison; "" would make
    // the caller pass over the entry in silence.
    return run.empty() ? "?" : run.substr(0, run.size() - 1);
}

// The guide quotes the verses of the five books as the books have them; only the closing mark
// may differ, since a quotation ends where the verse may go on.
TEST(GuideTable, TextsFromTheFiveBooksFollowTheBooks)
{
    auto uptoclose = [](std::string s) {
        if (!s.empty() && std::strchr(".;,:", s.back()))
            s.pop_back();
        return s;
    };
    int compared = 0;
    // Entry 0 is the introduction and has no reference.
    for (int i = 1; i < nguide; i++) {
        std::string heading = guide[i].heading;
        // Seven characters stand before the reference whether the number has one digit or two,
        // since " (1)   " and " (10)  " are equally long; 9 is those seven plus the two bytes of
        // the break.
        std::string ref = heading.substr(7, heading.size() - 9); // after " (n)   ", before "\n\r"
        std::string verses = versesof(ref);
        if (verses.empty())
            continue;
        std::string body = guide[i].body;
        for (size_t at; (at = body.find("\n\r")) != std::string::npos;)
            body.replace(at, 2, " ");
        EXPECT_EQ(uptoclose(body), uptoclose(verses)) << ref;
        compared++;
    }
    // Without this count a reference that no longer parsed would just be skipped and the test
    // would still pass.
    EXPECT_EQ(compared, 6); // Romeinen 3, 6 and 5, Handelingen 16, Johannes 3 and 10
}

TEST_F(Screens, GuideStepsAndRestoresTheScreen)
{
    auto before = snapshot();
    keys({ext(up)}); // nothing above entry 0
    EXPECT_THROW(showguide(), keysexhausted);
    EXPECT_EQ(rowtext(8, 20, 60), "  ↑(=vorige)   ↓(=volgende)   Verlaten   ");
    EXPECT_EQ(cellat(22, 8).attr, 0x7C);
    EXPECT_EQ(cellat(58, 8).attr, 0x70);
    EXPECT_EQ(rowtext(9, 22, 53), "  GIDS door het NIEUWE TESTAMENT");
    EXPECT_EQ(cellat(24, 9).attr, 0x4F);  // entry 0: white heading
    EXPECT_EQ(cellat(22, 10).attr, 0x47); // and light grey body
    // The frame fits the entry: the top bar is row 8, five lines fill rows 9 to 13, and the bottom
    // lands on row 14. The last entry has eight lines, hence row 17 further on.
    EXPECT_EQ(rowtext(14, 20, 22), "╘══");
    EXPECT_EQ(cellat(20, 9).attr, 0x74);
    EXPECT_EQ(cellat(21, 9).attr, 0x4F); // the margin
    // The exception left the guide's box open, so the reader is started afresh before the next
    // visit.
    fresh();
    before = snapshot();
    std::vector<int> ks;
    // Sixteen Downs for fourteen steps: the guide stays on its last entry and does not wrap.
    for (int i = 0; i < 16; i++)
        ks.push_back(ext(down));
    keys(ks);
    EXPECT_THROW(showguide(), keysexhausted);
    EXPECT_EQ(rowtext(9, 22, 45), " (14)  Openbaring 22:17 ");
    // From entry 1 on the colours are the other way round: the text is white and the heading light
    // grey.
    EXPECT_EQ(cellat(24, 10).attr, 0x4F); // white body
    EXPECT_EQ(cellat(24, 9).attr, 0x47);
    EXPECT_EQ(rowtext(17, 20, 22), "╘══");
    fresh();
    before = snapshot();
    // 47 is the scan code of the V key: only the plain letter leaves.
    keys({ext(down), ext(down), ext(down), ext(up), ext(esc), ext(47), 'x', enter, 'V'});
    // The steps pass entries of 5, 6, 5 and 7 lines and leave from a shorter one, so the tallest
    // box's cells must be restored as well.
    showguide();
    EXPECT_EQ(changed(before), "");
    EXPECT_EQ(scriptpending(), 0);
    for (int leave : {int('v'), esc}) {
        keys({ext(down), leave});
        showguide();
        EXPECT_EQ(changed(before), "");
    }
    keys({});
    EXPECT_THROW(showguide(), keysexhausted); // each visit opens on entry 0 again
    EXPECT_EQ(rowtext(9, 22, 53), "  GIDS door het NIEUWE TESTAMENT");
}

TEST(InfoTable, PagesKeepTheirLayout)
{
    for (int p = 0; p < ninfopages; p++) {
        std::string text = infopage[p];
        std::vector<std::string> rows;
        // Row numbers as the screen shows them: writing starts at row 2.
        int row = 2;
        std::string cur;
        std::vector<std::pair<int, std::string>> shown;
        for (char c : text) {
            if (c == '\n') {
                shown.push_back({row, cur});
                cur.clear();
                row++;
            } else if (c != '\r') {
                cur += c;
            }
        }
        shown.push_back({row, cur});
        // From row 2 to row 24 takes exactly 22 line feeds, with none after the footer.
        EXPECT_EQ(row, 24) << "page " << p + 1; // the footer stands on row 24
        EXPECT_EQ(cur, std::string(25, ' ') + "pagina " + std::to_string(p + 1) + " van 3");
        for (auto &[r, s] : shown)
            EXPECT_LE(s.size(), 78u) << "page " << p + 1 << " row " << r;
        EXPECT_EQ(text.substr(0, p < 2 ? 3 : 2), p < 2 ? "\n\n\r" : "\n\r");
        EXPECT_EQ(text.find("ÿ"), std::string::npos);
    }
    std::string p3 = infopage[2];
    for (const char *word : {"krank = ziek", "naarstig = ijverig", "gekrookt = geknakt"}) {
        size_t at = p3.find(word);
        ASSERT_NE(at, std::string::npos) << word;
        // Rows are parted by a line feed and then a carriage return, so a row starts just after
        // the carriage return.
        size_t linestart = p3.rfind('\r', at) + 1;
        EXPECT_EQ(at - linestart, 24u) << word; // column 25
    }
    EXPECT_NE(p3.find(" Uitgave: "), std::string::npos);
    EXPECT_NE(p3.find("\n\r          p/a "), std::string::npos);
    EXPECT_NE(p3.find("\n\r          tel.: "), std::string::npos);
    EXPECT_NE(p3.find("; b.g.g. "), std::string::npos);
}

TEST_F(Screens, InfoPagesTurnAndGiveThePaneBack)
{
    // Away from the top of the book, so that giving back the pane is not mistaken for drawing it
    // from position 0.
    for (int i = 0; i < 30; i++)
        linedown();
    std::int32_t top = linepos[0];
    auto before = snapshot();
    keys({ext(pgup)});
    EXPECT_THROW(showinfo(), keysexhausted);
    EXPECT_EQ(rowtext(1, 1, 25), "   PgUp   PgDn   Verlaten");
    EXPECT_EQ(cellat(4, 1).attr, 0x7C);
    EXPECT_EQ(rowtext(24, 26, 39), "pagina 1 van 3");
    EXPECT_EQ(cellat(26, 24).attr, 0x1E);
    EXPECT_EQ(rowtext(25, 1, 80), std::string(80, ' '));
    fresh();
    for (int i = 0; i < 30; i++)
        linedown();
    before = snapshot();
    // The third PgDn finds no fourth page and PgUp goes back to page 2; the next four keys do
    // nothing, and the plain Esc leaves.
    keys({ext(pgdn), ext(pgdn), ext(pgdn), ext(pgup), ext(up), ext(esc), 'q', enter, esc});
    showinfo();
    EXPECT_EQ(changed(before), "");
    EXPECT_EQ(linepos[0], top);
    for (int leave : {int('V'), int('v')}) {
        keys({ext(pgdn), leave});
        showinfo();
        EXPECT_EQ(changed(before), "");
    }
}

// The wheel turns the pages as PgUp and PgDn do, wherever it is turned; a click does nothing.
TEST_F(Screens, TheWheelTurnsTheInfoPages)
{
    const int wheeldown = mousereport(mousewheeldown, 40, 10),
              wheelup = mousereport(mousewheelup, 1, 25), click = mousereport(mouseclick, 40, 24);
    struct wheelcase {
        std::vector<int> keys;
        const char *footer;
    };
    const wheelcase cases[] = {
        {{wheeldown}, "pagina 2 van 3"},
        {{wheeldown, wheeldown, wheeldown}, "pagina 3 van 3"},
        {{wheeldown, wheeldown, wheelup}, "pagina 2 van 3"},
        {{wheelup}, "pagina 1 van 3"},
        {{wheeldown, click}, "pagina 2 van 3"},
    };
    for (const wheelcase &c : cases) {
        // The case before ended by exception with an info page still up, so each case begins anew
        // on page 1.
        fresh();
        keys(c.keys);
        EXPECT_THROW(showinfo(), keysexhausted);
        EXPECT_EQ(rowtext(24, 26, 39), c.footer);
        EXPECT_EQ(rowtext(1, 1, 25), "   PgUp   PgDn   Verlaten");
    }
    // Turned by the wheel, the page is the same as turned by PgDn, cell for cell.
    fresh();
    keys({ext(pgdn)});
    EXPECT_THROW(showinfo(), keysexhausted);
    auto bypgdn = snapshot();
    fresh();
    keys({wheeldown});
    EXPECT_THROW(showinfo(), keysexhausted);
    EXPECT_EQ(changed(bypgdn), "");
}

TEST_F(Screens, InfoPageTwoAndThreeOnScreen)
{
    keys({ext(pgdn)});
    EXPECT_THROW(showinfo(), keysexhausted);
    EXPECT_EQ(rowtext(17, 4, 5), "┌─");
    std::string line;
    // Built by appending strings, as the line character is more than one byte in UTF-8 and cannot
    // be given as a single char to repeat.
    for (int i = 0; i < 60; i++)
        line += "─";
    EXPECT_EQ(rowtext(17, 5, 64), line);
    EXPECT_EQ(rowtext(17, 64, 65), "─┐");
    EXPECT_EQ(rowtext(18, 4, 6) + rowtext(18, 65, 65), "│ D│");
    EXPECT_EQ(rowtext(19, 4, 4) + rowtext(19, 26, 31) + rowtext(19, 65, 65), "│ hart.│");
    EXPECT_EQ(rowtext(20, 4, 5) + rowtext(20, 64, 65), "└──┘");
    EXPECT_EQ(rowtext(24, 26, 39), "pagina 2 van 3");
    fresh();
    keys({ext(pgdn), ext(pgdn), ext(pgdn)});
    EXPECT_THROW(showinfo(), keysexhausted);
    EXPECT_EQ(rowtext(5, 25, 36), "krank = ziek");
    EXPECT_EQ(rowtext(18, 1, 10), " Uitgave: ");
    EXPECT_EQ(rowtext(19, 11, 14), "p/a ");
    EXPECT_EQ(rowtext(24, 26, 39), "pagina 3 van 3");
}

} // namespace
