/*
 * Finds the key under the pointer, draws the keyboard with its highlights and prepares a click on
 * a key. Hover and click both store the hit test's answer as the configuration's current key, and
 * painting reads it back from there. Coordinates come in as window pixels, while the key table
 * uses picture pixels.
 */
#include "screens/main_window/keyboard_picture.h"

#include "core/keymap/assignment.h"
#include "core/model/data_files.h"
#include "core/model/key_tables.h"
#include "screens/main_window/key_rects.h"

namespace velmora::screens {

namespace {

// Copies key's rectangle of the highlight picture over the keyboard picture.
void PaintKeyHighlight(Canvas& canvas, const Picture& highlight, std::size_t key) {
  const KeyRect& r = kKeyRects[key];
  // The source is in picture pixels and the target in window pixels: key 0 at (6, 60) lands at
  // (306, 220).
  canvas.DrawPicture(highlight, {r.left, r.top, r.Width(), r.Height()},
                     {kKeyboardPictureX + r.left, kKeyboardPictureY + r.top});
}

}  // namespace

std::uint8_t HitTestKey(int x, int y) {
  const int px = x - kKeyboardPictureX;
  const int py = y - kKeyboardPictureY;
  for (std::size_t i = 0; i < kKeyRects.size(); ++i) {
    if (!kKeyRects[i].Contains(px, py)) continue;
    // Key rectangles never overlap, so the search can end at a key that cannot be selected.
    return IsAssignableKey(i) ? static_cast<std::uint8_t>(i) : kNoKey;
  }
  return kNoKey;
}

void PaintKeyboardPicture(Canvas& canvas, const Configuration& config) {
  canvas.DrawWholePicture(Picture::SkinFile("kb_BK.png"), {kKeyboardPictureX, kKeyboardPictureY});
  const Picture highlight = Picture::SkinFile("kb_hl.png");
  const std::uint8_t hovered = config.currentKey.index;
  // kNoKey is 255 and fails this test, which keeps it from indexing the rectangles.
  if (hovered < kKeyCount) PaintKeyHighlight(canvas, highlight, hovered);
  for (std::size_t key = 0; key < kKeyCount; ++key) {
    if (IsAssignableKey(key) && config.changed[key] != 0) PaintKeyHighlight(canvas, highlight, key);
  }
}

bool KeyHover(Configuration& config, std::uint8_t& lastHoverKey, int x, int y) {
  const std::uint8_t key = HitTestKey(x, y);
  // Stored before the comparison, so the current key is right even when false is returned.
  config.currentKey.index = key;
  if (key == lastHoverKey) return false;
  lastHoverKey = key;
  return true;
}

bool PrepareKeyClick(Configuration& config, const KeyNameTable& names, const std::filesystem::path& programFolder,
                     int x, int y) {
  const std::uint8_t key = HitTestKey(x, y);
  config.currentKey.index = key;
  // Must come before the lookups below, since kNoKey is not a valid key index.
  if (key == kNoKey) return false;
  config.currentKey.defaultVk = kKeys[key].defaultVk;
  config.currentKey.deviceCode = names.Code(config.currentKey.defaultVk);
  // The dialog starts from the table as saved; loading refreshes every record's key identity.
  LoadKeymap(programFolder, config, KeymapLoadMode::TableOnly);
  return true;
}

}  // namespace velmora::screens
