// The keys of tract's screens, in the order the key help lists them.
#include "keys.h"

namespace {

// Binds key codes to actions for four screens and holds the Dutch help text beside them, so a key
// and its explanation change together. A row without keys only explains something; a row with null
// labels only binds, its text being in the row before. Thus the Down row describes both
// directions, and the Up row must stay right after it, in the order the text names them. Labels
// are code page 437 bytes: \x19 and \x18 are arrows, \xA2 an accented o. A hex escape swallows any
// hex digits that follow, so split the literal before one.
constexpr keyline reader[] = {
    {{extkey(scandown)}, nextpage, "\x19 \x18", "de volgende, de vorige bladzijde",
     "pijl omlaag, omhoog"},
    {{extkey(scanup)}, prevpage, nullptr, nullptr},
    {{' '}, nextpage, "Spatie", "de volgende bladzijde", "Spatie"},
    {{extkey(scanhome)}, firstpage, "Home End", "de eerste, de laatste bladzijde", "Home, End"},
    {{extkey(scanend)}, lastpage, nullptr, nullptr},
    {{extkey(scanwheeldown)}, nextpage, "muiswiel", "een bladzijde verder, terug", "muiswiel"},
    {{extkey(scanwheelup)}, prevpage, nullptr, nullptr},
    {{'I', 'i'}, opencontents, "I", "de inhoud: een hoofdstuk kiezen", "I",
     "de inhoud: kies met de pijltjes, open met Enter,\nterug met Esc"},
    {{'Z', 'z', '/'}, readerfind, "Z of /", "zoeken: woorden in het boekje", "Z of /",
     "zoeken: een of meer woorden in het boekje; de lijst\ntoont de bladzijden, Enter opent er een"},
    {{'N', 'n'}, readernextfound, "N", "de volgende bladzijde met een treffer", "N"},
    {{'P', 'p'}, readerprevfound, "P", "de vorige bladzijde met een treffer", "P"},
    {{keybackspace}, readerback, "Backspace", "terug naar waar u was v\xA2\xA2r de laatste sprong",
     "Backspace",
     "terug naar de bladzijde van v\xA2\xA2r de laatste sprong\n(uit de inhoud, een treffer, N of P); zo tot 50\nbladzijden terug"},
    {{'?', extkey(scanf1)}, readerhelp, "? of F1", "deze hulp", "? of F1",
     "alle toetsen van het scherm waarop u bent"},
    {{}, readernothing, "Ctrl-L", "het scherm opnieuw tekenen", "Ctrl-L"},
    {{'E', 'e', 'Q', 'q'}, readerend, "E of Q", "stoppen", "E of Q"},
};

// These rows stop after the screen text, leaving the shell members at their defaults. A click is
// only a candidate: tocscreen turns openclicked into openentry when the mouse is on an entry, so
// column 50, row 10 opens the right column's tocrow 7.
constexpr keyline contents[] = {
    {{extkey(scanup)}, entryup, "\x18 \x19", "langs alle hoofdstukken"},
    {{extkey(scandown)}, entrydown, nullptr, nullptr},
    {{extkey(scanleft)}, leftcolumn, "\x1B \x1A", "de linker, de rechter kolom"},
    {{extkey(scanright)}, rightcolumn, nullptr, nullptr},
    {{extkey(scanwheelup)}, entryup, "muiswiel", "langs alle hoofdstukken"},
    {{extkey(scanwheeldown)}, entrydown, nullptr, nullptr},
    {{keyenter}, openentry, "Enter", "het gekozen hoofdstuk openen"},
    {{extkey(scanclick)}, openclicked, "muisklik", "dat hoofdstuk openen"},
    {{keyesc}, leavecontents, "Esc", "terug naar de bladzijde"},
    {{'?', extkey(scanf1)}, contentshelp, "? of F1", "deze hulp"},
    {{}, contentsnothing, "Ctrl-L", "het scherm opnieuw tekenen"},
};

// Printable characters must stay unbound here, since they belong to the query; that is why help is
// on F1 alone, without the '?' of the other tables. The editing keys are listed without codes for
// the same reason.
constexpr keyline find[] = {
    {{}, findnothing, "letters", "een of meer woorden uit het boekje"},
    {{}, findnothing, "genade God", "de bladzijden met alle woorden, in elke volgorde"},
    {{}, findnothing, "geloof", "ook de woorden die ermee beginnen: gelooft"},
    {{}, findnothing, "\"Zoon Gods\"", "tussen aanhalingstekens: hele woorden, zo op rij"},
    {{}, findnothing, "HEERE", "hoofdletters: alleen in hoofdletters, als ze er staan"},
    {{}, findnothing, "\x1b \x1a Home End", "de cursor in het veld"},
    {{}, findnothing, "Backspace Del", "een letter wissen"},
    {{keyenter}, findsubmit, "Enter", "zoeken"},
    {{keyesc}, findleave, "Esc", "terug naar de bladzijde"},
    {{extkey(scanf1)}, findhelp, "F1", "deze hulp"},
};

// No text is typed in this list, so '?' can ask for help again.
constexpr keyline found[] = {
    {{extkey(scanup)}, foundup, "\x18 \x19", "een bladzijde hoger, lager in de lijst"},
    {{extkey(scandown)}, founddown, nullptr, nullptr},
    {{extkey(scanpgup)}, foundpgup, "PgUp PgDn", "een scherm van de lijst terug, verder"},
    {{extkey(scanpgdn)}, foundpgdn, nullptr, nullptr},
    {{extkey(scanhome)}, foundfirst, "Home End", "de eerste, de laatste in de lijst"},
    {{extkey(scanend)}, foundlast, nullptr, nullptr},
    {{keyenter}, foundopen, "Enter", "de gekozen bladzijde openen"},
    {{keyesc}, foundleave, "Esc", "terug zonder te kiezen"},
    {{'?', extkey(scanf1)}, foundhelp, "? of F1", "deze hulp"},
    {{}, foundnothing, "Ctrl-L", "het scherm opnieuw tekenen"},
};

} // namespace

// The row arrays are private to this file; other code reaches them through these four objects,
// which are const yet externally linked through keys.h.
const keytable findkeys = keysof(find);
const keytable foundkeys = keysof(found);
const keytable readerkeys = keysof(reader);
// tocscreen passes this one table to both keyaction and keyhelp, so the help lists the same rows
// that decide the action.
const keytable contentskeys = keysof(contents);
