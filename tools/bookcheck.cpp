/*
 * Loads one book through the reader's own loader and compares the resulting text, row by row, with
 * a table of expected chapters and verse counts. Loading fills shared globals (textbuf, textend,
 * nchapters, chapterpos), so checkbook has to supply the buffer before load runs and can free it
 * only after the rows are copied out. A single checker travels through the steps: each sets where
 * before it tests, and fault joins that place to the message. When loading fails, only the raw
 * file is still examined, since the chapter positions can't be relied on.
 */
#include "bookcheck.h"

#include "bible.h"
#include "content/texts.h"
#include "readfile.h"
#include "scripted.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

constexpr size_t rowlimit = 78;
constexpr size_t headinglimit = 77;

struct checker {
    std::string name;                 // the book's display name
    std::vector<std::string> faults;
    std::string where;                // the place of the row being checked

    void fault(const std::string &what) { faults.push_back(name + " " + where + ": " + what); }
};

// Headings in book 0 read "Psalm 1", not the display name that faults and the versification table
// use.
std::string
headingword(int index)
{
    return index == 0 ? "Psalm" : bookname[index];
}

// Loads the book with the reader's own loader; false when the reader would stop.
bool
load(const std::string &dir, int index, checker &c)
{
    char here[4096];
    if (!getcwd(here, sizeof here) || chdir(dir.c_str()) != 0) {
        c.fault("folder " + dir + " cannot be entered");
        return false;
    }
    scriptstart();
    book = static_cast<std::int16_t>(index);
    bool ok = true;
    try {
        loadbook();
    } catch (const programexit &e) {
        // The reader stops on a missing file and on one past its limits: its own message tells
        // which ("Fout: Bijbelboek LUKAS is te groot ...").
        bool there = access(bookfile[index], F_OK) == 0;
        std::string said = e.text;
        std::size_t from = said.find("Fout: ");
        // Skips the six bytes of "Fout: "; a message without that prefix is kept whole.
        said = from == std::string::npos ? said : said.substr(from + 6);
        while (!said.empty() && said.back() == '\n')
            said.pop_back();
        c.fault(there ? "the reader refuses it: " + said
                      : std::string("file ") + bookfile[index] + " is missing");
        ok = false;
    }
    // The old folder must be back before checkbook opens dir + "/" + file, or a relative dir would
    // be looked up inside itself.
    if (chdir(here) != 0)
        ok = false;
    return ok;
}

// The rows of the loaded text from position from up to position to.
std::vector<std::string>
rows(std::int32_t from, std::int32_t to)
{
    std::vector<std::string> out;
    std::string row;
    for (std::int32_t p = from; p < to; p++) {
        if (textbuf[p] == '\n') {
            out.push_back(row);
            row.clear();
        } else {
            row += textbuf[p];
        }
    }
    // A last row without a newline still counts: "a\n\nb" gives "a", "" and "b", while "a\n" gives
    // just "a".
    if (!row.empty())
        out.push_back(row);
    return out;
}

void
checkverses(checker &c, const std::vector<std::string> &lines, int chapter, int verses)
{
    // The last verse number read, 0 until the first. A fault's place therefore names the verse
    // before the offending row: 3 straight after 1 is reported at "verse 1 row 3", the heading
    // being row 1.
    int verse = 0;
    for (size_t i = 1; i < lines.size(); i++) {
        const std::string &row = lines[i];
        c.where = "chapter " + std::to_string(chapter) + " verse " + std::to_string(verse) +
                  " row " + std::to_string(i + 1);
        // Blank rows separate chapters, so the final two rows may be empty; of six rows, those
        // with i 4 and 5.
        bool last = i + 2 >= lines.size();
        if (row.empty()) {
            if (!last)
                c.fault("an empty row inside the chapter");
            continue;
        }
        if (row.size() > rowlimit)
            c.fault("row of " + std::to_string(row.size()) + " bytes, more than 78");
        if (row.compare(0, 3, "   ") == 0) {
            if (verse == 0)
                c.fault("a continuation row before the first verse");
            continue;
        }
        int number = std::atoi(row.substr(0, 2).c_str());
        bool shaped = row.size() > 3 && row[2] == ' ' && row[3] != ' ' &&
                      (row[0] == ' ' || (row[0] >= '1' && row[0] <= '9')) && row[1] >= '0' &&
                      row[1] <= '9';
        if (!shaped) {
            c.fault("a row that is neither a verse nor its continuation");
            continue;
        }
        if (number != verse + 1)
            c.fault("verse " + std::to_string(number) + " where verse " +
                    std::to_string(verse + 1) + " belongs");
        // Counting resumes from the number found, so one gap gives one fault: after 1, 3 the next
        // expected is 4, and a chapter of three verses still ends correctly.
        verse = number;
    }
    c.where = "chapter " + std::to_string(chapter);
    if (verse != verses)
        c.fault("ends at verse " + std::to_string(verse) + ", has " + std::to_string(verses));
}

