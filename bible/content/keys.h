// The keys of the Bible reader's screens, with what the key help and --help say of them: a
// table for each screen, and the actions its key loop takes.
#pragma once

#include "keytable.h"

// The text pane; its lines with a shell label make --help's keys.
enum textaction {
    textnothing, textup, textdown, textpgup, textpgdn, textguide, textchapter, textbook,
    textinfo, textsearch, textnext, textprev, textback, textmarks, textedition, texthelp,
    textleave, textstart, textfinish, textwheelup, textwheeldown, textcopy,
};
extern const keytable textkeys;

// The book and chapter menus.
enum menuaction {
    menunothing, menuup, menudown, menufirst, menulast, menuchoose, menuleave, menuhelp, menuclick,
};
extern const keytable menukeys;
extern const keytable editionkeys; // the list of editions, which takes Home and End too

// The book menu of many books in columns, and the chapter menu of many chapters as a grid.
enum gridaction {
    gridnothing, gridup, griddown, gridleft, gridright, gridfirst, gridlast, griddigit, gridchoose,
    gridclick, gridleave, gridhelp,
};
extern const keytable bookgridkeys;
extern const keytable chaptergridkeys;

// The search box: a key without an action of its own is typed or edits the field.
enum searchaction {
    searchnothing, searchrecallback, searchrecallon, searchsubmit, searchleave, searchhelp,
    searchpaste,
};
extern const keytable searchkeys;

// The list of hits.
enum hitaction {
    hitnothing, hitclick, hitup, hitdown, hitpgup, hitpgdn, hitfirst, hitlast, hitbook, hitnarrow, hitopen,
    hitleave, hithelp,
};
extern const keytable hitkeys;

// The guide.
enum guideaction { guidenothing, guideprevious, guidenext, guideleave, guidehelp, guideclick };
extern const keytable guidekeys;

// The info pages.
enum infoaction { infonothing, infoprevious, infonext, infoleave, infohelp };
extern const keytable infokeys;

// The box of bookmarks.
enum markaction {
    marknothing, markclick, markkeep, markup, markdown, markfirst, marklast, markgo, markclear, markleave,
    markhelp,
};
extern const keytable markkeys;
