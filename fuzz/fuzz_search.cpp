// Fuzz target: a book file of any bytes and a text typed in the search box. The book is
// searched twice, once loaded and once read from its file as another book's search reads it:
// both must give the same hits (the file read by the loader's rules, a verse at a time), and
// every hit must name a verse that versepos finds. The text is also parsed as a query (its
// words, the hits' excerpts, the found words of every verse), taken as a reference and folded
// for matching.
//
// Input: byte 0 picks the book (modulo 5); byte 1 is the length of the typed text that follows
// (at most 64, up to its first NUL); the rest is the book file.
#include "check.h"
#include "scratch.h"
#include "bible.h"
#include "content/texts.h"
#include "loadbook.h"
#include "scripted.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t maxtyped = 64;

std::vector<verseplace>
found()
{
    return std::vector<verseplace>(hits, hits + nhits);
}

bool
sameplaces(const std::vector<verseplace> &a, const std::vector<verseplace> &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); i++)
        if (a[i].book != b[i].book || a[i].chapter != b[i].chapter ||
            a[i].number != b[i].number || a[i].verse != b[i].verse || a[i].pos != b[i].pos)
            return false;
    return true;
}

void
checkhits(const bookview &v, std::int16_t b)
{
    for (int i = 0; i < nhits; i++) {
        const verseplace &h = hits[i];
        expect(h.book == b, "a hit in a book that was not searched");
        expect(h.chapter >= 0 && h.chapter < v.nchapters, "a hit outside the chapter table");
        expect(i == 0 || h.chapter >= hits[i - 1].chapter, "hits out of order");
        expect(h.number == headingnumber(v, h.chapter), "a hit with another chapter number");
        std::int32_t pos = versepos(v, h.chapter, h.verse);
        expect(pos >= 0 && pos < v.end, "a hit whose verse cannot be found");
    }
}

// The query as parsed, the excerpts of the hits, and the found words of each hit's verse.
void
checkquery(const char *typed)
{
    query q;
    bool words = parsequery(typed, &q);
    expect(words == (q.nterms > 0), "a query without words that says it has some");
    expect(q.nterms <= maxterms && q.nphrases <= q.nterms, "a query out of range");
    for (int i = 0; i < q.nterms; i++) {
        const queryterm &t = q.terms[i];
        expect(t.len > 0 && t.len <= maxtermbytes, "a query word of no length or too long");
        expect(t.phrase >= 0 && t.phrase < q.nphrases, "a query word outside its phrases");
        expect(i == 0 || t.phrase == q.terms[i - 1].phrase ||
                   t.phrase == q.terms[i - 1].phrase + 1,
               "query words out of order");
    }
    for (int i = 0; i < nhits; i++) {
        const hitexcerpt &x = hitexcerptof(i);
        std::size_t n = strnlen(x.text, sizeof x.text);
        expect(n <= static_cast<std::size_t>(excerptwidth), "an excerpt wider than its row");
        expect((x.lit >> n) == 0, "a lit cell past the excerpt's end");
    }
}

void
checkspans(const verseview &v)
{
    wordspan spans[maxspans];
    int n = foundwords(lastquery, v.text, v.end, spans, maxspans);
    expect(versematches(lastquery, v.text, v.end) == (n > 0), "found words and match disagree");
    for (int i = 0; i < n; i++) {
        expect(spans[i].from >= 0 && spans[i].len > 0 &&
                   spans[i].from + spans[i].len <= v.end - v.text,
               "a found word outside its verse");
        expect(i == 0 || spans[i].from >= spans[i - 1].from + spans[i - 1].len,
               "found words out of order");
    }
}

void
checkfold(const char *typed)
{
    char out[maxtyped];
    int n = foldtext(typed, out, static_cast<int>(sizeof out));
    expect(n >= 0 && n <= static_cast<int>(sizeof out), "folded length out of range");
    for (int i = 0; i < n; i++) {
        expect(out[i] != '[' && out[i] != ']', "a bracket in the folded text");
        expect(out[i] != ' ' || (i > 0 && i < n - 1 && out[i - 1] != ' '),
               "a leading, trailing or double blank in the folded text");
    }
}

} // namespace

extern "C" int
LLVMFuzzerInitialize(int *, char ***)
{
    scratch::make("fuzz_search");
    textbuf = static_cast<char *>(std::malloc(textsize));
    return 0;
}

extern "C" int
LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::int16_t b = static_cast<std::int16_t>(data[0] % nbooks);
    std::size_t ntyped = data[1] < size - 2 ? data[1] : size - 2;
    ntyped = ntyped < maxtyped ? ntyped : maxtyped;
    std::string typed(reinterpret_cast<const char *>(data + 2), ntyped);
    typed = typed.c_str(); // up to its first NUL, as the box never holds one
    std::string file(reinterpret_cast<const char *>(data + 2 + ntyped), size - 2 - ntyped);
    scratch::enter();
    std::FILE *f = std::fopen(bookfile[b], "wb");
    if (!f || std::fwrite(file.data(), 1, file.size(), f) != file.size() || std::fclose(f) != 0)
        broken("cannot write the book file");

    scriptstart();
    book = b;
    if (!loadorrefuse()) {
        std::remove(bookfile[b]);
        scratch::leave();
        return 0;
    }
    char folded[maxtyped];
    // A book named before the words ("rom/genade") is the one book searched; the others are
    // out of the search, not skipped.
    std::int16_t scoped;
    const char *rest = searchscope(typed.c_str(), &scoped);
    bool words = foldtext(rest, folded, static_cast<int>(sizeof folded)) > 0;
    searchbooks(typed.c_str());
    const int inscope = scoped < 0 ? (1 << nbooks) - 1 : 1 << scoped;
    expect(!words || morehits || skippedbooks == (inscope & ~(1 << b)),
           "the other books were not skipped"); // a search that stopped at its room stops there
    expect(scoped < 0 || nhits == 0 || scoped == b, "a hit outside the book named");
    checkhits(loadedview(), b);
    checkquery(typed.c_str());
    walkbook(
        b,
        [](const verseview &v, void *) {
            checkspans(v);
            return true;
        },
        nullptr);
    std::vector<verseplace> inmemory = found();

    // The same book read from its file, while another book (empty) is the loaded one.
    book = static_cast<std::int16_t>((b + 1) % nbooks);
    textend = 0;
    textbuf[0] = '\0';
    nchapters = 0;
    searchbooks(typed.c_str());
    expect(sameplaces(found(), inmemory), "the loaded book and its file give other hits");

    reference r;
    if (parsereference(typed.c_str(), &r))
        expect(r.namefrom >= 0 && r.namelen >= 0 &&
                   static_cast<std::size_t>(r.namefrom + r.namelen) <= typed.size() &&
                   r.book >= -2 && r.book < nbooks && r.chapter >= 0,
               "a reference out of range");
    passage ps[8];
    int n = parsepassages(typed.c_str(), ps, 8);
    expect(n >= -1 && n <= 8, "more passages than their room");
    for (int i = 0; i < n; i++)
        expect(ps[i].namefrom >= 0 && ps[i].namelen >= 0 &&
                   static_cast<std::size_t>(ps[i].namefrom + ps[i].namelen) <= typed.size() &&
                   ps[i].book >= -2 && ps[i].book < nbooks && ps[i].chapter >= 0,
               "a passage out of range");
    checkfold(typed.c_str());

    std::remove(bookfile[b]);
    scratch::leave();
    return 0;
}
