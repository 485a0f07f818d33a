#pragma once
// File-system paths from and to the program's UTF-8 text. std::filesystem::path's own conversions
// from and to std::string use the system's narrow encoding, which on Windows is the ANSI code page:
// a Chinese profile name would come out as '?' or throw. These go through UTF-8 on every system
// (on Windows the path holds UTF-16, on Linux the bytes are used as they are).
#include <filesystem>
#include <string>
#include <string_view>

namespace velmora {

std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string PathToUtf8(const std::filesystem::path& path);

}  // namespace velmora
