/*
 * Turns library records into plain UTF-8 views and finds the macro a command-line argument means.
 * ViewOfMacros builds its list through ViewOfMacro, so a listing and a single view agree, and
 * FindMacro returns positions in that same order.
 */
#include "cli/macro_view.h"

#include "cli/arg_values.h"
#include "core/macro/step_rows.h"
#include "core/model/utf16.h"

namespace velmora::cli {

// The index must be below MacroCount, as it is not checked here.
MacroView ViewOfMacro(const MacroLibrary& library, const KeyNameTable& names, std::size_t index) {
  const ConstMacroRecordRef record = library.Record(index);
  MacroView view;
  view.index = index;
  view.name = Utf16ToUtf8(record.Name());
  view.storedLoopCount = record.LoopCount();
  view.loop = LoopSettingOf(record.LoopCount());
  view.recordDelays = record.RecordDelays();
  for (const StepRow& row : StepRows(record.Steps(), names)) view.rows.push_back(Utf16ToUtf8(row.text));
  return view;
}

std::vector<MacroView> ViewOfMacros(const MacroLibrary& library, const KeyNameTable& names) {
  std::vector<MacroView> views;
  const std::size_t count = library.MacroCount();
  for (std::size_t i = 0; i < count; ++i) views.push_back(ViewOfMacro(library, names, i));
  return views;
}

std::optional<std::size_t> FindMacro(const MacroLibrary& library, std::string_view nameOrIndex) {
  const std::size_t count = library.MacroCount();
  // A name is looked for first, so that a macro named "1" is never taken for the one at index 1.
  const std::u16string name = Utf8ToUtf16(nameOrIndex);
  for (std::size_t i = 0; i < count; ++i) {
    if (library.Record(i).Name() == name) return i;
  }
  // The test for empty text is needed because find_first_not_of also returns npos for it.
  if (!nameOrIndex.empty() && nameOrIndex.find_first_not_of("0123456789") == std::string_view::npos) {
    const auto index = ParseDecimal(nameOrIndex, 0, 999);
    // With three macros, 0 to 2 are accepted and 3 finds nothing.
    if (index && *index < count) return *index;
  }
  return std::nullopt;
}

}  // namespace velmora::cli
