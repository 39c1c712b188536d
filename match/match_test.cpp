// The matcher on its own: texts and queries of every kind, with no books and no screen.
#include "excerpt.h"
#include "match.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// The quick test that the command line uses (a verse folded whole and looked through sixteen
// bytes at a time, or cut word by word with an early stop) must give what the found words give,
// which the search box lists: on texts where words, brackets, accents and row breaks fall on
// every side of a block's edge, texts past the room of a cut, and queries of each kind.
TEST(Matching, TheQuickTestAgreesWithTheFoundWords)
{
    const char *pieces[] = {"en", "En", "EN", "heere", "HEERE", "Heere", "[de]", "o[ns]", "\x89",
                            "\x98", "Z\x98n", "\x90", "\x91", "Gods", "afgoden", ",", " ", " ",
                            " ", "\n", "\n  ", "12", "a", "zijn", "eeuwige", "leven", "A\x84ron",
                            "[", "]", ":", "enen", "geloof", "~", "\x7F", "\xB3"};
    const char *queries[] = {"en", "EN", "heere", "HEERE", "\"eeuwige leven\"", "leven gods",
                             "ij", "z\x98", "o", "ons", "de", "\x89", "e", "12", "ae", "aaron",
                             "\"en en en\"", "\"de heere\" zijn", "geloof EN", "zzz", "\"en\"",
                             "\"eeuwige\" leven", "\"z\x98n\"", "\"HEERE\"", "\"o\""};
    std::mt19937 random(2024);
    std::vector<std::string> texts = {"", "en", std::string(3000, 'e') + " en"};
    for (int n = 0; n < 600; n++) {
        std::string t;
        int length = static_cast<int>(random() % 120);
        for (int k = 0; k < length; k++)
            t += pieces[random() % (sizeof pieces / sizeof *pieces)];
        texts.push_back(t);
    }
    std::string many; // more words than a cut has room for, the word looked for at the end
    for (int k = 0; k < 1100; k++)
        many += "a ";
    texts.push_back(many + "heere");
    texts.push_back(many.substr(0, 2040) + "heere");
    for (const char *typed : queries) {
        query q;
        ASSERT_TRUE(parsequery(typed, &q)) << typed;
        for (const std::string &t : texts) {
            wordspan spans[maxspans];
            const char *b = t.data(), *e = b + t.size();
            bool matches = versematches(q, b, e);
            ASSERT_EQ(matches, foundwords(q, b, e, spans, maxspans) > 0)
                << "query \"" << typed << "\", text \"" << t << "\"";
            ASSERT_EQ(foundwords(q, b, e, nullptr, 0), matches ? 1 : 0); // no room for words
        }
    }
}

TEST(Excerpts, FromALittleBeforeTheFirstFoundWord)
{
    struct excerptcase {
        const char *verse;
        const char *query;
        const char *shown; // found words in capitals
    };
    const excerptcase cases[] = {
        {" En Hij zeide: Een zeker mens had twee zonen.", "zonen",
         "En Hij zeide: Een zeker mens had twee ZONEN."},
        {" Gelijk [ons] overgeleverd\n   hebben", "ons", "Gelijk ONS overgeleverd hebben"},
        {" En de jongste van hen zeide tot den vader: Vader! geef mij het deel van het goed,\n"
         "   dat [mij] toekomt. En hij deelde hun het goed.",
         "toekomt goed", "...deel van het GOED, dat mij TOEKOMT. En hij deelde hun h"},
        {" Want alzo lief heeft God de wereld gehad, dat Hij Zijn eniggeboren Zoon gegeven heeft, "
         "opdat een iegelijk die in Hem gelooft, niet verderve, maar het eeuwige leven hebbe.",
         "\"eeuwige leven\"", "...gelooft, niet verderve, maar het EEUWIGE LEVEN hebbe."},
        {" Zie, het verloren schaap.", "zie", "ZIE, het verloren schaap."},
        {" Zeide: zij, [zij] die Zijn", "zij", "Zeide: ZIJ, ZIJ die ZIJN"},
        {" Zie\x07het\tschaap.", "schaap", "Zie het SCHAAP."}, // a control byte is a blank
        {" A b c d e f g h i j k l m n o p q r s t u v w x y z a b c d e f g h i j k l m n o p q r"
         " s t u v w x y z",
         "q", "...k l m n o p Q r s t u v w x y z a b c d e f g h i j k l"},
    };
    for (const excerptcase &c : cases) {
        query q;
        ASSERT_TRUE(parsequery(c.query, &q));
        const char *end = c.verse + std::strlen(c.verse);
        wordspan spans[maxspans];
        int n = foundwords(q, c.verse, end, spans, maxspans);
        ASSERT_GT(n, 0) << c.query;
        hitexcerpt x;
        makeexcerpt(c.verse, end, spans, n, &x);
        std::string shown;
        for (int i = 0; x.text[i]; i++)
            shown += (x.lit >> i & 1) ? static_cast<char>(std::toupper(x.text[i])) : x.text[i];
        EXPECT_EQ(shown, c.shown) << c.query;
        EXPECT_LE(std::strlen(x.text), static_cast<size_t>(excerptwidth));
    }
}

} // namespace
