/*
 * Reports the first problem in a proposed name, testing control characters before emptiness and
 * length; a name of exactly kMaxNameLength units passes.
 */
#include "core/macro/macro_name.h"

#include "core/macro/macro_library.h"
#include "core/model/utf16.h"

namespace velmora {

MacroNameProblem CheckMacroName(std::u16string_view name) {
  if (HoldsControlCharacter(name)) return MacroNameProblem::ControlCharacter;
  if (name.empty()) return MacroNameProblem::Empty;
  if (name.size() > macro_record_layout::kMaxNameLength) return MacroNameProblem::TooLong;
  return MacroNameProblem::None;
}

}  // namespace velmora
