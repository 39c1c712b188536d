// A module's book set into the reader's text.
#include "bible.h"
#include "console.h"
#include "scripted.h"
#include "setbook.h"
#include "testbooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// As in a walk, verse -1 opens a chapter, 0 is its title and 1 or more a verse; chapter is the
// printed number, not an index.
struct fixtureverse {
    int chapter, verse;
    const char *text;
};

// Verse 3:2 carries the bytes setting must clean: a line feed, doubled and outer blanks, the
// marker ~, a tab and a control byte. The \x07 escape ends at the h, which is no hex digit.
// Chapter 4 has no title.
const fixtureverse psalm3[] = {
    {3, -1, ""},
    {3, 0, "A Psalm of David, when he fled from Absalom his son, and stayed long enough to need a "
           "second row."},
    {3, 1, "LORD, how are they increased that trouble me! many [are] they that rise up against me."},
    {3, 2, " Many [there be]\nwhich say of my soul,  [There is] no~help\tfor\x07him in God. Selah.  "},
    {4, -1, ""},
    {4, 1, "Hear me when I call, O God of my righteousness: thou hast enlarged me [when I was] in "
           "distress; have mercy upon me, and hear my prayer."},
};

// What fixturewalk gives. They are globals because the walk is a plain function pointer whose ctx
// belongs to the setter. A test that points them at its own vector puts both back before that
// vector is gone.
const fixtureverse *walked = psalm3;
int nwalked = 6;

// False only for a book other than 0; a visitor that stops the walk still gets true, since
// stopping early is no missing text.
bool
fixturewalk(std::int16_t b, versevisitor visit, void *ctx)
{
    if (b != 0)
        return false;
    for (int i = 0; i < nwalked; i++) {
        const fixtureverse &f = walked[i];
        // The chapter index and the position stay 0: the setter reads only the number and the
        // verse.
        verseplace at = {0, 0, static_cast<std::int16_t>(f.chapter), static_cast<std::int16_t>(f.verse), 0};
        if (!visit({at, 0, f.text, f.text + std::strlen(f.text)}, ctx))
            break;
    }
    return true;
}

std::string
set(std::vector<std::int32_t> &chapters, std::int16_t b = 0)
{
    chapters.assign(4, -1);
    setbookout out{{}, chapters.data(), 4, 0};
    EXPECT_EQ(setbook("Psalmen", "Psalm", fixturewalk, b, out), b == 0);
    chapters.resize(static_cast<size_t>(out.nchapters));
    return out.text;
}

