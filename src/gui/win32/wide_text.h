#pragma once
// The program's UTF-8 text as the wide (UTF-16) strings the Windows API takes, and back.
#include <string>
#include <string_view>

namespace velmora::win32 {

std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

}  // namespace velmora::win32
