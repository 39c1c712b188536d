/*
 * Gives tests a throwaway folder of small book files and a way to compare the screen before and
 * after. bookfolderstart moves into a fresh temporary folder and resets the reader, so writebook's
 * relative names land there; bookfolderend goes back and deletes it. The two share scratch and
 * home, so they must be called in pairs and not nested.
 */
#include "testbooks.h"

#include "bible.h"
#include "console.h"
#include "scripted.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

std::string scratch;
std::string home;

} // namespace

void
readerstart()
{
    scriptstart();
    biblereset();
    textbuf = static_cast<char *>(std::malloc(textsize));
}

void
bookfolderstart()
{
    char here[4096];
    home = getcwd(here, sizeof here) ? here : ".";
    // mkdtemp overwrites the six X's in place, so it needs a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "bibletestXXXXXX").string();
    scratch = mkdtemp(pattern.data());
    if (chdir(scratch.c_str()) != 0)
        std::abort();
    readerstart();
}

void
bookfolderend()
{
    biblereset();
    if (chdir(home.c_str()) != 0)
        std::abort();
    // With an error code, a failed removal is ignored instead of throwing.
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
}

void
writebook(const std::string &name, const std::string &bytes)
{
    std::ofstream out(name, std::ios::binary);
    out << bytes;
}

std::string
makebook(const std::string &word, int chapters, int verses)
{
    std::string s = " TITEL\r\n";
    for (int c = 1; c <= chapters; c++) {
        s += "\r\n\r\n " + word + " " + std::to_string(c) + "\r\n";
        // Numbers below 10 get a leading blank, so verse 9 of chapter 1 reads " 9 vers 9 van 1".
        for (int v = 1; v <= verses; v++)
            s += (v < 10 ? " " : "") + std::to_string(v) + " vers " + std::to_string(v) +
                 " van " + std::to_string(c) + "\r\n";
    }
    return s;
}

void
writeallbooks()
{
    writebook("PSALMEN", makebook("Psalm", 20));
    writebook("LUKAS", makebook("Lukas", 24));
    writebook("JOHANNES", makebook("Johannes", 21));
    writebook("HANDELIN.GEN", makebook("Handelingen", 28));
    writebook("ROMEINEN", makebook("Romeinen", 16));
}

std::string
panerow(int row)
{
    std::string s = rowtext(row);
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

std::vector<cell>
snapshot()
{
    std::vector<cell> s;
    for (int r = 1; r <= 25; r++)
        for (int c = 1; c <= 80; c++)
            s.push_back(cellat(c, r));
    return s;
}

std::string
changed(const std::vector<cell> &before)
{
    for (int r = 1; r <= 25; r++)
        for (int c = 1; c <= 80; c++) {
            // Row by row, as snapshot stored them: column 3 of row 2 is index 82.
            const cell &b = before[static_cast<size_t>((r - 1) * 80 + c - 1)];
            if (cellat(c, r).ch != b.ch || cellat(c, r).attr != b.attr)
                return std::to_string(c) + "," + std::to_string(r);
        }
    return "";
}
