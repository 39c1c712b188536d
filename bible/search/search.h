// Finding words or going to a verse across the books (the matching rules: match.h), the search
// box, the list of hits and the pane after a search. This room writes these globals; the
// others read them here.
#pragma once

#include "edition/book.h"
#include "excerpt.h"
#include "match.h"

#include <cstdint>

constexpr int maxhits = 5000;     // hits one search keeps, in book order

// The book a search names before its words, "rom/genade" or "Romeinen: genade", in *b (-1
// none: all five books), and where the words start.
const char *searchscope(const char *text, std::int16_t *b);
// The matcher's rule of capitals over book only (-1 all count books, walked by walk): a word of
// capitals that none of their verses holds in capitals is let match in any case; true when one
// was.
using bookwalk = bool (*)(std::int16_t b, versevisitor visit, void *ctx);
bool settlebookcapitals(query *q, std::int16_t only, std::int16_t count, bookwalk walk);
// Finds the words in all five books, or in the one named before them; the number of hits.
int searchbooks(const char *words);
// A hit's row in the list, made the first time it is asked for (with the rows after it).
const hitexcerpt &hitexcerptof(int i);
extern verseplace hits[maxhits];   // the last search's hits
extern int nhits;
extern bool morehits;              // it stopped at maxhits with more to find
extern bool anycase;               // a word of capitals was found in any case
extern std::int16_t searchedbook;  // the one book it looked in, -1 all five
extern int hitat;                  // the hit shown last, -1 before the first
extern std::uint8_t skippedbooks;  // bit b: book b's file was missing at the last search
extern query lastquery;             // what the last search looked for

void searchbox();    // Z, z and /: the search box, and the list of hits
int pickhit(const char *typed); // the list of the last search's hits: the one chosen, or -1
void gotohit(int i); // shows hit i: its verse marked, the found words lit, its place told
// A verse of the loaded book marked, on the pane's top row (under its chapter's heading when
// it follows right under it), or in the last full pane when it stands near the book's end.
void showverse(int chapter, std::int32_t verse);
// A chapter of the loaded book (by its index) from its start, or with a verse shown as
// showverse shows it; verse -1 the chapter's start.
void gotoplace(int chapter, std::int32_t verse);
void nexthit();      // N and n: the next hit after the pane's top line, round to the first
void prevhit();      // P and p: the hit before it, round to the last
void lightpane();    // lights the found words on the pane's rows, after a jump to a hit
bool stoplight();    // the found words no longer lit (a new search or another jump); were they
bool hittold();      // whether the status line tells the hit jumped to, until the next key
void unmarkverse();  // the marked verse number and the told place back as they were
void forgetqueries(); // the search box's recall empty
void forgetsearch(); // no hits, no mark, no recall: as at start
