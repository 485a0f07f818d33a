/*
 * Turns the text of command arguments into checked values, giving an empty optional for what does
 * not fit. ParseKey and ParseVirtualKey send digit-only text through ParseDecimal and look up
 * other text by name. A number out of range is refused, not retried as a name.
 */
#include "cli/arg_values.h"

#include <cstring>

#include "core/keymap/assignment.h"
#include "core/model/key_tables.h"

namespace velmora::cli {

std::optional<unsigned> ParseDecimal(std::string_view text, unsigned min, unsigned max) {
  // Nine digits reach at most 999999999, which a 32-bit unsigned holds, so the sum below cannot
  // wrap.
  if (text.empty() || text.size() > 9) return std::nullopt;
  unsigned value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  if (value < min || value > max) return std::nullopt;
  return value;
}

std::optional<bool> ParseOnOff(std::string_view text) {
  if (text == "on") return true;
  if (text == "off") return false;
  return std::nullopt;
}

std::optional<std::size_t> ParseKey(std::string_view text) {
  if (!text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos) {
    const auto index = ParseDecimal(text, 0, kKeyCount - 1);
    if (!index) return std::nullopt;
    return *index;
  }
  const std::size_t found = KeyIndexOfLabel(text);
  if (found >= kKeyCount) return std::nullopt;
  // The label's match may be unassignable, so later positions are tried; if none qualifies, the
  // match itself is returned.
  for (std::size_t k = found; k < kKeyCount; ++k) {
    if (std::strcmp(kKeys[k].label, kKeys[found].label) == 0 && IsAssignableKey(k)) return k;
  }
  return found;
}

std::optional<std::uint8_t> ParseVirtualKey(const KeyNameTable& names, std::string_view text) {
  if (!text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos) {
    const auto vk = ParseDecimal(text, 1, 255);
    if (!vk) return std::nullopt;
    return static_cast<std::uint8_t>(*vk);
  }
  return names.FindByName(text);
}

}  // namespace velmora::cli
