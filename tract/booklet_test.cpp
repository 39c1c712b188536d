// The booklet's layout rules, checked over all pages; every fault names the page and the row.
#include "console.h"
#include "content/booklet.h"
#include "scripted.h"
#include "tract.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Holds the booklet's pages to their layout, contents, quotations and spelling, working on the
// page texts except for one test that draws them on the scripted screen. parse walks a page's
// markup into rows of cells and checkpage judges those; the text checks start from pageplain,
// which drops the markup. Quotations go from bookquotations and versewords to quotefits, where
// both sides are reduced to the same plain words. Several checks are also fed samples with known
// answers, so that one that no longer finds anything fails too. Page numbers in these sets count
// from 1, pagetab from 0.
const std::set<int> twocolumn = {28, 29, 30, 31, 32, 59};
// Pages that begin with two or more line ends; the others must have exactly one before their text.
const std::set<int> lowstart = {1, 2, 11, 17, 18, 38, 49, 50, 59, 60, 61, 89};
// Pages whose text must reach row 18 exactly, where other one-column pages end in rows 6 to 17.
const std::set<int> roweighteen = {39, 47, 82, 95};
const std::set<int> ownopening = {1, 55, 57, 87, 94};

// One row of a page as it is drawn: its cells' grey flags, and its bytes.
struct pagerow {
    int column = 0;           // 0 the first (or only) column, 1 the second
    int row = 0;              // 1..18 within the column
    std::string bytes;        // the row's bytes, markup included
    // One entry per visible cell, so its size is the row's width; bytes cannot give that, as it
    // holds the markup codes.
    std::vector<bool> grey;   // per cell: light-grey background
};

struct parsed {
    std::vector<pagerow> rows;
    std::vector<std::string> faults;
    int codesK = 0;
    bool endsgreen = true;
};

// Walks a page text as the renderer does, collecting rows and their cells.
parsed
parse(int page, const char *text)
{
    parsed p;
    auto fault = [&](const pagerow &r, const std::string &what) {
        p.faults.push_back("page " + std::to_string(page) + " row " + std::to_string(r.row) +
                           (r.column ? " (right column)" : "") + ": " + what);
    };
    pagerow cur;
    cur.row = 1;
    // The colours carry over a line end, so a panel left open goes on colouring the cells of the
    // next row.
    int fg = 2, bg = 0;
    auto cells = [&](int n) {
        for (int i = 0; i < n; i++)
            cur.grey.push_back(bg == 7);
    };
    for (const unsigned char *b = reinterpret_cast<const unsigned char *>(text); *b; b++) {
        if (*b == '$') {
            // At worst this reads the closing zero byte, which is the case of a "$" with nothing
            // after it.
            unsigned char code = b[1];
            if (!code) {
                fault(cur, "a \"$\" as the last byte");
                break;
            }
            cur.bytes += static_cast<char>(*b);
            cur.bytes += static_cast<char>(code);
            // b now stands on the code, so the loop's own step moves past it. "$0" to "$5" stand
            // for 10 to 15 cells and "$6" to "$9" for 6 to 9: "$2$2$1" makes 12 + 12 + 11 = 35
            // cells in the current background.
            b++;
            if (code >= '0' && code <= '9')
                cells(code < '6' ? 10 + code - '0' : code - '0');
            else if (code == 'H')
                fg = 14;
            else if (code == 'h')
                fg = 2;
            else if (code == 'I')
                fg = 0, bg = 7;
            else if (code == 'i')
                fg = 2, bg = 0;
            else if (code == 'K') {
                p.codesK++;
                // b already stands on the "K", so b[1] is the byte after the code.
                if (b[1] != '\n')
                    fault(cur, "\"$K\" does not end the row");
                p.rows.push_back(cur);
                cur = {};
                cur.column = 1; // row 1 of the right column; its first line end makes row 2
                cur.row = 1;
            } else
                fault(cur, std::string("unknown code $") + static_cast<char>(code));
            continue;
        }
        if (*b == '\n') {
            p.rows.push_back(cur);
            pagerow next;
            next.column = cur.column;
            next.row = cur.row + 1;
            cur = next;
            continue;
        }
        if (*b < 0x20 || *b == 0x7F)
            fault(cur, "control byte " + std::to_string(*b));
        cur.bytes += static_cast<char>(*b);
        cells(1);
    }
    // The last row has no line end to push it. After a final line end this adds a row without
    // cells, which checkpage passes over.
    p.rows.push_back(cur);
    p.endsgreen = fg == 2 && bg == 0;
    return p;
}

