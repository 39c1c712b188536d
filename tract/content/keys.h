// The keys of tract's two screens, with what the key help and --help say of them.
#pragma once

#include "keytable.h"

enum readeraction {
    readernothing, nextpage, prevpage, firstpage, lastpage, opencontents, readerback, readerhelp,
    readerend,
};
extern const keytable readerkeys; // the reader; its lines with a shell label make --help's keys

enum contentsaction {
    contentsnothing, entryup, entrydown, leftcolumn, rightcolumn, openentry, leavecontents,
    contentshelp,
};
extern const keytable contentskeys;
