// The keys of tract's two screens, with what the key help and --help say of them.
#pragma once

#include "keytable.h"

enum readeraction {
    readernothing, nextpage, prevpage, firstpage, lastpage, opencontents, readerback, readerhelp,
    readerend, readerfind, readernextfound, readerprevfound,
};
extern const keytable readerkeys; // the reader; its lines with a shell label make --help's keys

enum contentsaction {
    contentsnothing, entryup, entrydown, leftcolumn, rightcolumn, openentry, leavecontents,
    contentshelp, openclicked,
};
extern const keytable contentskeys;

// The search box: a key without an action of its own is typed or edits the field.
enum findaction { findnothing, findsubmit, findleave, findhelp };
extern const keytable findkeys;

// The list of pages with a hit.
enum foundaction {
    foundnothing, foundup, founddown, foundpgup, foundpgdn, foundfirst, foundlast, foundopen,
    foundleave, foundhelp,
};
extern const keytable foundkeys;