bool
allowedbyte(unsigned char c)
{
    static const std::string extra = "\x82\x89\x8A\x8B\xA2\x95\x85\x83\x88\x96\x81\x94\x98"
                                     "\xB0\xB2\xDF\xDC\xF7\xCD\xBA\xC9\xBB\xC8\xBC\xC4\xB3\xDA"
                                     "\xBF\xC0\xD9";
    return c == '\n' || (c >= 0x20 && c < 0x7F) || extra.find(static_cast<char>(c)) !=
                                                       std::string::npos;
}

// Goes on after a fault, so one page can give several: those of parse come first and the later
// checks add to the same list through f. An empty list means that the page keeps the rules.
std::vector<std::string>
checkpage(int page, const std::string &text)
{
    parsed p = parse(page, text.c_str());
    std::vector<std::string> &f = p.faults;
    auto fault = [&](const std::string &what) {
        f.push_back("page " + std::to_string(page) + ": " + what);
    };
    if (text.size() < 138 || text.size() > 856)
        fault("size " + std::to_string(text.size()) + " bytes, outside 138..856");
    for (unsigned char c : text)
        if (!allowedbyte(c)) {
            fault("character byte " + std::to_string(c) + " is not one the booklet uses");
            break;
        }
    if (text.find("ij") != std::string::npos)
        fault("\"ij\" written as two letters: the booklet writes it as one byte");
    bool low = text.compare(0, 2, "\n\n") == 0;
    if (text.empty() || text[0] != '\n')
        fault("does not begin with a line end");
    else if (low != (lowstart.count(page) > 0))
        fault(low ? "begins lower than row 2" : "should begin with two or more line ends");
    bool two = twocolumn.count(page) > 0;
    if (two != (p.codesK == 1))
        fault(two ? "a two-column page needs exactly one \"$K\"" : "\"$K\" on a one-column page");
    if (!p.endsgreen)
        fault("ends in another colour than green on black");
    // Rows of the right column do not count, and a row without cells does not move it, so line
    // ends after the last text are free.
    int lastused = 0;
    for (const pagerow &r : p.rows) {
        auto rowfault = [&](const std::string &what) {
            f.push_back("page " + std::to_string(page) + " row " + std::to_string(r.row) +
                        (r.column ? " (right column)" : "") + ": " + what);
        };
        int width = static_cast<int>(r.grey.size());
        // A row without cells, empty or with colour codes alone, has no start to judge and may
        // stand beyond row 18.
        if (width == 0)
            continue;
        if (r.column == 0)
            lastused = std::max(lastused, r.row);
        int limit = two ? 29 : page == 101 ? 64 : 63;
        if (width > limit)
            rowfault(std::to_string(width) + " cells, more than " + std::to_string(limit));
        if (r.row > 18 || (two && r.row < 2))
            rowfault("outside the page's rows");
        if (r.bytes.compare(0, 2, "  ") != 0 && r.bytes[0] != '$')
            rowfault("begins with neither two blanks nor a markup code");
    }
    // For a page in roweighteen the last part is the strict one: on page 39 a last row of 17 lies
    // within 6 to 18 and still fails.
    if (!two && (lastused < 6 || lastused > (roweighteen.count(page) ? 18 : 17) ||
                 (roweighteen.count(page) && lastused != 18)))
        fault("last row " + std::to_string(lastused));
    if (page == 101) {
        bool full = false;
        for (const pagerow &r : p.rows)
            full = full || (r.grey.size() == 64 && r.row != 18);
        if (!full)
            fault("page 101 has no row of 64 cells");
    }
    // Inverse panels: rows with grey cells that touch start and end their grey in one column.
    for (size_t i = 1; i < p.rows.size(); i++) {
        // Neighbours in the list need not be neighbours on the page: the last row of the left
        // column comes right before row 1 of the right one, hence the comparison of columns below.
        const pagerow &a = p.rows[i - 1], &b = p.rows[i];
        // Gives the first grey cell and one past the last, counted from 0: grey in cells 4 to 9
        // gives (4, 10). Without grey it would give the row's size and 0, which is why ga and gb
        // are asked first. Gaps inside the panel do not show.
        auto span = [](const pagerow &r) {
            auto first = std::find(r.grey.begin(), r.grey.end(), true);
            auto last = std::find(r.grey.rbegin(), r.grey.rend(), true);
            return std::pair<long, long>(first - r.grey.begin(), r.grey.rend() - last);
        };
        bool ga = std::count(a.grey.begin(), a.grey.end(), true) > 0;
        bool gb = std::count(b.grey.begin(), b.grey.end(), true) > 0;
        if (ga && gb && a.column == b.column && span(a) != span(b))
            f.push_back("page " + std::to_string(page) + " row " + std::to_string(b.row) +
                        ": an inverse panel row that does not line up with the row above");
    }
    return f;
}

