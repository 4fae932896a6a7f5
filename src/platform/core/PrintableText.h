#pragma once
// Text that leaves the program (messages, traces, listings) in a form every reader takes: valid
// UTF-8 whatever bytes a file name, a saved string or a scene held.

#include <string>
#include <string_view>

namespace engine {

// `text` with every byte that does not belong to a valid UTF-8 sequence replaced by U+FFFD.
std::string ValidUtf8(std::string_view text);

// ValidUtf8, with control characters (NUL, line breaks, tabs, ...) written as \0, \n, \t or \xNN
// and backslashes doubled, so the text stays on one line and nothing in it cuts a message short.
std::string Printable(std::string_view text);

}  // namespace engine
