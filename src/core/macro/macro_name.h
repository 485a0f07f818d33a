#pragma once
// What a macro may be named, as the macro manager's rename and `velmora-cli macro add|rename`
// both check it before the library changes.
#include <cstdint>
#include <string_view>

namespace velmora {

enum class MacroNameProblem : std::uint8_t {
  None,
  ControlCharacter,  // a tab or line break would split every listing of the macros
  Empty,             // an empty name ends the macros in use at its record
  TooLong,           // more than the record's 254 units (macro_record_layout::kMaxNameLength)
};
MacroNameProblem CheckMacroName(std::u16string_view name);

}  // namespace velmora
