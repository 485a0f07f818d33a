#pragma once
// VividTree: a tree control that draws itself completely — a background (solid, gradient or a
// bitmap), white item texts moved 7 pixels right of their standard place, a band of 0x2F2E66
// behind the selected item while the tree has the focus (or always, with SetShowSelectionAlways),
// and the program's bitmap glyphs (resources 133 collapsed, 134 expanded) before items that have
// children. Items are added, selected and expanded with the ordinary QTreeWidget calls.
#include <cstdint>

#include <QImage>
#include <QTreeWidget>

namespace velmora::gui {

class VividTree : public QTreeWidget {
  Q_OBJECT

 public:
  enum BackgroundMode : int { kBitmapBackground = 0, kGradientBackground = 1, kSolidBackground = 2 };

  explicit VividTree(QWidget* parent = nullptr);

  // Loads the glyphs and the background bitmap (resources 133, 134, 131); loading again replaces
  // them.
  void PrepareBitmaps();
  void SetBackgroundMode(int mode) { m_nBackgroundMode = mode; }
  int BackgroundMode() const { return m_nBackgroundMode; }
  void SetGradient(std::uint32_t startColorRef, std::uint32_t endColorRef, bool horizontal);
  void SetTileBitmap(bool tile) { m_bTileBitmap = tile; }
  // Keep the band behind the selected item when the tree has no focus.
  void SetShowSelectionAlways(bool always) { m_bShowSelectionAlways = always; }

  // Whether the item is drawn with its band now.
  bool IsItemHighlighted(const QTreeWidgetItem* item) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  // A press on an item's glyph expands or collapses it.
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void PaintBackground(QPainter& dc, const QRect& client, const QRect& extent);
  QRect GlyphRect(const QTreeWidgetItem* item) const;  // viewport pixels; empty without children

  QImage m_collapsedGlyph;
  QImage m_expandedGlyph;
  std::uint32_t m_gradientStart = 0xFFFFFF;
  std::uint32_t m_gradientEnd = 0xE0D5D5;
  bool m_bHorizontalGradient = true;
  int m_nBackgroundMode = kGradientBackground;
  QImage m_backgroundBitmap;
  bool m_bTileBitmap = false;
  bool m_bShowSelectionAlways = false;
};

}  // namespace velmora::gui
