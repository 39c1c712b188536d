// The reader's fixed texts: status lines, book tables, chapter labels, guide and info pages.
// The guide and info pages write "ij" as two letters; "\x81" is "ü", "\x89" is "ë".
#include "texts.h"

#include <iterator>

// The arrows are bytes of code page 437: \x18 is up, \x19 down. A hex escape takes in every hex
// digit that follows it, so the character after one must not be 0-9 or a-f in either case; here
// the bracket ends it. Where such a character has to follow, end the literal and start a new one,
// as escapes are read before neighbouring literals are joined.
const char mainstatus[] = "   [\x18]   [\x19]   [PgUp]   [PgDn]    [G]ids    [H]oofdstuk    "
                          "[B]ijbelboek    [I]nfo    [E]inde";
const char infostatus[] = "   [PgUp]   [PgDn]   [V]erlaten";
const char guidestatus[] = "  [\x18](=vorige)   [\x19](=volgende)   [V]erlaten";
const char waitstatus[] = " Even geduld a.u.b.";
const char placestatus[] = " %s";
const char keptstatus[] = " [Backspace]: verder bij %s";
const char copiedstatus[] = " Gekopieerd: %s";
const char lackingstatus[] = " %s staat niet in deze uitgave";
// The "r" after \x89 is no hex digit, so the escape ends there and the word keeps its letter.
const char nocopystatus[] = " Naar het klembord kopi\x89ren kan deze terminal niet";
const char titletext[] = "bijbel - %s";
const char nomemory[] = "\nFout: Niet genoeg geheugen\n";
// Both arguments are strings, the book first and the module second.
const char modulebookmissing[] = "\nFout: Bijbelboek %s niet te lezen in module %s\n";

// Only the opening of a message: unlike nomemory and modulebookmissing it has no text or line end
// after the colon, so what is written next must bring both.
const char fault[] = "\nFout: ";
const char panefault[] = "Fout: movetext error\n";

const char markstitle[] = "Bladwijzers";
const char markelsewhere[] = "%s staat niet in de boeken van deze map; de bladwijzer blijft bewaard.";
const char markshint[] = "1-9 hier bewaren  Enter erheen  Del wissen  Esc terug";
const char emptymark[] = "-";
// The mark's number comes first as an int, then its place as a string. J and N stand for "ja" and
// "nee", so the answer is read by the Dutch letters.
const char replacemark[] = "Bladwijzer %d (%s) vervangen? J/N";

const char bookgridheading[] = "\xDD BIJBELBOEKEN \xDE";
// Three rows of one box, in line-drawing bytes of code page 437. Each row is 31 columns: cells of
// 3, 3, 3, 3, 7 and 5 between seven verticals. The middle row sets the widths, as " Enter " takes
// 7 and " Esc " takes 5; a changed key name needs the same change in the rows above and below. The
// arrows run down, up, left, right.
const char *const gridlegend[3] = {
    "\xDA\xC4\xC4\xC4\xC2\xC4\xC4\xC4\xC2\xC4\xC4\xC4\xC2\xC4\xC4\xC4\xC2"
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC2\xC4\xC4\xC4\xC4\xC4\xBF",
    "\xB3 \x19 \xB3 \x18 \xB3 \x1B \xB3 \x1A \xB3 Enter \xB3 Esc \xB3",
    "\xC0\xC4\xC4\xC4\xC1\xC4\xC4\xC4\xC1\xC4\xC4\xC4\xC1\xC4\xC4\xC4\xC1"
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC1\xC4\xC4\xC4\xC4\xC4\xD9",
};

// The number of books is written out here and does not follow nbooks.
const char thiseditionlabel[] = "Statenvertaling (vijf boeken)";
const char editionunreadable[] = "Die uitgave is nu niet te lezen.";

// The position in this table is the book's number everywhere: bookname, placename, firstlist and
// secondlist use the same order, so a book must move in all of them together. The first letters P,
// L, J, H and R must stay different, because bookbyletter finds a book by the first letter of its
// file. HANDELIN.GEN is the eleven-letter name split into eight and three, as DOS file names
// require.
const char *const bookfile[nbooks] = {"PSALMEN", "LUKAS", "JOHANNES", "HANDELIN.GEN", "ROMEINEN"};
const char *const bookname[nbooks] = {"Psalmen", "Lukas", "Johannes", "Handelingen", "Romeinen"};

