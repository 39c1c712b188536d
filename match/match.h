// Matching a query against verses: the words a reader typed, parsed once, and the test of one
// verse's text. Plain functions on plain data, with no screen and no books, so that the search
// box and the command line give the same hits.
//
// The rules:
// - The query's words must all occur in the verse, in any order. Words in double quotes form a
//   phrase: they must stand in that order, one after the other (an unclosed quote runs to the
//   end of the query). Phrases and single words may be mixed: "eeuwig leven" geloof.
// - A query word matches the verse's words that begin with it: "geloof" finds geloof, geloofd,
//   gelooft; "God" finds God, Gods, Gode, but not afgoden. A word in quotes matches the whole
//   word only: "eeuwig leven" finds no "eeuwigheid leven", and "God" in quotes no Gods.
// - Case and accents do not count ("aaron" finds A\x84ron), nor do the brackets round added
//   words, punctuation or row breaks; a row break or a punctuation mark ends a word, a bracket
//   does not ("o[ns]" is "ons"). The ij-letter 0x98 (as the screen shows "ij") is the two letters
//   i j, wherever it stands.
// - A query word in capitals of two letters or more ("HEERE") matches only words in capitals,
//   so that the covenant Name is told from "Heere". That holds where the texts searched have
//   the word in capitals at all: a search over many texts lets a word of capitals that none of
//   them holds in capitals ("ZACHEUS", typed with caps lock on) match in any case
//   (settlecapitals).
//
// Texts are code page 437 bytes: the search box's field as typed, or a verse as the book file
// holds it (its rows joined by their line feeds, without the verse number). A caller with text in
// another character set turns it into code page 437 first.
//
// It knows texts only: what a text is (a verse, a page) and where the texts come from is the
// caller's.
#pragma once

#include <cstdint>

constexpr int maxterms = 16;     // words of one query; the rest are left out
constexpr int maxtermbytes = 48; // folded bytes of a query word; a longer word is cut
constexpr int maxspans = 64;     // found words foundwords reports for one verse

// One word of a query: folded (lower case, no accents, ij for 0x98), whether it asks for
// capitals, and the phrase it belongs to (single words are a phrase of one).
struct queryterm {
    char folded[maxtermbytes];
    std::int16_t len;
    bool capitals;
    std::int16_t phrase; // terms of one phrase have the same number and stand in order
    bool whole;          // in quotes, so the whole word and not its start
};

struct query {
    queryterm terms[maxterms];
    std::int16_t nterms;
    std::int16_t nphrases;
};

// Where a found word stands in a verse's text: its first byte and its length, as offsets into
// the text that was matched (brackets inside the word included).
struct wordspan {
    std::int32_t from;
    std::int32_t len;
};

// Parses what a reader typed. False when it holds no word at all (nothing to look for).
bool parsequery(const char *text, query *q);
// Whether the verse text [text, end) holds every word and phrase of the query.
bool versematches(const query &q, const char *text, const char *end);
// The words of the verse that make it match, in text order, at most max of them: every word
// that matches a single query word, and the words of each phrase where it stands. 0 when the
// verse does not match.
int foundwords(const query &q, const char *text, const char *end, wordspan *spans, int max);
// The text as matching sees it: its words folded, one blank between them, none at the ends.
// Writes at most size bytes to out; returns their number.
int foldtext(const char *text, char *out, int size);

// The rule for capitals over all the texts a search looks in. walk calls look with
// each text [text, end) in turn, until look returns false.
using textlook = bool (*)(const char *text, const char *end, void *lookctx);
using textwalk = void (*)(void *walkctx, textlook look, void *lookctx);
// Lets each word of capitals in the query that no text holds in capitals match in any case.
// Walks the texts only when the query has a word of capitals, and only until each such word is
// seen. True when a word was let go of its capitals, so that the search can say so.
bool settlecapitals(query *q, textwalk walk, void *walkctx);