void
checkrawlines(checker &c, const std::string &raw)
{
    std::string text;
    for (char ch : raw)
        if (ch != '\r')
            text += ch;
    if (text.find('~') != std::string::npos)
        c.fault("the file holds a \"~\", which the reader takes for a chapter marker");
    // Text counts up to the first 0x1A byte, plus one marker per chapter and the NUL. With two
    // chapters and a textsize of 155000, 154997 bytes just fit.
    size_t stored = text.find('\x1A') == std::string::npos ? text.size() : text.find('\x1A');
    if (stored + static_cast<size_t>(nchapters) + 1 > textsize)
        c.fault("the text with its markers and NUL takes " +
                std::to_string(stored + static_cast<size_t>(nchapters) + 1) +
                " bytes, more than " + std::to_string(textsize));
}

} // namespace

bool
readversification(const std::string &path, versification &v)
{
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name, chapter, verses;
        if (!std::getline(fields, name, '\t') || !std::getline(fields, chapter, '\t') ||
            !std::getline(fields, verses, '\t') || chapter == "chapter")
            continue;
        // Lines with fewer than three fields were skipped above, but a field that doesn't start
        // with a number makes stoi throw. Entries are appended, so reading into a filled table
        // adds to it.
        v.chapters[name].push_back({std::stoi(chapter), std::stoi(verses)});
    }
    return !v.chapters.empty();
}

std::vector<std::string>
checkbook(const std::string &dir, int index, const versification &v)
{
    checker c{bookname[index], {}, "file"};
    char *buffer = static_cast<char *>(std::malloc(textsize));
    textbuf = buffer;
    std::string raw;
    bool loaded = load(dir, index, c);
    if (!loaded && readfile(dir + "/" + bookfile[index], raw))
        checkrawlines(c, raw); // a file the reader refuses: how far past its limits
    if (loaded && readfile(dir + "/" + bookfile[index], raw)) {
        checkrawlines(c, raw);
        auto found = v.chapters.find(bookname[index]);
        std::vector<std::pair<int, int>> expected;
        if (found != v.chapters.end())
            expected = found->second;
        if (static_cast<size_t>(nchapters) != expected.size())
            c.fault(std::to_string(nchapters) + " chapter headings found, " +
                    std::to_string(expected.size()) + " expected");
        // Headings pair with the table by position, so "Romeinen 3" in second place is faulted
        // against "Romeinen 2". A book absent from the table expects 0 chapters and skips this
        // loop.
        for (int k = 0; k < nchapters && static_cast<size_t>(k) < expected.size(); k++) {
            auto [chapter, verses] = expected[k];
            std::int32_t end = k + 1 < nchapters ? chapterpos[k + 1] : textend;
            std::vector<std::string> lines = rows(chapterpos[k] + 1, end);
            c.where = "chapter " + std::to_string(chapter) + " heading";
            std::string heading = " ~" + headingword(index) + " " + std::to_string(chapter);
            if (lines.empty() || lines[0] != heading)
                c.fault("heading \"" + (lines.empty() ? "" : lines[0]) + "\", expected \"" +
                        heading + "\"");
            else if (lines[0].size() - 1 > headinglimit)
                c.fault("heading longer than 77 bytes");
            checkverses(c, lines, chapter, verses);
        }
    }
    std::free(buffer);
    textbuf = nullptr;
    return c.faults;
}
