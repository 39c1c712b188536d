// The notices of the state file: what failed, with which file, and what is kept.
#include "saving.h"

#include "safetext.h"

#include <cerrno>
#include <cstdio>

namespace {

// The limit handed to safetext for both kinds of notice; a longer path is shortened there with "
// ..." and keeps its end, so the file's own name stays readable.
constexpr std::size_t pathmost = 60; // characters of a file name in a notice

// Why a call failed, in the reader's words.
std::string
reason(int error)
{
    // error is an errno value; calls that differ only in detail share one text, as EACCES and
    // EPERM do.
    switch (error) {
    case ENOSPC: return "de schijf is vol";
    case EDQUOT: return "uw schijfruimte is op";
    case EROFS: return "de schijf is alleen-lezen";
    case EACCES:
    case EPERM: return "geen toegang";
    case ENAMETOOLONG: return "de naam is te lang";
    case ENOTDIR: return "een deel van de naam is geen map";
    case ENOENT: return "een map ontbreekt";
    case EIO: return "een fout van de schijf";
    case EEXIST:
    case EISDIR: return "de naam van het tijdelijke bestand is bezet";
    default: break;
    }
    // A number without a case is still told, so 24 gives "fout 24".
    return "fout " + std::to_string(error);
}

// The path fills the first %s and why the second; a format with one %s ignores why. The path is an
// argument, never the format, so a percent sign in it prints as it is.
std::string
fill(const char *format, const std::string &path, const std::string &why = "")
{
    char buf[512];
    // Text beyond 511 bytes is cut, and buf still ends in a null.
    std::snprintf(buf, sizeof buf, format, path.c_str(), why.c_str());
    return buf;
}

} // namespace

std::string
keepnoticetext(const keepproblem &p)
{
    std::string path = safetext(p.path, pathmost, true);
    // There is no default: keepfine, or a fault without a case, ends at the empty string below.
    switch (p.fault) {
    case keepfine: break;
    case keepnofolder:
        return fill("Uw leesplaats wordt niet bewaard: de map %s kan niet gemaakt of geopend "
                    "worden (%s).", path, reason(p.error));
    case keepnotown:
        return fill("Uw leesplaats wordt niet bewaard: %s is niet alleen van u (een "
                    "koppeling, van een ander, of anderen mogen erin schrijven).", path);
    case keepnotfile:
        return fill("Uw leesplaats wordt niet bewaard: %s is geen gewoon bestand.", path);
    case keepunread:
        return fill("Uw leesplaats wordt niet bewaard: %s kan niet gelezen worden (%s).", path,
                    reason(p.error));
    case keeplater:
        return fill("%s is van een nieuwere versie van dit programma; het blijft zoals het is "
                    "en uw leesplaats wordt niet bewaard.", path);
    // The promised retry holds because failed() leaves saving on for this fault and for
    // keepunwritten, and sv.written keeps the old state, so the next keepidle sees a difference.
    case keeplocked:
        return fill("Uw leesplaats is nu niet bewaard: een ander venster houdt %s bezet. Bij "
                    "de volgende stap wordt het opnieuw geprobeerd.", path);
    case keepunwritten:
        return fill("Uw leesplaats kon niet bewaard worden in %s (%s). Bij de volgende stap "
                    "wordt het opnieuw geprobeerd.", path, reason(p.error));
    }
    return "";
}

// keepbegin shows this when the read reported damage or a line made no sense.
std::string
damagednoticetext(const std::string &path)
{
    return fill("Een deel van %s was onleesbaar en is overgeslagen; de rest is gebruikt.",
                safetext(path, pathmost, true));
}