TEST(Booklet, EveryPageKeepsTheLayoutRules)
{
    ASSERT_EQ(npages, 107);
    std::vector<std::string> faults;
    for (int page = 1; page <= npages; page++)
        for (const std::string &f : checkpage(page, pagetab[page - 1]))
            faults.push_back(f);
    std::string all;
    for (const std::string &f : faults)
        all += f + "\n";
    EXPECT_TRUE(faults.empty()) << all;
}

TEST(Booklet, TheCheckerFindsBrokenPages)
{
    // Sound as page 3: a heading in row 2 and six rows of 52 cells down to row 8, 329 bytes
    // together. It leaves the text at the start of row 9, so ten more line ends put "laag" in row
    // 19.
    std::string body = "\n  $HKop$h\n";
    for (int r = 3; r <= 8; r++)
        body += "  " + std::string(50, 'x') + "\n";
    struct broken {
        int page;
        std::string text;
        std::string fault;
    };
    const broken cases[] = {
        {3, "  geen regeleinde" + body, "does not begin with a line end"},
        {3, "\n" + body, "begins lower than row 2"},
        {2, body, "two or more line ends"},
        {3, body + "  " + std::string(62, 'y') + "\n", "64 cells, more than 63"},
        {3, body + "  bÿ en bij\n", "\"ij\" written as two letters"},
        {3, body + "zonder blanks\n", "neither two blanks"},
        {3, body + "  $Ieen$i\n  $Itwee $i\n", "does not line up"},
        {3, body + "  $Hgeel\n", "ends in another colour"},
        {3, body + "  $K\n", "\"$K\" on a one-column page"},
        {3, body + "  tot slot$", "a \"$\" as the last byte"},
        {3, "\n  kort\n", "outside 138..856"},
        {3, body + std::string(10, '\n') + "  laag\n", "last row 19"},
    };
    for (const broken &b : cases) {
        std::string all;
        for (const std::string &f : checkpage(b.page, b.text))
            all += f + "\n";
        EXPECT_NE(all.find(b.fault), std::string::npos) << b.fault << " not in:\n" << all;
    }
    // The control: the same body unspoiled gives no fault, so the faults above come from what the
    // cases change.
    EXPECT_EQ(checkpage(3, body), std::vector<std::string>{});
}

TEST(Booklet, ChapterPagesOpenWithTheirHeading)
{
    for (const auto &row : toc)
        for (const tocentry &e : row) {
            if (ownopening.count(e.page))
                continue;
            std::string text = pagetab[e.page - 1];
            std::string opening = e.page == 17 || e.page == 59 ? "\n\n  $H" : "\n  $H";
            EXPECT_EQ(text.compare(0, opening.size(), opening), 0)
                << "page " << e.page << " (" << e.title << ")";
            // The search starts past the opening, which holds a line end of its own. The two bytes
            // before the line end found must switch yellow off, so nothing else follows the
            // heading in its row.
            size_t end = text.find('\n', opening.size());
            EXPECT_EQ(text.substr(end - 2, 2), "$h") << "page " << e.page;
        }
}

