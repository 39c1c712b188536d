// Text from outside (an argument, a file name, a line of a file) made safe to repeat in a
// message: no byte of it can act on the terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The text with every control character (C0, DEL, the C1 range as a byte or as UTF-8) and
// every byte that starts no UTF-8 character shown as an escape: \n \r \t, \033, \x9b. Longer
// than most characters, it is cut there (fromend: the start is cut instead, so that a file
// name's end stays) and "..." marks the cut.
std::string safetext(std::string_view text, std::size_t most, bool fromend = false);
