// The keys of tract's screens, in the order the key help lists them.
#include "keys.h"

namespace {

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
    {{keybackspace}, readerback, "Backspace", "terug naar waar u was v\xA2\xA2r de laatste sprong",
     "Backspace",
     "terug naar de bladzijde van v\xA2\xA2r de laatste sprong\nvanuit de inhoud; zo tot 50 bladzijden terug"},
    {{'?', extkey(scanf1)}, readerhelp, "? of F1", "deze hulp", "? of F1",
     "alle toetsen van het scherm waarop u bent"},
    {{}, readernothing, "Ctrl-L", "het scherm opnieuw tekenen", "Ctrl-L"},
    {{'E', 'e', 'Q', 'q'}, readerend, "E of Q", "stoppen", "E of Q"},
};

constexpr keyline contents[] = {
    {{extkey(scanup)}, entryup, "\x18 \x19", "langs alle hoofdstukken"},
    {{extkey(scandown)}, entrydown, nullptr, nullptr},
    {{extkey(scanleft)}, leftcolumn, "\x1B \x1A", "de linker, de rechter kolom"},
    {{extkey(scanright)}, rightcolumn, nullptr, nullptr},
    {{keyenter}, openentry, "Enter", "het gekozen hoofdstuk openen"},
    {{keyesc}, leavecontents, "Esc", "terug naar de bladzijde"},
    {{'?', extkey(scanf1)}, contentshelp, "? of F1", "deze hulp"},
    {{}, contentsnothing, "Ctrl-L", "het scherm opnieuw tekenen"},
};

} // namespace

const keytable readerkeys = keysof(reader);
const keytable contentskeys = keysof(contents);
