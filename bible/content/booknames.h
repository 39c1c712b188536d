// The 66 books of the Bible by this edition's Dutch names, matched to a module's books by their
// OSIS names. Code page 437 ("\x89" is "ë", "\x81" is "ü", "\x8B" is "ï").
#pragma once

struct biblebook {
    const char *osis;          // the OSIS name: "1Cor"
    const char *name;          // the book's name: "1 Korinthe"
    const char *place;         // before a chapter's number: "Psalm 23", else the name
    const char *abbreviations; // the Dutch short forms taken as they stand, blank-separated
};

constexpr int nbiblebooks = 66;
extern const biblebook biblebooks[nbiblebooks];
