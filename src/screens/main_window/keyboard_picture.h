#pragma once
// The keyboard picture in the centre of the main window: which key is under the pointer, the
// highlights of the hovered key and of every marked key, and the first steps of a click on a key.
#include <cstdint>
#include <filesystem>

#include "core/keymap/key_name_table.h"
#include "core/model/configuration.h"
#include "screens/canvas.h"

namespace velmora::screens {

inline constexpr std::uint8_t kNoKey = 0xFF;

// The first key (index 0 upwards) whose rectangle, placed at the picture's position in the
// window, holds (x, y) with its edges; kNoKey for none and for the two keys that can never be
// selected (the left Windows key and key 100).
std::uint8_t HitTestKey(int x, int y);

// The keyboard picture "kb_BK.png" with its highlights: first the current (hovered) key, then
// every key marked in the changed flags, each copied from "kb_hl.png". The two keys that can never
// be selected are never shown marked.
void PaintKeyboardPicture(Canvas& canvas, const Configuration& config);

// The key hover at every mouse move: the current key follows the pointer. Returns true when the
// hovered key differs from the one at the previous move (lastHoverKey is then updated).
bool KeyHover(Configuration& config, std::uint8_t& lastHoverKey, int x, int y);

// The part of a click on the keyboard picture that comes before the key assignment dialog: the
// current key becomes the key under the pointer with its default key code and device code, and
// the key action table is reloaded from keymap.bin. Returns false when no key was hit (the
// current key is then none and nothing else happens).
bool PrepareKeyClick(Configuration& config, const KeyNameTable& names, const std::filesystem::path& programFolder,
                     int x, int y);

}  // namespace velmora::screens
