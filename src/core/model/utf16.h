#pragma once
// Texts in the data files are UTF-16LE; the rest of the program speaks UTF-8 (std::string) or
// UTF-16 (std::u16string). These convert between them and read and write fixed-size,
// zero-terminated UTF-16LE fields.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace velmora {

std::u16string Utf8ToUtf16(std::string_view utf8);   // invalid sequences become U+FFFD
std::string Utf16ToUtf8(std::u16string_view utf16);  // lone surrogates become U+FFFD

// Reads a zero-terminated UTF-16LE field of field.size() / 2 code units; a field without a
// terminator yields all of its units.
std::u16string ReadUtf16Field(std::span<const std::uint8_t> field);
// Writes text into the field, cut so that the terminator always fits, and zero-fills the rest.
void WriteUtf16Field(std::span<std::uint8_t> field, std::u16string_view text);

// Whether the text holds a control character (C0 or DEL): what a stored name or path must not
// hold, since a line break or tab in it would split every listing that shows it.
bool HoldsControlCharacter(std::u16string_view text);

}  // namespace velmora
