// svmodule: the input of SWORD's importer (imp2vs) for the tests' small Dutch module, made from
// this edition's own five books. Every reference is checked against the KJV versification
// before it is written, since imp2vs runs away on a verse that the versification lacks; a verse
// past its chapter's end there is left out.
//
//   svmodule BOOKS OUT     BOOKS the folder of the books' UTF-8 sources, OUT the importer's input
//
// Each verse becomes "$$$John 3:16" and its text, the added words in [brackets] marked as OSIS
// marks them.
#include <versificationmgr.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

using namespace sword;

namespace {

struct sourcebook {
    const char *folder;
    const char *osis;
};
constexpr sourcebook sources[] = {
    {"psalmen", "Ps"}, {"lukas", "Luke"}, {"johannes", "John"},
    {"handelingen", "Acts"}, {"romeinen", "Rom"},
};

// The verse's text as OSIS: the markup's own bytes escaped, brackets as added words.
std::string
osisof(const std::string &text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '[': out += "<transChange type=\"added\">"; break;
        case ']': out += "</transChange>"; break;
        default: out += c;
        }
    }
    return out;
}

} // namespace

int
main(int argc, char **argv)
{
    if (argc != 3) {
        std::fputs("usage: svmodule BOOKS OUT\n", stderr);
        return 2;
    }
    const VersificationMgr::System *kjv =
        VersificationMgr::getSystemVersificationMgr()->getVersificationSystem("KJV");
    std::ofstream out(argv[2], std::ios::binary);
    int written = 0;
    for (const sourcebook &s : sources) {
        // The number by OSIS name counts from 1, the books by number from 0.
        const VersificationMgr::Book *book =
            kjv->getBook(kjv->getBookNumberByOSISName(s.osis) - 1);
        if (!book) {
            std::fprintf(stderr, "svmodule: no %s in the KJV versification\n", s.osis);
            return 2;
        }
        for (int chapter = 1; chapter <= book->getChapterMax(); chapter++) {
            char name[32];
            std::snprintf(name, sizeof name, "/%s/%03d.txt", s.folder, chapter);
            std::ifstream in(std::string(argv[1]) + name, std::ios::binary);
            if (!in)
                continue; // the five books hold twenty psalms only
            for (std::string line; std::getline(in, line);) {
                std::istringstream words(line);
                int verse = 0;
                if (!(words >> verse) || verse < 1 || verse > book->getVerseMax(chapter))
                    continue;
                std::string text = line.substr(line.find(' ') + 1);
                out << "$$$" << s.osis << " " << chapter << ":" << verse << "\n"
                    << osisof(text) << "\n";
                written++;
            }
        }
    }
    out.close();
    if (!out || written == 0) {
        std::fprintf(stderr, "svmodule: nothing written to %s\n", argv[2]);
        return 2;
    }
    return 0;
}