namespace {

// The labels are chapter numbers, not positions: "8" is at index 7 but "18" at index 8. An index
// plus one gives the chapter in johanneslabels and romeinenlabels, but here only for the first
// eight.
const char *const psalmlabels[] = {"1",  "2",  "3",  "4",  "5",  "6",   "7",   "8",   "18",  "19",
                                   "22", "23", "24", "32", "40", "41", "42", "103", "139", "150"};
// Twelve chapters and then "meer" (more) at index 12, which is no chapter and must not be read as
// a number.
const char *const lukas1[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "meer"};
// The "..." at index 0 is no chapter either, so index i stands for chapter 12 + i: index 1 is 13
// and index 12 is 24.
const char *const lukas2[] = {"...", "13", "14", "15", "16", "17", "18",
                              "19",  "20", "21", "22", "23", "24"};
const char *const johanneslabels[] = {"1",  "2",  "3",  "4",  "5",  "6",  "7",
                                      "8",  "9",  "10", "11", "12", "13", "14",
                                      "15", "16", "17", "18", "19", "20", "21"};
// Split like Lukas but after 14, with "meer" at index 14.
const char *const handelingen1[] = {"1", "2",  "3",  "4",  "5",  "6",  "7",   "8",
                                    "9", "10", "11", "12", "13", "14", "meer"};
// Here index i stands for chapter 14 + i: index 3 is 17.
const char *const handelingen2[] = {"...", "15", "16", "17", "18", "19", "20", "21",
                                    "22",  "23", "24", "25", "26", "27", "28"};
const char *const romeinenlabels[] = {"1", "2",  "3",  "4",  "5",  "6",  "7",  "8",
                                      "9", "10", "11", "12", "13", "14", "15", "16"};

// Takes the array by reference so that n is deduced from its length; a plain pointer would lose
// it. The count thus follows the labels by itself: list(lukas1) gives {13, lukas1}, "meer"
// included. The pointer stays valid because the label arrays live as long as the program.
template <std::size_t n>
constexpr chapterlist
list(const char *const (&labels)[n])
{
    return {static_cast<int>(n), labels};
}

} // namespace

const chapterlist firstlist[nbooks] = {list(psalmlabels), list(lukas1), list(johanneslabels),
                                       list(handelingen1), list(romeinenlabels)};
// Where the count is 0 the labels are null, so the count must be tested before a label is read.
const chapterlist secondlist[nbooks] = {{0, nullptr}, list(lukas2), {0, nullptr},
                                        list(handelingen2), {0, nullptr}};

