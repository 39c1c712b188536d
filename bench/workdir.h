// The benchmark's working folder: a temporary copy of the built book files for the Bible reader,
// and the same book as plain UTF-8 text for less.
#pragma once

#include <string>

namespace ptybench {

class workdir {
public:
    workdir() = default;
    ~workdir();
    workdir(const workdir &) = delete;
    workdir &operator=(const workdir &) = delete;

    // Makes a fresh folder under $TMPDIR (or /tmp) and copies the five book files into it.
    bool make(const std::string &booksdir, std::string &error);
    // Writes the book file `book` of the copy as UTF-8 with LF line ends to `name` in the folder;
    // lines is set to its number of lines.
    bool plaintext(const std::string &book, const std::string &name, long &lines,
                   std::string &error) const;

    const std::string &path() const { return path_; }

private:
    std::string path_;
};

} // namespace ptybench
