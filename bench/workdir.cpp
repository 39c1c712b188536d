/*
 * Sets up a temporary folder holding copies of the books and removes it again when the object
 * goes. make must succeed first, since plaintext reads its book from the copy there and writes its
 * result beside it. Failures come back as false with a message in error.
 */
#include "workdir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <iconv.h>

namespace ptybench {

namespace {

constexpr const char *bookfiles[] = {"PSALMEN", "LUKAS", "JOHANNES", "HANDELIN.GEN", "ROMEINEN"};

bool
readfile(const std::string &path, std::string &data)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace

workdir::~workdir()
{
    // An empty path_ means no folder was ever made. The error_code form keeps a failed removal
    // from throwing out of the destructor.
    if (!path_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
}

bool
workdir::make(const std::string &booksdir, std::string &error)
{
    const char *tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/ptybench.XXXXXX";
    if (!mkdtemp(pattern.data())) {
        error = "cannot make a folder from " + pattern + ": " + std::strerror(errno);
        return false;
    }
    // mkdtemp has replaced the X's in place. Storing the path before the copying lets the
    // destructor clear up after a copy that fails half-way.
    path_ = pattern;
    for (const char *name : bookfiles) {
        std::error_code ec;
        std::filesystem::copy_file(std::filesystem::path(booksdir) / name,
                                   std::filesystem::path(path_) / name, ec);
        if (ec) {
            error = "cannot copy the book " + booksdir + "/" + name + ": " + ec.message();
            return false;
        }
    }
    return true;
}

bool
workdir::plaintext(const std::string &book, const std::string &name, long &lines,
                   std::string &error) const
{
    std::string pc;
    if (!readfile(path_ + "/" + book, pc)) {
        error = "cannot read " + path_ + "/" + book;
        return false;
    }
    // CR LF to LF; a lone CR stays as it is.
    std::string text;
    text.reserve(pc.size());
    // Only a CR directly before an LF is dropped: "a\r\r\nb" becomes "a\r\nb".
    for (size_t i = 0; i < pc.size(); i++)
        if (!(pc[i] == '\r' && i + 1 < pc.size() && pc[i + 1] == '\n'))
            text += pc[i];
    iconv_t cd = iconv_open("UTF-8", "IBM437");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        error = std::string("no conversion from code page 437: ") + std::strerror(errno);
        return false;
    }
    // A code page 437 character takes at most three bytes in UTF-8, so the output cannot run out
    // of room.
    std::string utf8(text.size() * 3 + 16, '\0');
    char *in = text.data();
    size_t inleft = text.size();
    char *out = utf8.data();
    size_t outleft = utf8.size();
    size_t done = iconv(cd, &in, &inleft, &out, &outleft);
    iconv_close(cd);
    if (done == static_cast<size_t>(-1)) {
        error = std::string("cannot convert ") + book + ": " + std::strerror(errno);
        return false;
    }
    utf8.resize(utf8.size() - outleft);
    // Counts line feeds, so a last line without one is not included.
    lines = 0;
    for (char c : utf8)
        lines += c == '\n';
    std::ofstream outfile(path_ + "/" + name, std::ios::binary);
    outfile << utf8;
    // Flushing here brings out write errors that buffering would hide until the stream closes.
    if (!outfile.flush()) {
        error = "cannot write " + path_ + "/" + name;
        return false;
    }
    return true;
}

} // namespace ptybench
