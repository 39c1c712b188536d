// The booklet's layout rules, checked over all pages; every fault names the page and the row.
#include "console.h"
#include "content/booklet.h"
#include "scripted.h"
#include "tract.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

const std::set<int> twocolumn = {28, 29, 30, 31, 32, 59};
const std::set<int> lowstart = {1, 2, 11, 17, 18, 38, 49, 50, 59, 60, 61, 89};
const std::set<int> roweighteen = {39, 47, 82, 95};
const std::set<int> ownopening = {1, 55, 57, 87, 94};

// One row of a page as it is drawn: its cells' grey flags, and its bytes.
struct pagerow {
    int column = 0;           // 0 the first (or only) column, 1 the second
    int row = 0;              // 1..18 within the column
    std::string bytes;        // the row's bytes, markup included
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
    int fg = 2, bg = 0;
    auto cells = [&](int n) {
        for (int i = 0; i < n; i++)
            cur.grey.push_back(bg == 7);
    };
    for (const unsigned char *b = reinterpret_cast<const unsigned char *>(text); *b; b++) {
        if (*b == '$') {
            unsigned char code = b[1];
            if (!code) {
                fault(cur, "a \"$\" as the last byte");
                break;
            }
            cur.bytes += static_cast<char>(*b);
            cur.bytes += static_cast<char>(code);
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
    int lastused = 0;
    for (const pagerow &r : p.rows) {
        auto rowfault = [&](const std::string &what) {
            f.push_back("page " + std::to_string(page) + " row " + std::to_string(r.row) +
                        (r.column ? " (right column)" : "") + ": " + what);
        };
        int width = static_cast<int>(r.grey.size());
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
        const pagerow &a = p.rows[i - 1], &b = p.rows[i];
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
            size_t end = text.find('\n', opening.size());
            EXPECT_EQ(text.substr(end - 2, 2), "$h") << "page " << e.page;
        }
}

TEST(Booklet, TitlePageAndLastPage)
{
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
    size_t yellow = last.rfind("$H");
    ASSERT_NE(yellow, std::string::npos);
    EXPECT_EQ(std::count(last.begin() + static_cast<long>(yellow), last.end(), '\n'), 3);
}

TEST(Booklet, ContentsNumbersRiseAndTitlesFit)
{
    int previous = 0;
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
    drawframe();
    std::vector<cell> before;
    for (int r = 1; r <= 25; r++)
        for (int c = 1; c <= 80; c++)
            before.push_back(cellat(c, r));
    for (int page = 1; page <= npages; page++) {
        showpage(page - 1);
        for (int r = 1; r <= 25; r++)
            for (int c = 1; c <= 80; c++) {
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

} // namespace
