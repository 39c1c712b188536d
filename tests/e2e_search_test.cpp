// The search box of bible in a real terminal: Esc, two words, the list, N and P, a reference,
// a missing book.
#include "tmux.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

class SearchInTerminal : public ::testing::Test {
  protected:
    void SetUp() override
    {
        if (!tmuxavailable())
            GTEST_SKIP() << "tmux is not installed";
    }
};

// The first cell, as "col,row", whose glyph or colours differ from the screen before.
std::string
firstchange(const termscreen &s, const termscreen &before)
{
    for (int r = 1; r <= 25; r++)
        for (int c = 1; c <= 80; c++) {
            const termcell &a = s.at(c, r), &b = before.at(c, r);
            // A blank shows no foreground: the terminal may hold any there.
            bool blank = a.ch == b.ch && (a.ch == " " || a.ch.empty());
            if (a.ch != b.ch || (!blank && a.fg != b.fg) || a.bg != b.bg)
                return std::to_string(c) + "," + std::to_string(r);
        }
    return "";
}

// Waits until every cell is as before; the first that is not, or "".
std::string
waitrestored(const term &t, const termscreen &before)
{
    std::string change;
    for (int tries = 0; tries < 100; tries++) {
        change = firstchange(termcapture(t), before);
        if (change.empty())
            break;
        usleep(20000);
    }
    return change;
}

// Waits until a row starts with the text.
bool
waitrow(const term &t, int row, const std::string &text)
{
    for (int tries = 0; tries < 250; tries++) {
        if (termcapture(t).row(row).rfind(text, 0) == 0)
            return true;
        usleep(20000);
    }
    return false;
}

// Esc, and then the box gone: a key sent right after Esc would make an Alt key of it.
void
escape(const term &t)
{
    termkeys(t, {"Escape"});
    for (int tries = 0; tries < 250; tries++) {
        if (termcapture(t).row(2).find("Zoek:") == std::string::npos)
            return;
        usleep(20000);
    }
}

