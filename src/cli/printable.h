#pragma once
// Names as the listings print them: a control character (which a file name or a library made
// elsewhere may hold) is shown as \xNN, so it cannot garble the terminal or split a line.
#include <string>
#include <string_view>

namespace velmora::cli {

std::string Printable(std::string_view utf8);

// True when the text is valid UTF-8 (the command line must be, to be stored without change).
bool IsValidUtf8(std::string_view text);

}  // namespace velmora::cli
