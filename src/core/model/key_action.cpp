/*
 * Handles a record's path as UTF-16 text and recognizes host actions.
 */
#include "core/model/key_action.h"

#include "core/model/utf16.h"

namespace velmora {

std::u16string KeyActionRecord::path() const { return ReadUtf16Field(pathField()); }

void KeyActionRecord::setPath(std::u16string_view text) { WriteUtf16Field(pathField(), text); }

// Relies on the enum's order: 4 to 7 pass, Incomplete (0xFF) does not.
bool IsHostActionKind(std::uint8_t kind) {
  return kind >= static_cast<std::uint8_t>(ActionKind::PlaySound) &&
         kind <= static_cast<std::uint8_t>(ActionKind::OpenFolder);
}

}  // namespace velmora