TEST(SetBook, ChaptersTitlesAndVersesAsABookFileHasThem)
{
    std::vector<std::int32_t> chapters;
    std::string text = set(chapters);
    // The title's first row holds 75 characters; the next word would make 78, past a title row's
    // room.
    EXPECT_EQ(text, " Psalmen\n"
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
    // An entry is the line feed just before the heading: the title line fills bytes 0 to 8, the
    // two line feeds are 9 and 10, so the first entry is 10.
    for (std::int32_t c : chapters)
        EXPECT_EQ(text.substr(static_cast<size_t>(c), 3), "\n ~");
    // The title line is written before the walk is asked, so it stands even when the walk fails.
    EXPECT_EQ(set(chapters, 1), " Psalmen\n"); // a book without text: only its title
}

TEST(SetBook, ChaptersPastTheTableAreSetWithoutAnEntry)
{
    std::vector<fixtureverse> many;
    for (int c = 1; c <= 6; c++) {
        many.push_back({c, -1, ""});
        many.push_back({c, 1, "x"});
    }
    walked = many.data();
    nwalked = static_cast<int>(many.size());
    std::vector<std::int32_t> chapters;
    std::string text = set(chapters);
    walked = psalm3;
    nwalked = 6;
    EXPECT_EQ(chapters.size(), 4u);
    EXPECT_NE(text.find(" ~Psalm 6\n 1 x\n"), std::string::npos);
}

// A book set in two steps, its first chapters and then the rest, is the book set at once: the
// same text and chapter entries, wherever the first step stopped and however large the table.
TEST(SetBook, TheRestSetLaterCompletesTheSameBook)
{
    // Chapter c has c verses of one row each, and 3 and 6 have a title row too. Each chapter adds
    // two empty lines and a heading, so the seventh starts after 1 + 6 * 3 + 21 + 2 = 42 lines.
    std::vector<fixtureverse> many;
    for (int c = 1; c <= 7; c++) {
        many.push_back({c, -1, ""});
        if (c % 3 == 0)
            many.push_back({c, 0, "A title of its own."});
        for (int v = 1; v <= c; v++)
            many.push_back({c, v, "And he said, [Let there be] light: and there was light."});
    }
    walked = many.data();
    nwalked = static_cast<int>(many.size());
    struct split {
        int minrows, room;
        bool split; // the last chapter starts after 42 lines
    };
    // With 1 the title line alone is enough and no chapter is set in the first step; 20 stops
    // after chapter 4, at 24 lines, which fills a table of 4 before the rest is set. With 43 the
    // last heading comes one line too early to stop.
    for (split sp : {split{0, 10, false}, split{1, 10, true}, split{4, 10, true},
                     split{20, 10, true}, split{20, 4, true}, split{42, 10, true},
                     split{43, 10, false}, split{1000, 10, false}}) {
        std::vector<std::int32_t> whole(10, -1), parts(10, -1);
        setbookout all{{}, whole.data(), sp.room, 0};
        ASSERT_TRUE(setbook("Psalmen", "Psalm", fixturewalk, 0, all));
        setbookout out{{}, parts.data(), sp.room, 0};
        ASSERT_TRUE(setbook("Psalmen", "Psalm", fixturewalk, 0, out, sp.minrows));
        // Copied, because setbookrest clears out.text. The same out goes on to it: its setchapters
        // says what to skip and its nchapters where new entries go.
        std::string text = out.text;
        bool split = !out.whole;
        EXPECT_EQ(split, sp.split) << sp.minrows;
        if (split) {
            EXPECT_LT(text.size(), all.text.size()) << sp.minrows;
            EXPECT_GE(std::count(text.begin(), text.end(), '\n'), sp.minrows);
            ASSERT_TRUE(setbookrest("Psalm", fixturewalk, 0, static_cast<std::int32_t>(text.size()), out));
            EXPECT_TRUE(out.whole);
            text += out.text;
        }
        EXPECT_EQ(text, all.text) << sp.minrows;
        EXPECT_EQ(out.nchapters, all.nchapters) << sp.minrows;
        EXPECT_EQ(parts, whole) << sp.minrows;
    }
    walked = psalm3;
    nwalked = 6;
}

// The reader takes a set book as it takes a loaded book file: its pane, colours and places.
TEST(SetBook, TheReaderShowsASetBook)
{
    readerstart();
    std::vector<std::int32_t> chapters;
    std::string text = set(chapters);
    // The terminating zero is copied too, but textend does not count it.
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
    // Columns count without the brackets, which take no cell; column 50 falls in "many", an
    // ordinary word.
    EXPECT_EQ(cellat(55, 6).attr, 0x17); // "are", added, dim
    EXPECT_EQ(cellat(50, 6).attr, 0x1E);
    EXPECT_EQ(cellat(1, 6).attr, 0x13);
    struct at {
        int row, chapter, verse;
    };
    // Heading and title rows answer as verse 0, and a continued row as the verse it belongs to.
    for (at a : {at{3, 3, 0}, at{4, 3, 0}, at{6, 3, 1}, at{7, 3, 1}, at{8, 3, 2}, at{9, 3, 2},
                 at{12, 4, 0}, at{13, 4, 1}}) {
        place p = placeat(linepos[a.row - 2]);
        EXPECT_EQ(p.chapter * 100 + p.verse, a.chapter * 100 + a.verse) << a.row;
    }
    biblereset();
}

} // namespace
