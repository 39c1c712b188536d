// screenshot: draws the documentation's pictures of the programs' screens as SVG files.
//
//   screenshot [--books DIR] OUTDIR [NAME...]
//
// Runs tract and bible on the in-memory console with the key script of each scene and writes
// OUTDIR/NAME.svg of the screen where the script ran out; all scenes, or only those named.
// bible reads its book files in DIR (by default the build's books folder).
#include "screenshot.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#ifndef BOOKS_DIR
#define BOOKS_DIR "books"
#endif

namespace {

int
usage()
{
    std::cerr << "usage: screenshot [--books DIR] OUTDIR [NAME...]\nscenes:";
    for (const scene &s : scenes())
        std::cerr << " " << s.name;
    std::cerr << "\n";
    return 2;
}

// Writes the file whole or not at all.
bool
writefile(const std::filesystem::path &path, const std::string &text)
{
    std::filesystem::path partial = path;
    partial += ".part";
    {
        std::ofstream out(partial, std::ios::binary);
        out << text;
        if (!out.flush())
            return false;
    }
    std::error_code ec;
    std::filesystem::rename(partial, path, ec);
    return !ec;
}

} // namespace

int
main(int argc, char **argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string booksdir = BOOKS_DIR;
    if (args.size() >= 2 && args[0] == "--books") {
        booksdir = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty() || args[0].starts_with("-"))
        return usage();
    const std::filesystem::path outdir = args[0];
    const std::vector<std::string> wanted(args.begin() + 1, args.end());
    for (const std::string &w : wanted) {
        bool known = false;
        for (const scene &s : scenes())
            known = known || s.name == w;
        if (!known) {
            std::cerr << "screenshot: no scene " << w << "\n";
            return usage();
        }
    }

    std::error_code ec;
    std::filesystem::create_directories(outdir, ec);
    booksdir = std::filesystem::absolute(booksdir, ec).string();
    int status = 0;
    for (const scene &s : scenes()) {
        bool chosen = wanted.empty();
        for (const std::string &w : wanted)
            chosen = chosen || s.name == w;
        if (!chosen)
            continue;
        std::string error;
        if (!runscene(s, booksdir, error)) {
            std::cerr << "screenshot: " << error << "\n";
            status = 1;
            continue;
        }
        const std::filesystem::path file = outdir / (s.name + ".svg");
        if (!writefile(file, screensvg(s.title))) {
            std::cerr << "screenshot: cannot write " << file.string() << "\n";
            status = 1;
            continue;
        }
        std::cout << file.string() << "\n";
    }
    return status;
}
