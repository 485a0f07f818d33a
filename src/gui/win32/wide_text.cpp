/*
 * Converts between UTF-8 and wide strings through char16_t; Windows wchar_t also holds one UTF-16
 * unit, so units copy across unchanged.
 */
#include "gui/win32/wide_text.h"

#include "core/model/utf16.h"

namespace velmora::win32 {

std::wstring Wide(std::string_view utf8) {
  const std::u16string text = Utf8ToUtf16(utf8);
  return std::wstring(text.begin(), text.end());
}

std::string Utf8(std::wstring_view wide) {
  return Utf16ToUtf8(std::u16string(wide.begin(), wide.end()));
}

}  // namespace velmora::win32