// The row count is written by hand and must match the text: one for the heading, one for each line
// feed in the body, and one for the body's last row, which has no line end. Johannes 3:16 has four
// line feeds in its body, so 1 + 4 + 1 = 6. The heading ends its own row with "\n\r". A changed
// line break in a body needs a changed count. The first entry introduces the guide and is not one
// of the numbered texts.
const guideentry guide[] = {
    {5, "  GIDS door het NIEUWE TESTAMENT\n\r",
     "Korte gids van 14 teksten uit het\n\rNieuwe Testament, die een indruk\n\r"
     "geven van de hoofdgedachte van\n\rdit boek."},
    {6, " (1)   Romeinen 3:23,24\n\r",
     "Want zij hebben allen gezondigd, en\n\rderven de heerlijkheid Gods;\n\r"
     "En worden om niet gerechtvaardigd\n\ruit Zijn genade, door de verlossing,\n\r"
     "die in Christus Jezus is."},
    {5, " (2)   Romeinen 6:23\n\r",
     "Want de bezoldiging der zonde is\n\rde dood; maar de genadegift Gods\n\r"
     "is het eeuwige leven, door Jezus\n\rChristus, onzen Heere."},
    {7, " (3)   Handelingen 16:30,31\n\r",
     "En hen buiten geleid hebbende,\n\rzeide hij: Lieve heren, wat moet ik\n\r"
     "doen, opdat ik zalig worde?\n\rEn zij zeiden: Geloof in den Heere\n\r"
     "Jezus Christus, en gij zult zalig\n\rworden, gij en uw huis."},
    {6, " (4)   Johannes 3:16\n\r",
     "Want alzo lief heeft God de wereld\n\rgehad, dat Hij Zijn eniggeboren Zoon\n\r"
     "gegeven heeft, opdat een iegelijk\n\rdie in Hem gelooft, niet verderve,\n\r"
     "maar het eeuwige leven hebbe."},
    {5, " (5)   2 Korinthe 5:20\n\r",
     "Zo zijn wij dan gezanten van\n\rChristuswege, alsof God door ons\n\r"
     "bade; wij bidden van Christuswege:\n\rLaat u met God verzoenen."},
    {7, " (6)   Johannes 10:27,28\n\r",
     "Mijn schapen horen Mijn stem, en Ik\n\rken dezelve, en zij volgen Mij;\n\r"
     "En Ik geef hun het eeuwige leven;\n\ren zij zullen niet verloren gaan in\n\r"
     "der eeuwigheid, en niemand zal\n\rdezelve uit Mijn hand rukken."},
    {4, " (7)   Romeinen 5:1\n\r",
     "Wij dan, gerechtvaardigd zijnde\n\ruit het geloof, hebben vrede bij\n\r"
     "God, door onzen Heere Jezus Christus."},
    {4, " (8)   Efeze 2:8\n\r",
     "Want uit genade zijt gij zalig\n\rgeworden, door het geloof; en dat\n\r"
     "niet uit u, het is Gods gave."},
    {8, " (9)   Galaten 2:20\n\r",
     "Ik ben met Christus gekruisigd; en ik\n\rleef, doch niet meer ik, maar\n\r"
     "Christus leeft in mij. En hetgeen ik\n\rnu in het vlees leef, dat leef ik\n\r"
     "door het geloof des Zoons van God,\n\rDie mij liefgehad heeft, en Zichzel-\n\r"
     "ven voor mij overgegeven heeft."},
    {4, " (10)  1 Timothe\x81s 2:3,4\n\r",
     "... God, onzen Zaligmaker, Die wil,\n\rdat alle mensen zalig worden, en tot\n\r"
     "kennis der waarheid komen."},
    {5, " (11)  1 Johannes 1:9\n\r",
     "Indien wij onze zonden belijden, Hij\n\ris getrouw en rechtvaardig, dat Hij\n\r"
     "ons de zonden vergeve, en ons\n\rreinige van alle ongerechtigheid."},
    {6, " (12)  Openbaring 3:20\n\r",
     "Zie, Ik sta aan de deur, en Ik klop;\n\rindien iemand Mijn stem zal horen, en\n\r"
     "de deur opendoen, Ik zal tot hem\n\rinkomen, en Ik zal met hem avondmaal\n\r"
     "houden, en hij met Mij."},
    {8, " (13)  1 Johannes 5:11,12\n\r",
     "En dit is de getuigenis, namelijk\n\rdat ons God het eeuwige leven\n\r"
     "gegeven heeft; en dit leven is in\n\rZijn Zoon.\n\rDie den Zoon heeft, die heeft het\n\r"
     "leven; die den Zoon van God niet\n\rheeft, die heeft het leven niet."},
    {8, " (14)  Openbaring 22:17\n\r",
     "En de Geest en de bruid zeggen:\n\rKom!\n\rEn die het hoort, zegge: Kom!\n\r"
     "En die dorst heeft, kome;\n\ren die wil, neme het water\n\rdes levens\n\rom niet."},
};
// Follows the table by itself: the introduction and 14 texts make 15. Other files need it because
// the header declares guide without a size. The "14 teksten" in the introduction and the numbers
// in the headings do not follow and must be changed by hand.
const std::int16_t nguide = static_cast<std::int16_t>(std::size(guide));