TEST(Booklet, TitlePageAndLastPage)
{
    // The panel starts after 14 black cells and is 35 cells wide in each row: "$2$2$1" is 12 + 12
    // + 11, and the row with the name is 20 + 11 + 4. One changed digit would fray its right edge.
    EXPECT_STREQ(pagetab[0], "\n\n\n\n"
                             "$4$I$2$2$1$i\n$4$I$2$2$1$i\n"
                             "$4$I$0$5\xF7\xF7 $i\xB2\xB2$I     $i\n"
                             "$4$I$2$2$1$i\n$4$I$2$2$1$i\n"
                             "$4$I$0$0$H Velmaris  $I    $i\n"
                             "$4$I$0$0$H \xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD  $I    $i\n"
                             "$4$I$2$2$1$i\n$4$I$2$2$1$i\n");
    std::string last = pagetab[106];
    ASSERT_GE(last.size(), 2u);
    EXPECT_EQ(last.substr(last.size() - 2), "$h");
    // The last switch to yellow begins the closing text; three line ends after it and "$h" as the
    // last code mean that it covers four rows.
    size_t yellow = last.rfind("$H");
    ASSERT_NE(yellow, std::string::npos);
    EXPECT_EQ(std::count(last.begin() + static_cast<long>(yellow), last.end(), '\n'), 3);
}

TEST(Booklet, ContentsNumbersRiseAndTitlesFit)
{
    int previous = 0;
    // Column first: the contents are numbered down the left column and on from the top of the
    // right one. As the numbers rise strictly, no page comes twice.
    for (int c = 0; c < 2; c++)
        for (int r = 0; r < tocrows; r++) {
            const tocentry &e = toc[r][c];
            EXPECT_GT(e.page, previous) << e.title;
            EXPECT_LE(e.page, npages);
            EXPECT_LE(std::string(e.title).size(), c == 0 ? 26u : 27u) << e.title;
            previous = e.page;
        }
    EXPECT_EQ(toc[0][0].page, 1);
    EXPECT_EQ(toc[tocrows - 1][1].page, 104);
}

TEST(Booklet, EveryPageStaysInsideThePageArea)
{
    scriptstart();
    // The frame alone is the yardstick: it is drawn and copied before a page is shown, and the
    // cells outside the page area must still match that copy after each page.
    drawframe();
    std::vector<cell> before;
    for (int r = 1; r <= 25; r++)
        for (int c = 1; c <= 80; c++)
            before.push_back(cellat(c, r));
    for (int page = 1; page <= npages; page++) {
        showpage(page - 1);
        for (int r = 1; r <= 25; r++)
            for (int c = 1; c <= 80; c++) {
                // The area is 64 columns by 18 rows, so row n of a page is screen row n + 3; the
                // field in row 22 is the second place that a page may change.
                bool area = c >= 9 && c <= 72 && r >= 4 && r <= 21;
                bool number = r == 22 && c >= 60 && c <= 66;
                const cell &b = before[static_cast<size_t>((r - 1) * 80 + c - 1)];
                if (!area && !number) {
                    ASSERT_TRUE(cellat(c, r).ch == b.ch && cellat(c, r).attr == b.attr)
                        << "page " << page << " changed cell " << c << "," << r;
                }
            }
        EXPECT_EQ(rowtext(4, 9, 72), std::string(64, ' ')) << "page " << page << " row 1";
    }
}

// Quotations from the five books: a double-quoted text followed by a reference in parentheses
// to Psalm, Lukas, Johannes, Handelingen or Romeinen must be words of that verse or run of verses.

struct quotation {
    int page = 0;
    std::string text;      // between the quotes, markup taken out, rows joined by blanks
    std::string reference; // as written, "Lukas 15:11-12"
    std::string book;      // "Lukas"
    int chapter = 0, first = 0, last = 0;
};


