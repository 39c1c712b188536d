// Turns the UTF-8 sources of the product's texts into code page 437.
//
//   cp437conv pages OUT.cpp COUNT DIR
//       the booklet: DIR/001.txt .. DIR/COUNT.txt, each the exact text of one page, become the
//       table pagetab in a C++ source file.
//   cp437conv book OUT HEADING TITLE.txt CHAPTER.txt...
//       a Bible book: the title lines, then per chapter file (named by its number) two empty
//       lines, the heading " HEADING n" and its verses, one "n text" line each in the source,
//       set as rows of at most 78 bytes with CR LF line ends.
//
// A file that is missing, a byte that is not UTF-8 or a character that code page 437 lacks
// ends it with status 1 and a message that names the file and the line: the build stops there.
#include "cp437.h"
#include "readfile.h"
#include "verserows.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

[[noreturn]] void
fail(const std::string &where, const std::string &what)
{
    std::cerr << where << ": " << what << "\n";
    exit(1);
}

std::string
codepoint(char32_t u)
{
    char s[16];
    snprintf(s, sizeof s, "U+%04X", static_cast<unsigned>(u));
    return s;
}

// Decodes UTF-8 and maps every character to its code page byte; names the place of a fault.
std::string
tocp437(const std::string &utf8, const std::string &path)
{
    std::string out;
    const auto *bytes = reinterpret_cast<const unsigned char *>(utf8.data());
    const int len = static_cast<int>(utf8.size());
    int line = 1, col = 1;
    for (int i = 0; i < len; col++) {
        std::string where = path + ":" + std::to_string(line) + ":" + std::to_string(col);
        char32_t u;
        int n = decodeutf8(bytes + i, len - i, &u);
        if (n <= 0)
            fail(where, "not UTF-8");
        i += n;
        if (u == '\n') {
            out += '\n';
            line++;
            col = 0;
            continue;
        }
        int byte = cp437byte(u);
        if (byte < 0x20 || u == U'\u00A0')
            fail(where, "character " + codepoint(u) + " has no place in the text");
        out += static_cast<char>(byte);
    }
    return out;
}

std::string
readsource(const std::string &path)
{
    std::string utf8;
    if (!readfile(path, utf8))
        fail(path, std::filesystem::exists(path) ? "cannot be read" : "is missing");
    return utf8;
}

void
writefile(const std::string &path, const std::string &data)
{
    std::ofstream out(path, std::ios::binary);
    out << data;
    if (!out)
        fail(path, "cannot be written");
}

std::string
cliteral(const std::string &bytes)
{
    std::string s = "\"";
    for (unsigned char c : bytes) {
        if (c == '\n') {
            s += "\\n\"\n    \"";
        } else if (c == '"' || c == '\\') {
            s += '\\';
            s += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F || c == '?') {
            char oct[8];
            snprintf(oct, sizeof oct, "\\%03o", c);
            s += oct;
        } else {
            s += static_cast<char>(c);
        }
    }
    return s + "\"";
}

int
pages(const std::string &out, int count, const std::string &dir)
{
    std::string src = "// Made by cp437conv from the page files; edit those instead.\n"
                      "#include \"booklet.h\"\n\nconst char *const pagetab[] = {\n";
    for (int p = 1; p <= count; p++) {
        char name[16];
        snprintf(name, sizeof name, "/%03d.txt", p);
        std::string text = tocp437(readsource(dir + name), dir + name);
        src += "    // page " + std::to_string(p) + "\n    " + cliteral(text) + ",\n";
    }
    src += "};\n";
    writefile(out, src);
    return 0;
}

struct verse {
    int number;
    std::string text;
};

std::vector<verse>
readverses(const std::string &path)
{
    std::istringstream lines(tocp437(readsource(path), path));
    std::vector<verse> verses;
    std::string line;
    for (int n = 1; std::getline(lines, line); n++) {
        std::string where = path + ":" + std::to_string(n);
        size_t blank = line.find(' ');
        if (line.empty() || blank == 0 || blank == std::string::npos ||
            line.find_first_not_of("0123456789") != blank)
            fail(where, "a verse line is its number, a blank and its text");
        if (line.find('~') != std::string::npos)
            fail(where, "\"~\" marks chapters in the reader and cannot stand in the text");
        verses.push_back({std::stoi(line.substr(0, blank)), line.substr(blank + 1)});
    }
    return verses;
}

int
book(const std::string &out, const std::string &heading, const std::string &titlefile,
     const std::vector<std::string> &chapters)
{
    std::string text;
    std::istringstream titles(tocp437(readsource(titlefile), titlefile));
    for (std::string line; std::getline(titles, line);)
        text += line + "\r\n";
    for (const std::string &path : chapters) {
        int number = std::stoi(std::filesystem::path(path).stem().string());
        text += "\r\n\r\n " + heading + " " + std::to_string(number) + "\r\n";
        for (const verse &v : readverses(path))
            if (setverse(v.number, v.text, text, "\r\n") > verserowlimit)
                fail(path + ": verse " + std::to_string(v.number), "a word too long");
    }
    writefile(out, text);
    return 0;
}

} // namespace

int
main(int argc, char **argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 4 && args[0] == "pages")
        return pages(args[1], std::stoi(args[2]), args[3]);
    if (args.size() >= 4 && args[0] == "book")
        return book(args[1], args[2], args[3], {args.begin() + 4, args.end()});
    std::cerr << "usage: cp437conv pages OUT.cpp COUNT DIR\n"
                 "       cp437conv book OUT HEADING TITLE.txt CHAPTER.txt...\n";
    return 2;
}