// Each page is one string joined from neighbouring literals, and only the comma after its "pagina"
// row ends it. Without that comma two pages would run together and the last pointer would be null,
// without a compile error. "\n" moves down and "\r" goes back to the left edge, so "\n\n\r" leaves
// one empty row. The last row of a page has no line end. The "van 3" is written out on every page
// and must agree with ninfopages. In the framed motto the text is padded with spaces to keep the
// right-hand bar under its corner.
const char *const infopage[ninfopages] = {
    // pagina 1: the books of the diskette
    "\n\n\r"
    " Deze diskette bevat de tekst van enkele gedeelten uit de Bijbel:\n\n\r"
    " * Het Evangelie naar de beschrijving van Lukas. Lukas was arts en een\n\r"
    "   reisgenoot van de apostel Paulus. Hij beschrijft met zorg het leven van\n\r"
    "   de Heere Jezus: Zijn geboorte, Zijn woorden en wonderen, Zijn lijden en\n\r"
    "   sterven, Zijn opstanding en hemelvaart. Bekend zijn vooral de\n\r"
    "   gelijkenissen van de verloren zoon en van de barmhartige Samaritaan.\n\n\r"
    " * Het Evangelie naar de beschrijving van Johannes. Johannes was een van\n\r"
    "   de twaalf discipelen: de discipel die Jezus liefhad. Hij schreef, opdat\n\r"
    "   de lezer zou geloven dat Jezus is de Christus, de Zoon van God, en\n\r"
    "   opdat hij, gelovende, het leven zou hebben in Zijn Naam\n\r"
    "   (Johannes 20:31).\n\n\r"
    " * De Handelingen der Apostelen, ook door Lukas geschreven. Dit boek\n\r"
    "   vertelt hoe de apostelen na de hemelvaart van de Heere Jezus het\n\r"
    "   Evangelie verkondigden, van Jeruzalem tot in Rome, en hoe de eerste\n\r"
    "   christelijke gemeenten ontstonden.\n\n\n\r"
    "                         pagina 1 van 3",
    // pagina 2: Romans, the Psalms, the booklet and the motto
    "\n\n\r"
    " * De brief van de apostel Paulus aan de Romeinen. Paulus, eerst een\n\r"
    "   vervolger van de gemeente, werd door de Heere Jezus geroepen tot apostel\n\r"
    "   van de heidenen. In deze brief legt hij uit hoe een mens rechtvaardig\n\r"
    "   wordt voor God: uit genade, door het geloof in Jezus Christus.\n\n\r"
    " * Uit het Oude Testament:\n\r"
    "   twintig van de 150 Psalmen, de liederen en gebeden van Isra\x89l, voor een\n\r"
    "   groot deel door koning David gedicht. Gekozen zijn onder meer de\n\r"
    "   Psalmen 1, 23, 103 en 139, die velen uit het hoofd kennen.\n\n\n\r"
    " Op deze diskette staat ook het programma VELMARIS, een boekje waarin u\n\r"
    " meer kunt lezen over de Bijbel: hoe hij tot ons kwam en wat hij zegt.\n\r"
    "   \xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF\n\r"
    "   \xB3 De Bijbel is geen boek voor de boekenkast, maar voor het   \xB3\n\r"
    "   \xB3                      hart.                                 \xB3\n\r"
    "   \xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9\n\n\n\n\r"
    "                         pagina 2 van 3",
    // pagina 3: the translation and the publisher
    "\n\r"
    " De tekst van deze Bijbelgedeelten is die van de Statenvertaling, waarin\n\r"
    " een aantal woorden nauwkeuriger en in hedendaagse taal is weergegeven,\n\r"
    " bijvoorbeeld:          krank = ziek\n\r"
    "                        naarstig = ijverig\n\r"
    "                        gekrookt = geknakt\n\r"
    " De woordelijke vertaling zelf is daarbij niet veranderd: het is de\n\r"
    " vertrouwde tekst van de Statenvertaling gebleven.\n\n\r"
    " De woorden en kopjes die in een minder heldere kleur staan, zijn door de\n\r"
    " vertalers toegevoegd om de tekst beter begrijpelijk te maken.\n\n\r"
    " Op dezelfde wijze is het gehele Nieuwe Testament uitgegeven, onder de\n\r"
    " titel \"Woord voor Woord\". Het is te verkrijgen bij de uitgever die\n\r"
    " hieronder genoemd wordt.\n\n\r"
    " Uitgave: Stichting De Kandelaar\n\r"
    "          p/a Kerkstraat 17\n\r"
    "          0000 KD Wilgendaal\n\r"
    "          tel.: 0000-517 204; b.g.g. 0000-517 209\n\n\n\r"
    "                         pagina 3 van 3",
};