// A page text as a reader sees it: markup codes gone, runs as one blank, line ends as blanks.
std::string
pageplain(const std::string &text)
{
    std::string plain;
    for (size_t i = 0; i < text.size(); i++) {
        // A digit code becomes one blank whatever width it stands for, so the words on both sides
        // stay apart; other codes leave nothing. The extra step of i drops the code letter, or
        // "$H" would leave an "H" in the text.
        if (text[i] == '$') {
            if (i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1])))
                plain += ' ';
            i++;
        } else
            plain += text[i] == '\n' ? ' ' : text[i];
    }
    return plain;
}

// Every quotation on a page that names one of the five books.
std::vector<quotation>
bookquotations(int page, const std::string &text)
{
    // Tied to the start of rest, so the reference must come next after the quotation. "(1 Johannes
    // 1:9)" does not match, as the name must follow the bracket at once.
    static const std::regex ref(
        R"(^\((Psalm|Lukas|Johannes|Handelingen|Romeinen) (\d+):(\d+)(?:-(\d+))?\))");
    std::vector<quotation> found;
    std::string plain = pageplain(text);
    for (size_t open = plain.find('"'); open != std::string::npos;) {
        size_t close = plain.find('"', open + 1);
        if (close == std::string::npos)
            break;
        size_t after = plain.find_first_not_of(' ', close + 1);
        std::smatch m;
        std::string rest = after == std::string::npos ? "" : plain.substr(after);
        if (std::regex_search(rest, m, ref)) {
            quotation q;
            q.page = page;
            q.text = std::regex_replace(plain.substr(open + 1, close - open - 1),
                                        std::regex(" +"), " ");
            q.reference = m.str(0).substr(1, m.length(0) - 2);
            q.book = m.str(1);
            q.chapter = std::stoi(m.str(2));
            q.first = std::stoi(m.str(3));
            q.last = m[4].matched ? std::stoi(m.str(4)) : q.first;
            found.push_back(q);
        }
        // Starts past the closing quote, which would otherwise be taken as the opening of the next
        // quotation.
        open = plain.find('"', close + 1);
    }
    return found;
}

// Lower-case words with the accents taken off and "ij" as two letters, from code page 437
// bytes (the pages) or UTF-8 (the book sources); punctuation and brackets separate words.
std::vector<std::string>
words(const std::string &text, bool utf8)
{
    // Both tables lead to the same letters so that the two encodings can be compared: "zÿt"
    // becomes "zijt" from the page's one byte 0x98 and from the source's two bytes alike. The keys
    // of latin are the second bytes of UTF-8 characters that begin with 0xC3.
    static const std::map<unsigned char, const char *> cp437 = {
        {0x98, "ij"}, {0x82, "e"}, {0x89, "e"}, {0x8A, "e"}, {0x88, "e"}, {0x8B, "i"},
        {0xA2, "o"},  {0x95, "o"}, {0x94, "o"}, {0x85, "a"}, {0x83, "a"}, {0x84, "a"},
        {0x96, "u"},  {0x81, "u"}, {0xA0, "a"}, {0xA1, "i"}, {0xA3, "u"}};
    static const std::map<unsigned char, const char *> latin = {
        {0xA9, "e"}, {0xAB, "e"}, {0xA8, "e"}, {0xAA, "e"}, {0xAF, "i"}, {0xAD, "i"},
        {0xB3, "o"}, {0xB2, "o"}, {0xB6, "o"}, {0xB4, "o"}, {0xA0, "a"}, {0xA2, "a"},
        {0xA4, "a"}, {0xA1, "a"}, {0xBB, "u"}, {0xBC, "u"}, {0xBA, "u"}, {0xBF, "ij"}};
    std::vector<std::string> out;
    std::string word;
    auto flush = [&] {
        if (!word.empty())
            out.push_back(word);
        word.clear();
    };
    for (size_t i = 0; i < text.size(); i++) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // In the default C locale this holds for ASCII letters and digits alone, so accented bytes
        // go on to the tables.
        if (std::isalnum(c)) {
            word += static_cast<char>(std::tolower(c));
        } else if (utf8 && c == 0xC3 && i + 1 < text.size() &&
                   latin.count(static_cast<unsigned char>(text[i + 1]))) {
            // The step of i takes the second byte as well; left standing, it would end the word.
            word += latin.at(static_cast<unsigned char>(text[++i]));
        } else if (!utf8 && cp437.count(c)) {
            word += cp437.at(c);
        } else
            flush();
    }
    flush();
    return out;
}

