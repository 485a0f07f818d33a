/*
 * Builds the step list's rows with their texts, in stream order, a step's delay row before its key
 * row.
 */
#include "core/macro/step_rows.h"

#include <string>

namespace velmora {

std::u16string DelayRowText(std::uint32_t delayMs) {
  std::u16string text;
  // Decimal digits are ASCII, so widening them one by one gives valid UTF-16.
  for (char c : std::to_string(delayMs)) text.push_back(static_cast<char16_t>(c));
  return text + u" ms";
}

std::u16string KeyRowText(const KeyNameTable& names, std::uint8_t hostKey, bool release) {
  return names.Name(hostKey) + (release ? u" up" : u" dn");
}

std::vector<StepRow> StepRows(const StepBuffers& steps, const KeyNameTable& names) {
  std::vector<StepRow> rows;
  bool first = true;
  for (const Step& step : ListSteps(steps)) {
    // Must make the same choice as RowLayout, or the row numbers shown would no longer match those
    // the edits use.
    if (HasDelayRow(step, first)) rows.push_back({RowKind::Delay, step.offset, DelayRowText(step.delay)});
    rows.push_back({step.release ? RowKind::Release : RowKind::Press, step.offset,
                    KeyRowText(names, step.hostKey, step.release)});
    first = false;
  }
  return rows;
}

}  // namespace velmora
