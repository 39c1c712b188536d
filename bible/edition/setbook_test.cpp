// A module's book set into the reader's text, and the letters folded into code page 437.
#include "bible.h"
#include "console.h"
#include "scripted.h"
#include "setbook.h"
#include "testbooks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(SetBook, FoldsWhatTheCodePageLacks)
{
    struct foldcase {
        std::string utf8;
        std::string cp437;
    };
    const foldcase cases[] = {
        {"plain ASCII [added]", "plain ASCII [added]"},
        {"Isra\u00EBl, Isra\u00CBl", "Isra\x89l, Isra\x89l"},    // Ë lacking: ë
        {"\u00C8\u00E9\u00EF\u00FC\u00E0", "\x8A\x82\x8B\x81\x85"}, // È lacking: è
        {"\u0100\u0101\u0161\u017D", "AasZ"},                  // base letters
        {"\u2018Yea\u2019 \u201Cso\u201D \u201Ehier\u201D", "'Yea' \"so\" \"hier\""},
        {"a\u2014b\u2013c", "a-b-c"},
        {"and\u2026", "and..."},
        {"\u00B6In the beginning", "In the beginning"},
        {"a~b\tc\x01" "d", "a b c d"},                          // the marker and controls: blanks
        {"x\u263Ay\u25D8z", "xyz"},                             // glyphs of control bytes: left out
        {"bro\xC3ken \xE2\x80", "broken "},                      // broken UTF-8 skipped
        {"\u00A0nbsp\u2022", " nbsp\xF9"},
        {"\u4E2D", ""},
    };
    for (const foldcase &c : cases) {
        std::string out;
        foldcp437(c.utf8, out);
        EXPECT_EQ(out, c.cp437) << c.utf8;
    }
}

const sourceverse psalm3[] = {
    {3, 0, "A Psalm of David, when he fled from Absalom his son, and stayed long enough to need a "
           "second row."},
    {3, 1, "LORD, how are they increased that trouble me! many [are] they that rise up against me."},
    {3, 2, " Many [there be] which say of my soul, [There is] no help for him in God. Selah.  "},
    {4, 1, "Hear me when I call, O God of my righteousness: thou hast enlarged me [when I was] in "
           "distress; have mercy upon me, and hear my prayer."},
};

std::string
set(const sourceverse *v, int n, std::vector<std::int32_t> &chapters)
{
    chapters.assign(4, -1);
    setbookout out{{}, chapters.data(), 4, 0};
    setbook("PSALMEN", "Psalm", v, n, out);
    chapters.resize(static_cast<size_t>(out.nchapters));
    return out.text;
}

TEST(SetBook, ChaptersTitlesAndVersesAsABookFileHasThem)
{
    std::vector<std::int32_t> chapters;
    std::string text = set(psalm3, 4, chapters);
    EXPECT_EQ(text, " PSALMEN\n"
                    "\n\n ~Psalm 3\n"
                    " ~A Psalm of David, when he fled from Absalom his son, and stayed long enough\n"
                    " ~to need a second row.\n"
                    " 1 LORD, how are they increased that trouble me! many [are] they that rise up\n"
                    "   against me.\n"
                    " 2 Many [there be] which say of my soul, [There is] no help for him in God.\n"
                    "   Selah.\n"
                    "\n\n ~Psalm 4\n"
                    " 1 Hear me when I call, O God of my righteousness: thou hast enlarged me\n"
                    "   [when I was] in distress; have mercy upon me, and hear my prayer.\n");
    ASSERT_EQ(chapters.size(), 2u);
    for (std::int32_t c : chapters)
        EXPECT_EQ(text.substr(static_cast<size_t>(c), 3), "\n ~");
}

TEST(SetBook, ChaptersPastTheTableAreSetWithoutAnEntry)
{
    std::vector<sourceverse> many;
    for (std::int16_t c = 1; c <= 6; c++)
        many.push_back({c, 1, "x"});
    std::vector<std::int32_t> chapters;
    std::string text = set(many.data(), 6, chapters);
    EXPECT_EQ(chapters.size(), 4u);
    EXPECT_NE(text.find(" ~Psalm 6\n 1 x\n"), std::string::npos);
}

// The reader takes a set book as it takes a loaded book file: its pane, colours and places.
TEST(SetBook, TheReaderShowsASetBook)
{
    readerstart();
    std::vector<std::int32_t> chapters;
    std::string text = set(psalm3, 4, chapters);
    std::memcpy(textbuf, text.c_str(), text.size() + 1);
    textend = static_cast<std::int32_t>(text.size());
    for (size_t k = 0; k < chapters.size(); k++)
        chapterpos[k] = chapters[k];
    nchapters = static_cast<std::int16_t>(chapters.size());
    redraw();
    fillpane(chapterpos[0]);
    EXPECT_EQ(panerow(3), "  Psalm 3");
    EXPECT_EQ(cellat(2, 3).attr, 0x71);
    EXPECT_EQ(cellat(2, 4).attr, 0x71); // the title is a heading too
    EXPECT_EQ(panerow(6), " 1 LORD, how are they increased that trouble me! many are they that rise up");
    EXPECT_EQ(cellat(55, 6).attr, 0x17); // "are", added, dim
    EXPECT_EQ(cellat(50, 6).attr, 0x1E);
    EXPECT_EQ(cellat(1, 6).attr, 0x13);
    struct at {
        int row, chapter, verse;
    };
    for (at a : {at{3, 3, 0}, at{4, 3, 0}, at{6, 3, 1}, at{7, 3, 1}, at{8, 3, 2}, at{9, 3, 2}, at{12, 4, 0}, at{13, 4, 1}}) {
        place p = placeat(linepos[a.row - 2]);
        EXPECT_EQ(p.chapter * 100 + p.verse, a.chapter * 100 + a.verse) << a.row;
    }
    biblereset();
}

} // namespace