// The source file of a chapter in books/.
std::string
chapterfile(const std::string &book, int chapter)
{
    // at throws for a name outside this table; the names come from the pattern in bookquotations
    // and from this test's own calls, which keep to these five. Chapter 3 of Johannes gives
    // johannes/003.txt.
    static const std::map<std::string, std::string> folder = {{"Psalm", "psalmen"},
        {"Lukas", "lukas"}, {"Johannes", "johannes"}, {"Handelingen", "handelingen"},
        {"Romeinen", "romeinen"}};
    char name[8];
    std::snprintf(name, sizeof name, "%03d", chapter);
    return std::string(BOOKSOURCES_DIR) + "/" + folder.at(book) + "/" + name + ".txt";
}

// Whether the reader has the chapter: the four books whole, of the Psalms only twenty.
bool
inthebooks(const std::string &book, int chapter)
{
    // A missing chapter of the other four books counts as present, so its quotation is checked,
    // finds no verse and becomes a fault.
    return book != "Psalm" || std::ifstream(chapterfile(book, chapter)).good();
}

// The words of a verse or a run of verses from the book sources, or nothing when one is missing.
std::vector<std::string>
versewords(const std::string &book, int chapter, int first, int last)
{
    std::ifstream in(chapterfile(book, chapter));
    std::map<int, std::string> verses;
    for (std::string line; std::getline(in, line);) {
        size_t blank = line.find(' ');
        // A verse is a line with its number, a blank and its text: "16 Want" is stored as verse
        // 16. Lines that do not start with a digit are skipped.
        if (blank != std::string::npos && blank > 0 &&
            std::isdigit(static_cast<unsigned char>(line[0])))
            verses[std::stoi(line.substr(0, blank))] = line.substr(blank + 1);
    }
    std::string run;
    for (int v = first; v <= last; v++) {
        // One missing verse empties the whole run, and quotefits then refuses the quotation; with
        // the rest alone, a wrong reference such as 15:11-99 could pass.
        if (!verses.count(v))
            return {};
        run += verses[v] + " ";
    }
    return words(run, true);
}

// Whether the quotation's words stand in the verse in one run; "..." marks left-out words.
bool
quotefits(const std::string &text, const std::vector<std::string> &verse)
{
    // Asked first, because a quotation without words would otherwise fit even a verse that is
    // missing.
    if (verse.empty())
        return false;
    auto from = verse.begin();
    size_t start = 0;
    for (;;) {
        size_t gap = text.find("...", start);
        std::vector<std::string> part = words(text.substr(start, gap - start), false);
        if (!part.empty()) {
            // The search goes on from where the last part ended, so parts must come in the verse's
            // order and not overlap. In the sample from Johannes 10:27 the five words up to "stem"
            // are found first, then the four from "en" on.
            from = std::search(from, verse.end(), part.begin(), part.end());
            if (from == verse.end())
                return false;
            from += static_cast<long>(part.size());
        }
        if (gap == std::string::npos)
            return true;
        start = gap + 3;
    }
}

TEST(Booklet, QuotationsFromTheFiveBooksFollowTheBooks)
{
    std::string faults;
    int quoted = 0;
    for (int page = 1; page <= npages; page++)
        for (const quotation &q : bookquotations(page, pagetab[page - 1])) {
            if (!inthebooks(q.book, q.chapter))
                continue;
            quoted++;
            if (!quotefits(q.text, versewords(q.book, q.chapter, q.first, q.last)))
                faults += "page " + std::to_string(page) + ": \"" + q.text + "\" is not in " +
                          q.reference + "\n";
        }
    EXPECT_EQ(faults, "");
    // With a pattern that matches nothing the list of faults would be empty too.
    EXPECT_GT(quoted, 0) << "no quotation from the five books found";
}

