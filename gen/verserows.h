// A verse set as the rows of a book's text, for the build's converter and for the reader
// over a module: rows of at most 78 bytes before their line break.
#pragma once

#include <string>
#include <string_view>

constexpr std::size_t verserowlimit = 78;

// Appends the rows of verse number n with its words text (code page 437, the translators'
// added words in [brackets]) to out, each row ended by eol. The first row starts with the
// number in two positions and a blank, the others with three blanks; the rows break between
// words. A bracket group broken over two rows is closed at the end of the first and opened
// again on the next, since every row starts in the normal colour. A word longer than a row
// makes a longer row. Returns the length of the longest row.
std::size_t setverse(int n, std::string_view text, std::string &out, std::string_view eol);
