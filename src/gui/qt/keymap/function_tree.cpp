/*
 * A tree widget that paints its own background, selection band, group glyphs and text instead of
 * using the style's drawing. paintEvent works out the scrolled extent, has PaintBackground fill
 * it, then draws the visible rows over it in an off-screen image. GlyphRect serves both painting
 * and mouse presses, so the spot that reacts is the spot where the glyph is drawn. The glyphs and
 * the background picture are there only after PrepareBitmaps has run.
 */
#include "gui/qt/keymap/function_tree.h"

#include <QHeaderView>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include "gui/qt/ui/skin_draw.h"
#include "gui/qt/ui/skin_resources.h"
#include "gui/qt/ui/skin_scroll_bars.h"
#include "screens/key_assignment/function_tree_model.h"

namespace velmora::gui {

namespace {
QColor Q(screens::Colour colour) { return QColor(colour.red, colour.green, colour.blue); }
}  // namespace

FunctionTree::FunctionTree(QWidget* parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
  setColumnCount(1);
  setFrameShape(QFrame::NoFrame);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setIndentation(screens::kFunctionTreeIndent);
  // The tree draws every pixel itself.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  SkinScrollBars(this);
}

// The constructor does not call this. Until it has run the images are null: groups show no glyph,
// and the bitmap background falls back to the plain ground colour.
void FunctionTree::PrepareBitmaps() {
  collapsedGlyph_ = LoadBitmapResource(screens::kClosedGroupGlyph);
  expandedGlyph_ = LoadBitmapResource(screens::kOpenGroupGlyph);
  backgroundBitmap_ = LoadBitmapResource(131);
}

// Only stores the values and asks for no repaint; they show at the next paint, and only in
// gradient mode.
void FunctionTree::SetGradient(std::uint32_t startColorRef, std::uint32_t endColorRef, bool horizontal) {
  gradientStart_ = startColorRef;
  gradientEnd_ = endColorRef;
  horizontalGradient_ = horizontal;
}

bool FunctionTree::IsItemHighlighted(const QTreeWidgetItem* item) const {
  return item && screens::FunctionTreeBandShown(item->isSelected(), hasFocus(), showSelectionAlways_);
}

void FunctionTree::PaintBackground(QPainter& dc, const QRect& client, const QRect& extent) {
  switch (backgroundMode_) {
    case kSolidBackground: dc.fillRect(client, Q(screens::kFunctionTreeGround)); break;
    case kGradientBackground: {
      QLinearGradient gradient(extent.topLeft(), horizontalGradient_ ? extent.topRight() : extent.bottomLeft());
      gradient.setColorAt(0, ColorFromRef(gradientStart_));
      gradient.setColorAt(1, ColorFromRef(gradientEnd_));
      dc.fillRect(extent, gradient);
      break;
    }
    // Every mode other than solid and gradient ends here.
    default:
      if (backgroundBitmap_.isNull()) {
        dc.fillRect(client, Q(screens::kFunctionTreeGround));
      } else if (tileBitmap_) {
        dc.drawTiledPixmap(extent, QPixmap::fromImage(backgroundBitmap_));
      } else {
        // Drawing into a rectangle scales the picture to the whole extent, whereas tiling keeps
        // its own size.
        dc.drawImage(extent, backgroundBitmap_);
      }
      break;
  }
}

QRect FunctionTree::GlyphRect(const QTreeWidgetItem* item) const {
  // The empty rectangle contains no point, so a press on an item without children is handled as an
  // ordinary one.
  if (!item || item->childCount() == 0) return {};
  const QImage& glyph = item->isExpanded() ? expandedGlyph_ : collapsedGlyph_;
  // The substitute size keeps a group's click area alive when its glyph could not be loaded.
  const screens::Size size = glyph.isNull() ? screens::kGlyphSizeWithoutBitmap : screens::Size{glyph.width(), glyph.height()};
  const QRect itemRect = visualItemRect(item);
  const screens::Rect place =
      screens::FunctionTreeGlyphRect({itemRect.left(), itemRect.top(), itemRect.width(), itemRect.height()}, size);
  return QRect(place.left, place.top, place.width, place.height);
}

void FunctionTree::mousePressEvent(QMouseEvent* event) {
  QTreeWidgetItem* item = itemAt(event->position().toPoint());
  // A press on the glyph only folds or unfolds the group. It does not reach the base class, so the
  // selection stays as it was.
  if (event->button() == Qt::LeftButton && item && GlyphRect(item).contains(event->position().toPoint())) {
    item->setExpanded(!item->isExpanded());
    event->accept();
    return;
  }
  QTreeWidget::mousePressEvent(event);
}

void FunctionTree::paintEvent(QPaintEvent* /*event*/) {
  const QRect client = viewport()->rect();
  // The painted extent follows the scroll position, so gradients and bitmaps scroll with the items.
  QRect extent = client;
  // With a client 200 wide, a maximum of 50 and a value of 20, the extent starts at -20 and is 250
  // wide.
  if (horizontalScrollBar()->maximum() > 0) {
    extent.setLeft(-horizontalScrollBar()->value());
    extent.setWidth(std::max(horizontalScrollBar()->maximum() + client.width(), client.width()));
  }
  if (verticalScrollBar()->maximum() > 0) {
    const QTreeWidgetItem* top = topLevelItemCount() > 0 ? topLevelItem(0) : nullptr;
    // The scroll value is multiplied by the first item's row height: 16 pixels and a value of 3
    // put the top at -48.
    const int itemHeight = top ? std::max(1, visualItemRect(top).height()) : 16;
    extent.setTop(-itemHeight * verticalScrollBar()->value());
    extent.setHeight(std::max(client.height(), (itemHeight + 1) * (verticalScrollBar()->maximum() + 2)));
  }

  QImage buffer(client.size(), QImage::Format_RGB32);
  QPainter dc(&buffer);
  dc.setFont(font());
  PaintBackground(dc, client, extent);

  // Starts at the topmost visible row and stops at the first one below the viewport, so the cost
  // depends on the rows in view and not on the tree's size. An empty tree gives null and draws no
  // rows.
  for (QTreeWidgetItem* item = itemAt(0, 0); item; item = itemBelow(item)) {
    QRect text = visualItemRect(item);
    if (text.top() > client.bottom()) break;
    text.translate(screens::kFunctionTreeTextShift, 0);
    if (IsItemHighlighted(item)) {
      // The band starts at the left edge whatever the item's depth, and is drawn before the glyph
      // and text so that they lie on top. It uses the full row height, as the text rectangle is
      // narrowed only afterwards.
      dc.fillRect(QRect(QPoint(0, text.top()), QPoint(extent.right(), text.bottom())), Q(screens::kFunctionTreeBand));
    }
    if (item->childCount() > 0) {
      const QImage& glyph = item->isExpanded() ? expandedGlyph_ : collapsedGlyph_;
      if (!glyph.isNull()) dc.drawImage(GlyphRect(item).topLeft(), glyph);
    }
    text.adjust(0, 1, 0, -1);
    dc.setPen(Q(screens::kFunctionTreeText));
    dc.drawText(text, Qt::AlignLeft | Qt::AlignTop, item->text(0));
  }
  dc.end();

  // The finished image reaches the viewport in a single draw, so no half-painted state is seen.
  QPainter screen(viewport());
  screen.drawImage(client.topLeft(), buffer);
}

}  // namespace velmora::gui