// A sample page written with "ÿ" in UTF-8, as the page sources write it, with the byte 0x98.
std::string
cp437ij(std::string text)
{
    // "ÿ" is two bytes in UTF-8 and gives way to one. The new byte forms no "ÿ", so searching
    // again from the start comes to an end.
    for (size_t at; (at = text.find("ÿ")) != std::string::npos;)
        text.replace(at, 2, "\x98");
    return text;
}

TEST(Booklet, TheQuotationCheckTellsWrongWordsFromRightOnes)
{
    struct sample {
        std::string page;
        std::string reference; // what the page's quotation names, "" for none
        bool fits;
    };
    const sample samples[] = {
        // rows joined, markup and brackets of added words dropped, ÿ as "ij"
        {"\n  $H\"Gÿ zÿt Mÿn vrienden, indien gÿ doet, wat Ik u\n"
         "  gebiede.\" (Johannes 15:14)$h\n",
         "Johannes 15:14", true},
        {"\n  \"Heden zult gÿ met Mÿ in het paradÿs zÿn\" (Lukas 23:43).\n", "Lukas 23:43",
         true},
        // a run of verses, and words left out
        {"\n  \"Een zeker mens had twee zonen. En de jongste\" (Lukas 15:11-12)\n",
         "Lukas 15:11-12", true},
        {"\n  \"Mÿn schapen horen Mÿn stem, ... en zÿ volgen Mÿ\" (Johannes 10:27)\n",
         "Johannes 10:27", true},
        // a changed word, words out of order, a verse that does not exist
        {"\n  \"Gÿ zÿt Mÿn vrienden, zo gÿ doet\" (Johannes 15:14)\n", "Johannes 15:14", false},
        {"\n  \"Mÿn stem horen Mÿn schapen\" (Johannes 10:27)\n", "Johannes 10:27", false},
        {"\n  \"Uw woord is de waarheid.\" (Johannes 17:99)\n", "Johannes 17:99", false},
        // books outside the five and quotations without a reference are not checked
        {"\n  \"Het zaad is het woord.\" (1 Johannes 1:9)\n", "", false},
        {"\n  \"Zo zegt de HEERE.\" Daarom (Lukas 1:1)\n", "", false},
    };
    EXPECT_TRUE(inthebooks("Psalm", 23));
    EXPECT_FALSE(inthebooks("Psalm", 119)); // a Psalm the reader lacks is not checked
    EXPECT_TRUE(inthebooks("Lukas", 99));   // while a wrong chapter of the others fails
    for (const sample &s : samples) {
        std::vector<quotation> q = bookquotations(3, cp437ij(s.page));
        if (s.reference.empty()) {
            EXPECT_TRUE(q.empty()) << s.page;
            continue;
        }
        ASSERT_EQ(q.size(), 1u) << s.page;
        // The reference must be read correctly in the failing samples too, so that a false comes
        // from the words or the verse.
        EXPECT_EQ(q[0].reference, s.reference);
        EXPECT_EQ(quotefits(q[0].text, versewords(q[0].book, q[0].chapter, q[0].first, q[0].last)),
                  s.fits)
            << s.page;
    }
}

// A verse reference in parentheses, "(Jesaja 40:8)", "(1 Johannes 1:9)", "(Lukas 15:11-12)".
struct versespan {
    std::string book;
    int chapter = 0, first = 0, last = 0;
    std::string text; // as written
};

std::vector<versespan>
references(const std::string &text)
{
    // Takes a name of one word, with a number 1 to 3 before it if there is one, and needs no
    // quotation in front, so it finds more than the pattern in bookquotations. "(zie 3)" lacks the
    // colon and is passed over.
    static const std::regex ref(R"(\(((?:[1-3] )?[^ ()0-9]+) (\d+):(\d+)(?:-(\d+))?\))");
    std::vector<versespan> found;
    std::string plain = pageplain(text);
    for (std::sregex_iterator m(plain.begin(), plain.end(), ref), end; m != end; ++m) {
        versespan v;
        v.book = m->str(1);
        v.chapter = std::stoi(m->str(2));
        v.first = std::stoi(m->str(3));
        v.last = (*m)[4].matched ? std::stoi(m->str(4)) : v.first;
        v.text = m->str(0);
        found.push_back(v);
    }
    return found;
}