TEST_F(SearchInTerminal, WordNReferenceAndEsc)
{
    term t = termstart("exec " BIBLE_PATH " L", BOOKS_DIR);
    ASSERT_TRUE(termwait(t, "Lukas 1"));
    termkeys(t, {"Down", "Down", "Down"});
    ASSERT_TRUE(waitrow(t, 2, "  Lukas 1"));
    termscreen before = termcapture(t);

    termkeys(t, {"z"});
    ASSERT_TRUE(termwait(t, "Zoek:"));
    termbytes(t, "zache\xC3\xBCs"); // typed as UTF-8: ü
    ASSERT_TRUE(termwait(t, "Zoek: zacheüs"));
    termscreen s = termcapture(t);
    EXPECT_TRUE(s.cursorshown);
    EXPECT_EQ(s.cursorx * 100 + s.cursory, 26 * 100 + 2); // after the seventh letter
    termkeys(t, {"Escape"});
    EXPECT_EQ(waitrestored(t, before), "") << "after Esc";
    EXPECT_FALSE(termcapture(t).cursorshown);

    // Two words in any order: the list, a hit opened with its words lit, then N.
    termkeys(t, {"/"});
    ASSERT_TRUE(termwait(t, "Zoek:"));
    termbytes(t, "zeide zache\xC3\xBCs\r");
    ASSERT_TRUE(termwait(t, "2 treffers voor zeide zacheüs"));
    s = termcapture(t);
    EXPECT_EQ(s.row(3, 1, 30), "│ Lukas 19:5        ...zag hem");
    EXPECT_EQ(s.row(4, 1, 22), "│ Lukas 19:8        En");
    EXPECT_EQ(s.row(5, 1, 2), "└─");
    EXPECT_EQ(s.at(3, 3).bg, 7); // the first hit chosen
    termkeys(t, {"Enter"});
    ASSERT_TRUE(waitrow(t, 2, " 5 En als Jezus aan die plaats kwam"));
    s = termcapture(t);
    EXPECT_EQ(s.at(2, 2).bg, 3); // the verse number marked
    EXPECT_EQ(s.at(2, 2).fg, 1);
    EXPECT_EQ(s.row(1, 1, 29), " Lukas 19:5  Treffer 1 van 2 ");
    int lit = 0; // the cells of "zeide" and "Zacheüs" in black on cyan
    for (int r = 2; r <= 4; r++)
        for (int c = 4; c <= 80; c++)
            lit += s.at(c, r).bg == 3 && s.at(c, r).fg == 0 ? 1 : 0;
    EXPECT_EQ(lit, 5 + 7);
    termkeys(t, {"n"});
    ASSERT_TRUE(waitrow(t, 2, " 8 En Zacheüs stond"));
    EXPECT_TRUE(waitrow(t, 1, " Lukas 19:8  Treffer 2 van 2 "));
    termkeys(t, {"N"}); // round to the first
    ASSERT_TRUE(waitrow(t, 2, " 5 En als Jezus"));
    EXPECT_TRUE(waitrow(t, 1, " Lukas 19:5  Treffer 1 van 2, weer vooraan"));
    termkeys(t, {"p"}); // and back round to the last
    ASSERT_TRUE(waitrow(t, 2, " 8 En Zacheüs stond"));
    EXPECT_TRUE(waitrow(t, 1, " Lukas 19:8  Treffer 2 van 2, weer achteraan"));

    termkeys(t, {"/"});
    ASSERT_TRUE(termwait(t, "Zoek:"));
    termbytes(t, "joh 3 16\r");
    ASSERT_TRUE(waitrow(t, 2, "16 Want alzo lief heeft God de wereld"));
    EXPECT_EQ(termcapture(t).at(1, 2).bg, 3);
    termkeys(t, {"Down"}); // the mark goes with the next key
    ASSERT_TRUE(waitrow(t, 2, "   gegeven heeft"));
    termkeys(t, {"/"});
    ASSERT_TRUE(termwait(t, "Zoek:"));
    termbytes(t, "Markus 1:1\r");
    ASSERT_TRUE(termwait(t, "Markus staat niet in deze uitgave"));
    EXPECT_TRUE(termwait(t, "Wel: Psalmen, Lukas, Johannes, Handelingen, Romeinen"));
    escape(t);
    termkeys(t, {"/"});
    ASSERT_TRUE(termwait(t, "Zoek: Markus 1:1")); // recalled, and replaced by what is typed
    termbytes(t, "Ps 119\r");
    ASSERT_TRUE(termwait(t, "Psalm 119 staat niet in deze uitgave"));
    EXPECT_TRUE(termwait(t, "De twintig: 1-8, 18, 19, 22-24, 32, 40-42, 103, 139, 150"));
    escape(t);
    termkeys(t, {"e"});
    EXPECT_EQ(termexit(t), 0);
    termstop(t);
}

TEST_F(SearchInTerminal, MissingBooks)
{
    term t = termstart("", "");
    termstop(t);
    // The stopped terminal's folder is taken again for the two books, and removed at the end
    // whichever way the test ends.
    struct folder {
        std::string path;
        ~folder()
        {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    } books{t.dir};
    std::filesystem::create_directories(books.path);
    for (const char *f : {"PSALMEN", "LUKAS"})
        std::filesystem::copy_file(std::string(BOOKS_DIR) + "/" + f, books.path + "/" + f);
    term run = termstart("cp " + books.path + "/* . && exec " BIBLE_PATH, "");
    ASSERT_TRUE(termwait(run, "Psalm 1"));
    termkeys(run, {"z"});
    ASSERT_TRUE(termwait(run, "Zoek:"));
    termbytes(run, "tertius\r");
    ASSERT_TRUE(termwait(run, "Niet doorzocht: Johannes, Handelingen, Romeinen"));
    EXPECT_TRUE(termwait(run, "Niet gevonden"));
    escape(run);
    termkeys(run, {"/"});
    ASSERT_TRUE(termwait(run, "Zoek:"));
    termbytes(run, "Romeinen 16:22\r");
    EXPECT_TRUE(termwait(run, "Bijbelboek ROMEINEN niet aanwezig in huidige directory"));
    escape(run);
    termkeys(run, {"e"});
    EXPECT_EQ(termexit(run), 0);
    termstop(run);
}

} // namespace
