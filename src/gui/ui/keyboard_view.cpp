#include "gui/ui/keyboard_view.h"

#include <QPainter>

#include "core/model/data_files.h"
#include "core/model/key_tables.h"
#include "gui/ui/key_rects.h"
#include "gui/ui/skin_draw.h"
#include "gui/ui/skin_image.h"

namespace velmora::gui {

namespace {

// Copies key's rectangle of the highlight picture over the keyboard picture.
void DrawKeyHighlight(QPainter& dc, const QImage& highlight, std::size_t key) {
  const KeyRect& r = kKeyRects[key];
  CopySkinPixels(dc, QPoint(kKeyboardPictureX + r.left, kKeyboardPictureY + r.top), highlight,
                 QRect(r.left, r.top, r.Width(), r.Height()));
}

}  // namespace

std::uint8_t HitTestKey(int x, int y) {
  const int px = x - kKeyboardPictureX;
  const int py = y - kKeyboardPictureY;
  for (std::size_t i = 0; i < kKeyRects.size(); ++i) {
    if (!kKeyRects[i].Contains(px, py)) continue;
    if (i == kLeftWindowsKey || i == kSharedSwitchKey) return kNoKey;
    return static_cast<std::uint8_t>(i);
  }
  return kNoKey;
}

void DrawKeyHighlights(QPainter& dc, const QString& skinFolder, Configuration& config) {
  // The left Windows key is never shown marked.
  config.changed[kLeftWindowsKey] = 0;
  if (!dc.isActive()) return;
  // One load for the hovered key and all marked keys.
  const SkinImage highlight = LoadSkinImage(SkinPath(skinFolder, QStringLiteral("kb_hl.png")));
  const std::uint8_t hovered = config.currentKey.index;
  if (hovered < kKeyCount) DrawKeyHighlight(dc, highlight.pixels, hovered);
  for (std::size_t key = 0; key < kKeyCount; ++key) {
    // Key 100 shares its switch with key 101 and is never shown marked.
    if (key == kSharedSwitchKey) continue;
    if (config.changed[key] != 0) DrawKeyHighlight(dc, highlight.pixels, key);
  }
}

bool KeyHover(Configuration& config, std::uint8_t& lastHoverKey, int x, int y) {
  const std::uint8_t key = HitTestKey(x, y);
  config.currentKey.index = key;
  if (key == lastHoverKey) return false;
  lastHoverKey = key;
  return true;
}

bool PrepareKeyClick(Configuration& config, const KeyNameTable& names, const std::filesystem::path& programFolder,
                     int x, int y) {
  const std::uint8_t key = HitTestKey(x, y);
  config.currentKey.index = key;
  if (key == kNoKey) return false;
  config.currentKey.defaultVk = kKeys[key].defaultVk;
  config.currentKey.deviceCode = names.Code(config.currentKey.defaultVk);
  // The dialog starts from the table as saved; loading refreshes every record's key identity.
  LoadKeymap(programFolder, config, KeymapLoadMode::TableOnly);
  return true;
}

}  // namespace velmora::gui
