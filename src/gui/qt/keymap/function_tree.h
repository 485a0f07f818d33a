#pragma once
// FunctionTree: a tree control that draws itself completely — a background (solid, gradient or a
// bitmap), white item texts moved 7 pixels right of their standard place, a band of 0x2F2E66
// behind the selected item while the tree has the focus (or always, with SetShowSelectionAlways),
// and the program's bitmap glyphs (resources 133 collapsed, 134 expanded) before items that have
// children. Items are added, selected and expanded with the ordinary QTreeWidget calls.
#include <cstdint>

#include <QImage>
#include <QTreeWidget>

namespace velmora::gui {

class FunctionTree : public QTreeWidget {
  Q_OBJECT

 public:
  enum BackgroundMode : int { kBitmapBackground = 0, kGradientBackground = 1, kSolidBackground = 2 };

  explicit FunctionTree(QWidget* parent = nullptr);

  // Loads the glyphs and the background bitmap (resources 133, 134, 131); loading again replaces
  // them.
  void PrepareBitmaps();
  void SetBackgroundMode(int mode) { backgroundMode_ = mode; }
  int BackgroundMode() const { return backgroundMode_; }
  void SetGradient(std::uint32_t startColorRef, std::uint32_t endColorRef, bool horizontal);
  void SetTileBitmap(bool tile) { tileBitmap_ = tile; }
  // Keep the band behind the selected item when the tree has no focus.
  void SetShowSelectionAlways(bool always) { showSelectionAlways_ = always; }

  // Whether the item is drawn with its band now.
  bool IsItemHighlighted(const QTreeWidgetItem* item) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  // A press on an item's glyph expands or collapses it.
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void PaintBackground(QPainter& dc, const QRect& client, const QRect& extent);
  QRect GlyphRect(const QTreeWidgetItem* item) const;  // viewport pixels; empty without children

  QImage collapsedGlyph_;
  QImage expandedGlyph_;
  std::uint32_t gradientStart_ = 0xFFFFFF;
  std::uint32_t gradientEnd_ = 0xE0D5D5;
  bool horizontalGradient_ = true;
  int backgroundMode_ = kGradientBackground;
  QImage backgroundBitmap_;
  bool tileBitmap_ = false;
  bool showSelectionAlways_ = false;
};

}  // namespace velmora::gui
