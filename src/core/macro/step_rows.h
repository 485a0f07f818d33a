#pragma once
// The step list's texts: "%d ms" for a delay row, "%s dn" / "%s up" for a key row, with the key
// name of the host key number as the key name table gives it (its trailing space stays, so the
// press of A reads "A  dn").
#include <string>
#include <vector>

#include "core/keymap/key_name_table.h"
#include "core/macro/step_stream.h"

namespace velmora {

struct StepRow {
  RowKind kind;
  std::size_t stepOffset;
  std::u16string text;
};

std::u16string DelayRowText(std::uint32_t delayMs);  // "50 ms"
std::u16string KeyRowText(const KeyNameTable& names, std::uint8_t hostKey, bool release);
std::vector<StepRow> StepRows(const StepBuffers& steps, const KeyNameTable& names);

}  // namespace velmora