// A verse that two pages quote says the same thing twice; each page brings its own. Page 94
// gives Johannes 3:16 again on purpose, with room for the reader's own name in it.
TEST(Booklet, EachVerseStandsOnOnePage)
{
    struct use {
        int page;
        versespan span;
    };
    std::vector<use> uses;
    for (int page = 1; page <= npages; page++)
        for (const versespan &v : references(pagetab[page - 1]))
            uses.push_back({page, v});
    ASSERT_GT(uses.size(), 50u) << "the references were not found";
    std::string faults;
    for (size_t i = 0; i < uses.size(); i++)
        for (size_t j = i + 1; j < uses.size(); j++) {
            const versespan &a = uses[i].span, &b = uses[j].span;
            // Two spans share a verse when neither begins after the other ends: 11-12 and 12-14
            // meet, 11-12 and 13-14 do not.
            bool overlap = a.book == b.book && a.chapter == b.chapter && a.first <= b.last &&
                           b.first <= a.last;
            // The exception asks for the later use on page 94 and for this exact reference;
            // "(Johannes 3:16-17)" there would not be excused.
            bool named = uses[j].page == 94 && b.text == "(Johannes 3:16)";
            if (overlap && uses[i].page != uses[j].page && !named)
                faults += a.text + " on page " + std::to_string(uses[i].page) + ", " + b.text +
                          " on page " + std::to_string(uses[j].page) + "\n";
        }
    EXPECT_EQ(faults, "");
    std::vector<versespan> sample = references("\n  (Lukas 15:11-12) (1 Johannes 1:9) (zie 3)\n");
    ASSERT_EQ(sample.size(), 2u);
    EXPECT_EQ(sample[0].book + " " + std::to_string(sample[0].last), "Lukas 12");
    EXPECT_EQ(sample[1].book, "1 Johannes");
}

// The booklet's spelling and its fictional address, over the text as a reader sees it.
TEST(Booklet, PagesKeepTheHouseStyle)
{
    struct rule {
        const char *pattern;
        const char *fault;
        const char *sample; // a text the rule must catch
    };
    // The postcode rule lets a number that begins with 0 pass, and the telephone rule an area code
    // that begins with 00, which leaves room for a made-up address.
    const rule rules[] = {
        {R"(\b(God|Jezus|Christus|H\x98 zegt( het)?) zelf\b)",
         "\"zelf\" after God or Christ, where the booklet writes \"Zelf\"", "Jezus zelf zei"},
        {R"(\b(God|Vriend) die\b)", "\"die\" after God, where the booklet writes \"Die\"",
         "een God die zoekt"},
        {R"(\bevangeli)", "\"evangelie\" in small letters, where the booklet writes \"Evangelie\"",
         "uit het evangelie naar"},
        {R"(\b[1-9][0-9]{3} ?[A-Z]{2}\b)", "a postcode that exists", "1000 AB Dorp"},
        {R"(\b0[1-9][0-9]{0,2}-[0-9])", "a telephone number in a range that is given out",
         "tel. 012-345 678"},
    };
    std::string faults;
    for (const rule &r : rules) {
        std::regex re(r.pattern);
        // The rule must catch its own sample, or a pattern with a mistake in it would find nothing
        // and look like a booklet without faults.
        EXPECT_TRUE(std::regex_search(std::string(r.sample), re)) << r.pattern;
        for (int page = 1; page <= npages; page++) {
            std::string plain = pageplain(pagetab[page - 1]);
            std::smatch m;
            if (std::regex_search(plain, m, re))
                faults += "page " + std::to_string(page) + ": " + r.fault + ": \"" + m.str(0) +
                          "\"\n";
        }
    }
    EXPECT_EQ(faults, "");
}

} // namespace
