// The keys of the Bible reader's screens, in the order the key help lists them.
#include "keys.h"

namespace {

// Ties the keys of each screen to actions and to the Dutch words that explain them, so that what a
// key does and what the help says of it stand in one row. A row holds key codes, an action and its
// help texts; a row with nullptr leaves the explaining to a row above it, and a row without keys
// is there for its texts. Each screen has its own array, handed out at the end as a table, so one
// key may mean different things: H chooses a chapter in the text pane but goes to a book's first
// hit in the list of hits.
constexpr int up = extkey(scanup), down = extkey(scandown), left = extkey(scanleft),
              right = extkey(scanright), pgup = extkey(scanpgup), pgdn = extkey(scanpgdn),
              home = extkey(scanhome), end = extkey(scanend), del = extkey(scandel),
              f1 = extkey(scanf1), wheelup = extkey(scanwheelup),
              wheeldown = extkey(scanwheeldown), click = extkey(scanclick);

// Only the rows of the text pane have a fifth and a sixth string. The fifth names the keys again,
// in words where the third has the arrow signs \x18 and \x19; the sixth, where given, is a longer
// explanation with its own line breaks. Letters are listed in both cases because 'G' and 'g' are
// different codes. Space runs the action of PgDn yet has its own help line, and the wheel has
// actions of its own because it moves three lines where an arrow moves one.
constexpr keyline text[] = {
    {{up}, textup, "\x18 \x19", "een regel terug, verder", "pijl omhoog, omlaag"},
    {{down}, textdown, nullptr, nullptr},
    {{pgup}, textpgup, "PgUp PgDn", "een bladzijde terug, verder", "PgUp, PgDn"},
    {{pgdn}, textpgdn, nullptr, nullptr},
    {{' '}, textpgdn, "Spatie", "een bladzijde verder", "Spatie"},
    {{home}, textstart, "Home End", "naar het begin, naar het einde van het boek", "Home, End"},
    {{end}, textfinish, nullptr, nullptr},
    {{wheelup}, textwheelup, "muiswiel", "drie regels terug, verder", "muiswiel"},
    {{wheeldown}, textwheeldown, nullptr, nullptr},
    {{'G', 'g'}, textguide, "G", "de gids langs veertien kernteksten", "G",
     "de gids langs veertien kernteksten (terug met V of Esc)"},
    {{'H', 'h'}, textchapter, "H", "een hoofdstuk kiezen", "H"},
    {{'B', 'b'}, textbook, "B", "een ander Bijbelboek kiezen", "B"},
    {{'I', 'i'}, textinfo, "I", "over deze uitgave", "I",
     "over deze uitgave (bladeren met PgUp en PgDn,\nterug met V of Esc)"},
    {{'Z', 'z', '/'}, textsearch, "Z of /", "zoeken: een woord, of een plaats als Johannes 3:16",
     "Z of /",
     "zoeken: een woord in de vijf boeken, of een plaats zoals\n"
     "Johannes 3:16, joh 3 16, Ps 23:1 of 15:11 (in dit boek)"},
    {{'N', 'n'}, textnext, "N", "de volgende treffer van de laatste zoekopdracht", "N"},
    {{'P', 'p'}, textprev, "P", "de vorige treffer", "P"},
    {{keybackspace}, textback, "Backspace", "terug naar waar u was v\xA2\xA2r de laatste sprong",
     "Backspace",
     "terug naar waar u was v\xA2\xA2r de laatste sprong (een menu,\n"
     "een treffer, een plaats, N, P); zo tot 50 plaatsen terug"},
    {{'K', 'k'}, textcopy, "K", "het bovenste vers met zijn plaats kopi\x89ren", "K",
     "het bovenste vers met zijn plaats op het klembord zetten\n"
     "(waar de terminal dat kan)"},
    {{'M', 'm'}, textmarks, "M", "bladwijzers: bewaren, erheen gaan, wissen", "M",
     "bladwijzers: een cijfer 1 tot 9 bewaart de plaats van\n"
     "nu, Enter gaat erheen, Del wist er een, Esc terug"},
    {{'U', 'u'}, textedition, "U", "een andere uitgave: de vijf boeken of een module", "U",
     "een andere uitgave kiezen: deze vijf boeken of een\nmodule van SWORD (bijbel --modules)"},
    {{'?', f1}, texthelp, "? of F1", "deze hulp", "? of F1",
     "alle toetsen van het scherm waarop u bent"},
    {{}, textnothing, "Ctrl-L", "het scherm opnieuw tekenen", "Ctrl-L"},
    {{'E', 'e', 'Q', 'q', keyesc}, textleave, "E, Q of Esc", "stoppen", "E, Q of Esc"},
};

// The wheel runs the actions of the arrows here, so it moves the choice by one line, unlike in the
// text pane. PgUp and PgDn go straight to the first and last line, not a page further.
constexpr keyline menu[] = {
    {{up}, menuup, "\x18 \x19", "een regel hoger, lager"},
    {{down}, menudown, nullptr, nullptr},
    {{wheelup}, menuup, "muiswiel", "een regel hoger, lager"},
    {{wheeldown}, menudown, nullptr, nullptr},
    {{click}, menuclick, "muisklik", "die regel kiezen; ernaast: terug"},
    {{pgup}, menufirst, "PgUp PgDn", "de eerste, de laatste regel"},
    {{pgdn}, menulast, nullptr, nullptr},
    {{keyenter}, menuchoose, "Enter", "kiezen"},
    {{keyesc}, menuleave, "Esc", "terug zonder te kiezen"},
    {{'?', f1}, menuhelp, "? of F1", "deze hulp"},
    {{}, menunothing, "Ctrl-L", "het scherm opnieuw tekenen"},
};

// Runs the actions of the menu, so a change to what menuup or menuchoose does reaches this screen
// too. Only the keys differ: the wheel has no row, and Home and End do the same as PgUp and PgDn,
// whose help line already tells of the first and the last.
constexpr keyline edition[] = {
    {{up}, menuup, "\x18 \x19", "een regel hoger, lager"},
    {{down}, menudown, nullptr, nullptr},
    {{pgup}, menufirst, "PgUp PgDn", "de eerste, de laatste regel"},
    {{pgdn}, menulast, nullptr, nullptr},
    {{home}, menufirst, nullptr, nullptr},
    {{end}, menulast, nullptr, nullptr},
    {{keyenter}, menuchoose, "Enter", "kiezen"},
    {{click}, menuclick, "muisklik", "die uitgave kiezen"},
    {{keyesc}, menuleave, "Esc", "terug zonder te kiezen"},
    {{'?', f1}, menuhelp, "? of F1", "deze hulp"},
    {{}, menunothing, "Ctrl-L", "het scherm opnieuw tekenen"},
};

// The books stand in columns, so up and down step to the previous and next book while left and
// right change column.
constexpr keyline bookgrid[] = {
    {{up}, gridup, "\x18 \x19", "het vorige, het volgende boek"},
    {{down}, griddown, nullptr, nullptr},
    {{left}, gridleft, "\x1b \x1a", "de kolom ernaast"},
    {{right}, gridright, nullptr, nullptr},
    {{pgup}, gridfirst, "PgUp PgDn", "het eerste, het laatste boek"},
    {{pgdn}, gridlast, nullptr, nullptr},
    {{home}, gridfirst, "Home End", "het eerste, het laatste boek"},
    {{end}, gridlast, nullptr, nullptr},
    {{keyenter}, gridchoose, "Enter", "kiezen"},
    {{click}, gridclick, "muisklik", "dat boek kiezen"},
    {{keyesc}, gridleave, "Esc", "terug zonder te kiezen"},
    {{'?', f1}, gridhelp, "? of F1", "deze hulp"},
    {{}, gridnothing, "Ctrl-L", "het scherm opnieuw tekenen"},
};

// Shares the grid actions with the books, but with the axes turned: gridleft is one chapter back
// and gridup ten, so in a book without gaps left goes from 23 to 22 and up from 23 to 13. What an
// action means thus depends on the grid that carries it out. The ten digits share griddigit, so
// the digit itself has to come from the key; 0 is among them for numbers such as 10.
constexpr keyline chaptergrid[] = {
    {{left}, gridleft, "\x1b \x1a", "het vorige, het volgende hoofdstuk"},
    {{right}, gridright, nullptr, nullptr},
    {{up}, gridup, "\x18 \x19", "tien hoofdstukken terug, verder"},
    {{down}, griddown, nullptr, nullptr},
    {{pgup}, gridfirst, "PgUp PgDn", "het eerste, het laatste hoofdstuk"},
    {{pgdn}, gridlast, nullptr, nullptr},
    {{home}, gridfirst, "Home End", "het eerste, het laatste hoofdstuk"},
    {{end}, gridlast, nullptr, nullptr},
    {{'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'}, griddigit, "cijfers",
     "het hoofdstuk met dat nummer"},
    {{keyenter}, gridchoose, "Enter", "kiezen"},
    {{click}, gridclick, "muisklik", "dat hoofdstuk kiezen"},
    {{keyesc}, gridleave, "Esc", "terug zonder te kiezen"},
    {{'?', f1}, gridhelp, "? of F1", "deze hulp"},
    {{}, gridnothing, "Ctrl-L", "het scherm opnieuw tekenen"},
};

// Typed characters belong to the field, so ? has no row here and F1 alone asks for help. In the
// rows without keys the first text shows what to type. The cursor and erasing keys run
// searchnothing: their rows tell what these keys do in the field without tying an action to them.
// Up and down recall earlier searches, and a paste has a key code of its own.
constexpr keyline search[] = {
    {{}, searchnothing, "letters", "een woord, of een plaats als Johannes 3:16"},
    // The rules of a search, each with an example.
    {{}, searchnothing, "genade God", "de verzen met alle woorden, in elke volgorde"},
    {{}, searchnothing, "geloof", "ook de woorden die ermee beginnen: gelooft"},
    {{}, searchnothing, "\"Zoon Gods\"", "tussen aanhalingstekens: hele woorden, zo op rij"},
    {{}, searchnothing, "HEERE", "hoofdletters: alleen in hoofdletters, als ze er staan"},
    {{}, searchnothing, "Zacheus", "accenten tellen niet: ook Zache\x81s"},
    {{}, searchnothing, "rom/genade", "alleen in dat boek; zo ook Romeinen: genade"},
    {{up}, searchrecallback, "\x18 \x19", "een eerdere zoekopdracht terug, verder"},
    {{down}, searchrecallon, nullptr, nullptr},
    {{left, right, home, end}, searchnothing, "\x1b \x1a Home End", "de cursor in het veld"},
    {{keybackspace, del}, searchnothing, "Backspace Del", "een letter wissen"},
    {{extkey(scanpaste)}, searchpaste, "plakken", "geplakte tekst in het veld, een regel als spatie"},
    {{keyenter}, searchsubmit, "Enter", "zoeken, of naar de plaats gaan"},
    {{keyesc}, searchleave, "Esc", "terug naar de tekst"},
    {{f1}, searchhelp, "F1", "deze hulp"},
};

// The five book letters share hitbook, so which book is meant has to come from the key. B is a
// switch: it narrows the list to the book of the chosen hit, and pressed again brings back all
// hits. PgUp and PgDn move by a page here, which leaves the first and last hit to Home and End.
constexpr keyline hit[] = {
    {{up}, hitup, "\x18 \x19", "een treffer hoger, lager"},
    {{down}, hitdown, nullptr, nullptr},
    {{wheelup}, hitup, "muiswiel", "een treffer hoger, lager"},
    {{wheeldown}, hitdown, nullptr, nullptr},
    {{click}, hitclick, "muisklik", "die treffer openen; ernaast: terug"},
    {{pgup}, hitpgup, "PgUp PgDn", "een bladzijde treffers terug, verder"},
    {{pgdn}, hitpgdn, nullptr, nullptr},
    {{home}, hitfirst, "Home End", "de eerste, de laatste treffer"},
    {{end}, hitlast, nullptr, nullptr},
    {{'P', 'L', 'J', 'H', 'R', 'p', 'l', 'j', 'h', 'r'}, hitbook, "P L J H R",
     "de eerste treffer in dat boek"},
    {{'B', 'b'}, hitnarrow, "B", "alleen de treffers in het boek van de gekozen; weer alle"},
    {{keyenter}, hitopen, "Enter", "de treffer in de tekst openen"},
    {{keyesc}, hitleave, "Esc", "terug zonder te kiezen"},
    {{'?', f1}, hithelp, "? of F1", "deze hulp"},
    {{}, hitnothing, "Ctrl-L", "het scherm opnieuw tekenen"},
};

// The text pane's help for G also names V and Esc as the way out, so a change to these keys has to
// be made there too.
constexpr keyline guide[] = {
    {{up}, guideprevious, "\x18 \x19", "de vorige, de volgende tekst"},
    {{down}, guidenext, nullptr, nullptr},
    {{'V', 'v', keyesc}, guideleave, "V of Esc", "de gids verlaten"},
    {{click}, guideclick, "muisklik", "ernaast: de gids verlaten"},
    {{'?', f1}, guidehelp, "? of F1", "deze hulp"},
    {{}, guidenothing, "Ctrl-L", "het scherm opnieuw tekenen"},
};

constexpr keyline info[] = {
    {{pgup}, infoprevious, "PgUp PgDn", "de vorige, de volgende bladzijde"},
    {{pgdn}, infonext, nullptr, nullptr},
    {{wheelup}, infoprevious, "muiswiel", "de vorige, de volgende bladzijde"},
    {{wheeldown}, infonext, nullptr, nullptr},
    {{'V', 'v', keyesc}, infoleave, "V of Esc", "terug naar de tekst"},
    {{'?', f1}, infohelp, "? of F1", "deze hulp"},
    {{}, infonothing, "Ctrl-L", "het scherm opnieuw tekenen"},
};

// The digits 1 to 9 share markkeep, so the number of the bookmark has to come from the key; 0 has
// no row. A digit keeps the present place and does not go to the bookmark of that number: that
// takes Enter on the chosen line or a click.
constexpr keyline mark[] = {
    {{'1', '2', '3', '4', '5', '6', '7', '8', '9'}, markkeep, "1 tot 9",
     "de plaats van nu bewaren onder dat cijfer"},
    {{up}, markup, "\x18 \x19", "een bladwijzer hoger, lager"},
    {{down}, markdown, nullptr, nullptr},
    {{wheelup}, markup, "muiswiel", "een bladwijzer hoger, lager"},
    {{wheeldown}, markdown, nullptr, nullptr},
    {{click}, markclick, "muisklik", "naar die bladwijzer gaan; ernaast: terug"},
    {{pgup}, markfirst, "PgUp PgDn", "de eerste, de laatste bladwijzer"},
    {{pgdn}, marklast, nullptr, nullptr},
    {{keyenter}, markgo, "Enter", "naar de gekozen bladwijzer gaan"},
    {{del}, markclear, "Del", "de gekozen bladwijzer wissen"},
    {{keyesc}, markleave, "Esc", "terug naar de tekst"},
    {{'?', f1}, markhelp, "? of F1", "deze hulp"},
    {{}, marknothing, "Ctrl-L", "het scherm opnieuw tekenen"},
};

} // namespace

// keysof is given the array alone and no row marks an end, so a row added above needs no count
// changed here. The arrays have static storage and last as long as the program.
const keytable textkeys = keysof(text);
const keytable menukeys = keysof(menu);
// Needs a table apart from menukeys, though the actions are the same, because its keys and help
// lines differ.
const keytable editionkeys = keysof(edition);
const keytable bookgridkeys = keysof(bookgrid);
const keytable chaptergridkeys = keysof(chaptergrid);
const keytable searchkeys = keysof(search);
const keytable hitkeys = keysof(hit);
const keytable guidekeys = keysof(guide);
const keytable infokeys = keysof(info);
const keytable markkeys = keysof(mark);
