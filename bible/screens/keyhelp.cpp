// The key help of each screen of the Bible reader: every key it takes, also those that its
// status line has no room for.
#include "bible.h"

#include <iterator>

namespace {

// Each entry pairs the key names with what they do, in the order shown here. The strings are in
// code page 437: \x18 and \x19 are the up and down arrows, \x1b and \x1a right below are left and
// right, and \xA2 is an accented o. A hex escape swallows every hex digit after it, so the
// character that follows one must not be 0-9 or a-f.
constexpr keyentry textkeys[] = {
    {"\x18 \x19", "een regel terug, verder"},
    {"PgUp PgDn", "een bladzijde terug, verder"},
    {"G", "de gids langs veertien kernteksten"},
    {"H", "een hoofdstuk kiezen"},
    {"B", "een ander Bijbelboek kiezen"},
    {"I", "over deze uitgave"},
    {"Z of /", "zoeken: een woord, of een plaats als Johannes 3:16"},
    {"N", "de volgende treffer van de laatste zoekopdracht"},
    {"P", "de vorige treffer"},
    {"Backspace", "terug naar waar u was v\xA2\xA2r de laatste sprong"},
    {"M", "bladwijzers: bewaren, erheen gaan, wissen"},
    {"? of F1", "deze hulp"},
    {"Ctrl-L", "het scherm opnieuw tekenen"},
    {"E of Esc", "stoppen"},
};

constexpr keyentry menukeys[] = {
    {"\x18 \x19", "een regel hoger, lager"},
    {"PgUp PgDn", "de eerste, de laatste regel"},
    {"Enter", "kiezen"},
    {"Esc", "terug zonder te kiezen"},
    {"? of F1", "deze hulp"},
    {"Ctrl-L", "het scherm opnieuw tekenen"},
};

// The vertical arrows follow reading order, so down on the last book of a column goes on at the
// top of the next one.
constexpr keyentry bookgridkeys[] = {
    {"\x18 \x19", "het vorige, het volgende boek"},
    {"\x1b \x1a", "de kolom ernaast"},
    {"PgUp PgDn", "het eerste, het laatste boek"},
    {"Home End", "het eerste, het laatste boek"},
    {"Enter", "kiezen"},
    {"Esc", "terug zonder te kiezen"},
    {"? of F1", "deze hulp"},
    {"Ctrl-L", "het scherm opnieuw tekenen"},
};

// Ten back or on is one row of the grid; down from chapter 18 of 25 stops at 25. Digits typed in a
// row build one number while such a chapter exists: in a book of 30, 3 and then 5 ends on chapter
// 5.
constexpr keyentry chaptergridkeys[] = {
    {"\x1b \x1a", "het vorige, het volgende hoofdstuk"},
    {"\x18 \x19", "tien hoofdstukken terug, verder"},
    {"PgUp PgDn", "het eerste, het laatste hoofdstuk"},
    {"Home End", "het eerste, het laatste hoofdstuk"},
    {"cijfers", "het hoofdstuk met dat nummer"},
    {"Enter", "kiezen"},
    {"Esc", "terug zonder te kiezen"},
    {"? of F1", "deze hulp"},
    {"Ctrl-L", "het scherm opnieuw tekenen"},
};

// Typed characters go into the search field, so help is listed under F1 alone here, without the
// question mark.
constexpr keyentry searchkeys[] = {
    {"letters", "een woord, of een plaats als Johannes 3:16"},
    {"\x18 \x19", "een eerdere zoekopdracht terug, verder"},
    {"\x1b \x1a Home End", "de cursor in het veld"},
    {"Backspace Del", "een letter wissen"},
    {"Enter", "zoeken, of naar de plaats gaan"},
    {"Esc", "terug naar de tekst"},
    {"F1", "deze hulp"},
};

constexpr keyentry hitkeys[] = {
    {"\x18 \x19", "een treffer hoger, lager"},
    {"PgUp PgDn", "een bladzijde treffers terug, verder"},
    {"Home End", "de eerste, de laatste treffer"},
    {"P L J H R", "de eerste treffer in dat boek"},
    {"Enter", "de treffer in de tekst openen"},
    {"Esc", "terug zonder te kiezen"},
    {"? of F1", "deze hulp"},
    {"Ctrl-L", "het scherm opnieuw tekenen"},
};

// This table and infokeys hold help text only. The guide and information screens pass tables of
// the same names to keyaction, so a key changed there needs its line changed here as well.
constexpr keyentry guidekeys[] = {
    {"\x18 \x19", "de vorige, de volgende tekst"},
    {"V of Esc", "de gids verlaten"},
    {"? of F1", "deze hulp"},
    {"Ctrl-L", "het scherm opnieuw tekenen"},
};

constexpr keyentry infokeys[] = {
    {"PgUp PgDn", "de vorige, de volgende bladzijde"},
    {"V of Esc", "terug naar de tekst"},
    {"? of F1", "deze hulp"},
    {"Ctrl-L", "het scherm opnieuw tekenen"},
};

constexpr keyentry markskeys[] = {
    {"1 tot 9", "de plaats van nu bewaren onder dat cijfer"},
    {"\x18 \x19", "een bladwijzer hoger, lager"},
    {"PgUp PgDn", "de eerste, de laatste bladwijzer"},
    {"Enter", "naar de gekozen bladwijzer gaan"},
    {"Del", "de gekozen bladwijzer wissen"},
    {"Esc", "terug naar de tekst"},
    {"? of F1", "deze hulp"},
    {"Ctrl-L", "het scherm opnieuw tekenen"},
};

// Taking the array by reference lets n be deduced from the table, so an entry can be added without
// keeping a count. A plain pointer would not match.
template <std::size_t n>
void
help(const keyentry (&entries)[n])
{
    keyhelp(entries, static_cast<int>(n));
}

} // namespace

// The tables are local to this file; other code reaches them through functions without arguments
// such as this one.
void
textkeyhelp()
{
    help(textkeys);
}

void
menukeyhelp()
{
    help(menukeys);
}

void
bookgridkeyhelp()
{
    help(bookgridkeys);
}

void
chaptergridkeyhelp()
{
    help(chaptergridkeys);
}

void
searchkeyhelp()
{
    help(searchkeys);
}

void
hitkeyhelp()
{
    help(hitkeys);
}

void
guidekeyhelp()
{
    help(guidekeys);
}

void
infokeyhelp()
{
    help(infokeys);
}

void
markskeyhelp()
{
    help(markskeys);
}
