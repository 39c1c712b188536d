// Finding words in the booklet, on the in-memory screen: the box, the list of pages, Enter, N, P
// and Backspace, and the found words lit on the page.
#include "console.h"
#include "content/palette.h"
#include "keycodes.h"
#include "scripted.h"
#include "testreader.h"
#include "tract.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr auto ext = extkey;

std::vector<int>
typing(const std::string &text, std::vector<int> after = {})
{
    std::vector<int> keys(text.begin(), text.end());
    for (int &k : keys)
        k = static_cast<unsigned char>(k);
    keys.insert(keys.end(), after.begin(), after.end());
    return keys;
}

std::string
shownpage()
{
    return rowtext(22, 61, 63);
}

// The list's header, and the page named on each of its rows.
std::string
listed()
{
    if (rowtext(2, 1, 1) != "\u250C")
        return ""; // no list across the screen
    std::string s = rowtext(3, 2, 60);
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    for (int row = 4; row <= 23 && rowtext(row, 2, 10) == "Bladzijde"; row++) {
        std::string n = rowtext(row, 12, 14);
        s += "|" + n.substr(0, n.find(' '));
    }
    return s;
}

// The page area's cells lit as found words, as text.
std::string
litwords()
{
    std::string s;
    for (int row = 4; row <= 21; row++) {
        bool in = false;
        for (int col = 9; col <= 72; col++) {
            bool on = cellat(col, row).attr == pagefoundcolours;
            if (on && !in && !s.empty())
                s += " ";
            if (on)
                s += rowtext(row, col, col);
            in = on;
        }
    }
    return s;
}

TEST(Find, TheListNamesThePagesThatHoldTheWords)
{
    struct findcase {
        std::vector<int> keys;
        const char *list;
    };
    const findcase cases[] = {
        {typing("/bandrecorder", {keyenter}), "5 bladzijden voor bandrecorder|2|9|10|11|13"},
        {typing("Zbandrecorder", {keyenter}), "5 bladzijden voor bandrecorder|2|9|10|11|13"},
        {typing("zBANDRECORDER", {keyenter}), "5 bladzijden voor BANDRECORDER (ook in kleine letters)|2|9|10|11|13"},
        {typing("/genade", {keyenter}), "1 bladzijde voor genade|15"},     // genadegift
        {typing("/\"genade\"", {keyenter}), ""},                           // whole words only
        {typing("/bandrecorder vader", {keyenter}), "4 bladzijden voor bandrecorder vader|2|9|10|11"},
    };
    for (const findcase &c : cases) {
        runreader(c.keys);
        EXPECT_EQ(listed(), c.list) << screendump();
    }
}

TEST(Find, NothingFoundIsToldInTheBoxAndEscLeavesThePage)
{
    runreader(typing("/zzzz", {keyenter}));
    EXPECT_EQ(rowtext(4, 12, 24), "Niet gevonden");
    runreader(typing("/zzzz", {keyenter, keyesc}));
    std::string before = screendump();
    runreader({});
    EXPECT_EQ(screendump(), before); // every cell back as it was
}

TEST(Find, EnterOpensThePageWithTheWordsLitAndNPAndBackspaceGoOn)
{
    struct walkcase {
        std::vector<int> keys;
        const char *page;
        const char *lit;
    };
    const std::vector<int> search = typing("/bandrecorder", {keyenter});
    auto then = [&](std::vector<int> more) {
        std::vector<int> k = search;
        k.insert(k.end(), more.begin(), more.end());
        return k;
    };
    const walkcase cases[] = {
        {then({keyenter}), "2", "bandrecorder"},
        {then({ext(scandown), ext(scandown), keyenter}), "10", "bandrecorder"},
        {then({keyenter, 'n'}), "9", "bandrecordertruc bandrecorder"},
        {then({keyenter, 'N', 'N', 'N', 'N', 'N'}), "2", "bandrecorder"}, // round to the first
        {then({keyenter, 'p'}), "13", "bandrecorder"},                 // round to the last
        {then({keyenter, 'n', keybackspace}), "2", "bandrecorder"},
        {then({keyenter, keybackspace}), "1", ""},
        {then({keyenter, ext(scandown)}), "3", ""},                    // other pages, nothing lit
        {then({keyesc}), "1", ""},
        {then({keyesc, 'n'}), "2", "bandrecorder"},                    // N after Esc in the list
        {{'n', 'p'}, "1", ""},                                         // before any search
    };
    for (const walkcase &c : cases) {
        runreader(c.keys);
        std::string page = shownpage();
        page = page.substr(page.find_first_not_of(' '));
        while (!page.empty() && page.back() == ' ')
            page.pop_back();
        EXPECT_EQ(page, c.page) << screendump();
        EXPECT_EQ(litwords(), c.lit) << screendump();
    }
}

// Each row of the list: the page in the row's colours, the excerpt's found words lit, the
// chosen row in its own pair; the header counts the chosen one at its right end.
TEST(Find, TheListsRowsLightTheFoundWords)
{
    runreader(typing("/bandrecorder", {keyenter, ext(scandown)}));
    EXPECT_EQ(rowtext(3, 70, 78), "     2/5 ") << screendump();
    std::string rows;
    for (int row = 4; row <= 8; row++) {
        bool chosen = row == 5;
        int base = chosen ? foundchosencolours : foundrowcolours;
        int lit = chosen ? foundwordchosen : foundwordcolours;
        EXPECT_EQ(cellat(2, row).attr, base) << row;
        bool in = false;
        for (int col = 2; col <= 77; col++) {
            bool on = cellat(col, row).attr == lit;
            EXPECT_TRUE(on || cellat(col, row).attr == base) << col << "," << row;
            if (on && !in)
                rows += " ";
            if (on)
                rows += rowtext(row, col, col);
            in = on;
        }
        rows += "|";
    }
    EXPECT_EQ(rows, " bandrecorder| bandrecordertruc b| bandrecorder| bandrecorder| bandrecorder|")
        << screendump();
}

} // namespace
