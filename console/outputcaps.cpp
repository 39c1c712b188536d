// The capabilities the output uses, from the loaded terminal's terminfo description, with the
// few corrections that description does not carry.
#include "outputstate.h"

#include "terminfo.h"

namespace picture {

void
loadcapabilities()
{
    capabilities &k = o.cap;
    struct named {
        std::string *cap;
        const char *name;
    };
    const named strings[] = {
        {&k.cup, "cup"},     {&k.hpa, "hpa"},     {&k.vpa, "vpa"},   {&k.cuf, "cuf"},
        {&k.cub, "cub"},     {&k.cub1, "cub1"},   {&k.cud1, "cud1"}, {&k.cr, "cr"},
        {&k.csr, "csr"},     {&k.ind, "ind"},     {&k.indn, "indn"}, {&k.ri, "ri"},
        {&k.rin, "rin"},     {&k.el, "el"},       {&k.ech, "ech"},   {&k.clear, "clear"},
        {&k.il, "il"},       {&k.il1, "il1"},     {&k.dl, "dl"},     {&k.dl1, "dl1"},
        {&k.ich, "ich"},     {&k.ich1, "ich1"},
        {&k.setaf, "setaf"}, {&k.setab, "setab"}, {&k.op, "op"},     {&k.sgr0, "sgr0"},
        {&k.bold, "bold"},   {&k.rev, "rev"},     {&k.civis, "civis"}, {&k.cnorm, "cnorm"},
        {&k.bel, "bel"},     {&k.smacs, "smacs"}, {&k.rmacs, "rmacs"}, {&k.enacs, "enacs"},
        {&k.acsc, "acsc"},
    };
    for (const named &s : strings)
        *s.cap = terminfostring(s.name);
    k.bce = terminfoflag("bce");
    k.am = terminfoflag("am");
    k.xenl = terminfoflag("xenl");
    k.colours = k.setaf.empty() || k.setab.empty() ? 0 : terminfonumber("colors");
    k.rgb = k.colours >= directcolours;
    // The xterm types are also claimed by emulators (xterm.js, VS Code's terminal) that fill
    // the rows a multi-row scroll down brings in with the default colour, not the pen's: they
    // scroll down by repeated ri, which all keep the background.
    if (terminfoname().rfind("xterm", 0) == 0 && !k.ri.empty())
        k.rin.clear();
    // terminfo has no string that ends bold or inverse alone, only sgr0, which takes the
    // colours with it. Where bold and inverse are the ECMA-48 ones, so are their ends: SGR 22
    // and 27 then save sending both colours again after every bright foreground.
    k.boldoff = k.bold == "\033[1m" ? "\033[22m" : "";
    k.revoff = k.rev == "\033[7m" ? "\033[27m" : "";
}

} // namespace picture
