/*
 * Shows a list whose rows lie over its parent's picture or a crop of a bitmap. Rows live in the
 * QListWidget, with a number and, for step rows, a RowKind stored under user roles. Painting
 * bypasses the delegate: paintEvent copies the cached ground into a buffer, DrawItem adds the
 * visible rows, and the finished buffer goes to the viewport in one go. Moving or resizing drops
 * the cached ground. Mouse and key input run the base handler, then emit selChange if the
 * selection differs; the wheel and a resize first close an open edit and keep its text.
 */
#include "gui/macro/transparent_list_box.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QWheelEvent>

#include "core/macro/macro_list.h"
#include "gui/ui/skin_resources.h"
#include "gui/ui/skin_scroll_bars.h"

namespace velmora::gui {

namespace {

constexpr int kItemDataRole = Qt::UserRole;
constexpr int kStepRowKindRole = Qt::UserRole + 1;  // a step row's RowKind
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;

// Packs a colour with red in the lowest byte, the order 0x00BBGGRR: red 255, green 128, blue 0
// gives 0x0080FF.
std::uint32_t RefFromColor(const QColor& c) {
  return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
         (static_cast<std::uint32_t>(c.blue()) << 16);
}

std::u16string U16(const QString& text) { return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), text.size()); }

// Every row is as tall as "XYZ" in the list's font.
class RowHeightDelegate : public QStyledItemDelegate {
 public:
  explicit RowHeightDelegate(CTransparentListBox* list) : QStyledItemDelegate(list), list_(list) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), list_->ItemHeight());
  }

 private:
  CTransparentListBox* list_;
};

}  // namespace

CTransparentListBox::CTransparentListBox(QWidget* parent) : QListWidget(parent) {
  setFrameShape(QFrame::NoFrame);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Holds because the delegate gives every row the same height; Qt may then measure one row and
  // reuse its size.
  setUniformItemSizes(true);
  setItemDelegate(new RowHeightDelegate(this));
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  SkinScrollBars(this);
  viewport()->setAutoFillBackground(false);
  m_normalColour = RefFromColor(palette().color(QPalette::WindowText));
  m_selectedColour = RefFromColor(palette().color(QPalette::HighlightedText));

  // Redraw the whole control at once when the selection changes (the rows carry no band, so the
  // old and new rows' texts change colour).
  connect(this, &QListWidget::itemSelectionChanged, this, [this] { viewport()->update(); });
  // Scrolling by the scroll bar keeps an open edit and redraws everything.
  connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this](int) {
    setFocus();
    EndEdit(true);
    viewport()->update();
  });
}

CTransparentListBox::~CTransparentListBox() = default;

void CTransparentListBox::SetFontAndColours(SkinFace face, int height, std::uint32_t normalColour,
                                            std::uint32_t selectedColour, bool shadowOn, int shadowOffset,
                                            std::uint32_t shadowColour) {
  m_normalColour = normalColour;
  m_selectedColour = selectedColour;
  m_bShadow = shadowOn;
  m_nShadowOffset = shadowOffset;
  m_shadowColour = shadowColour;
  QFont font = SkinFont(face, height, 700);
  font.setStyleStrategy(QFont::NoAntialias);
  setFont(font);
  doItemsLayout();
  viewport()->update();
}

int CTransparentListBox::ItemHeight() const {
  const QFontMetrics metrics(font());
  // The huge rectangle leaves the sample ample room, and the lower bound of 1 keeps rows from
  // collapsing to nothing.
  return std::max(1, metrics.boundingRect(QRect(0, 0, 10000, 10000), Qt::TextExpandTabs, QStringLiteral("XYZ")).height());
}

// ---- rows ------------------------------------------------------------------------------------

int CTransparentListBox::AddString(const QString& text, quintptr itemData) {
  int index = count();
  if (m_bSorted) {
    const std::u16string key = U16(text);
    // A linear search stops at the first row the new name sorts before, so an equal name goes
    // after those already there: B added to A, B, C lands at index 2. It relies on the rows being
    // in order already.
    index = 0;
    while (index < count() && !MacroNameLess(key, U16(item(index)->text()))) ++index;
  }
  return InsertString(index, text, itemData);
}

int CTransparentListBox::InsertString(int index, const QString& text, quintptr itemData) {
  // An index outside the list, -1 included, means append; the return value is the row actually
  // used.
  if (index < 0 || index > count()) index = count();
  auto* row = new QListWidgetItem(text);
  row->setData(kItemDataRole, QVariant::fromValue<quintptr>(itemData));
  insertItem(index, row);
  viewport()->update();
  return index;
}

int CTransparentListBox::AddStepRow(const StepRow& row) {
  // Steps go to the end even when m_bSorted is set, because InsertString does no sorting.
  const int index = InsertString(count(), QString::fromStdU16String(row.text));
  SetStepRowKind(index, row.kind);
  return index;
}

void CTransparentListBox::SetStepRowKind(int index, RowKind kind) {
  if (QListWidgetItem* row = item(index)) row->setData(kStepRowKindRole, static_cast<int>(kind));
}

std::optional<RowKind> CTransparentListBox::StepRowKind(int index) const {
  const QListWidgetItem* row = item(index);
  if (!row) return std::nullopt;
  const QVariant kind = row->data(kStepRowKindRole);
  // Rows put in without SetStepRowKind have no value under this role, which is reported the same
  // way as a row that does not exist.
  if (!kind.isValid()) return std::nullopt;
  return static_cast<RowKind>(kind.toInt());
}

void CTransparentListBox::DeleteString(int index) {
  if (index < 0 || index >= count()) return;
  // The edit is dropped while its row still exists; m_iItemBeingEdited would otherwise point at
  // whatever row moves up.
  if (index == m_iItemBeingEdited) EndEdit(false);
  delete takeItem(index);
  viewport()->update();
}

void CTransparentListBox::ResetContent() {
  EndEdit(false);
  const QSignalBlocker quiet(this);
  clear();
  viewport()->update();
}

QString CTransparentListBox::GetText(int index) const {
  const QListWidgetItem* row = item(index);
  return row ? row->text() : QString();
}

quintptr CTransparentListBox::GetItemData(int index) const {
  const QListWidgetItem* row = item(index);
  return row ? row->data(kItemDataRole).value<quintptr>() : 0;
}

int CTransparentListBox::CurSel() const {
  // Uses the selection and not the current row, since Qt can have a current item that is not
  // selected.
  const auto selected = selectedItems();
  return selected.isEmpty() ? -1 : row(selected.first());
}

void CTransparentListBox::SetCurSel(int index) {
  if (index < 0 || index >= count()) {
    clearSelection();
    // An index out of range leaves neither a selected nor a current row. SetCurSel itself emits no
    // selChange; that signal follows mouse and key input.
    setCurrentRow(-1, QItemSelectionModel::Clear);
  } else {
    setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    scrollToItem(item(index));
  }
  viewport()->update();
}

void CTransparentListBox::NotifyIfSelectionChanged(int before) {
  if (CurSel() != before) emit selChange();
}

// ---- input -----------------------------------------------------------------------------------

void CTransparentListBox::mousePressEvent(QMouseEvent* event) {
  const int before = CurSel();
  QListWidget::mousePressEvent(event);
  NotifyIfSelectionChanged(before);
}

void CTransparentListBox::keyPressEvent(QKeyEvent* event) {
  const int before = CurSel();
  // With updates off, the base handler's scrolling and selection change lead to one repaint at the
  // end instead of several partial ones.
  setUpdatesEnabled(false);
  QListWidget::keyPressEvent(event);
  setUpdatesEnabled(true);
  viewport()->update();
  NotifyIfSelectionChanged(before);
}

void CTransparentListBox::wheelEvent(QWheelEvent* event) {
  // The edit box sits at a fixed place in the viewport, so it is closed, with its text kept,
  // before the rows move under it.
  EndEdit(true);
  setUpdatesEnabled(false);
  QListWidget::wheelEvent(event);
  setUpdatesEnabled(true);
  viewport()->update();
  event->accept();
}

void CTransparentListBox::moveEvent(QMoveEvent* event) {
  QListWidget::moveEvent(event);
  m_bGroundCaptured = false;
  viewport()->update();
}

void CTransparentListBox::resizeEvent(QResizeEvent* event) {
  EndEdit(true);
  QListWidget::resizeEvent(event);
  m_bGroundCaptured = false;
  viewport()->update();
}

// ---- painting --------------------------------------------------------------------------------

void CTransparentListBox::CaptureGround() {
  const QSize size = viewport()->size();
  m_ground = QImage(size, QImage::Format_RGB32);
  m_ground.fill(Qt::black);
  if (m_nMode == kModeProfiles) {
    // The parent's own picture under the list, without its child widgets (this list included).
    if (QWidget* owner = parentWidget()) {
      const QRect inParent(viewport()->mapTo(owner, QPoint(0, 0)), size);
      QPainter dc(&m_ground);
      // Leaving out DrawChildren keeps the list from rendering itself into its own ground. The
      // parent's paintEvent still runs, and the region under the viewport lands at the image's
      // origin.
      owner->render(&dc, QPoint(0, 0), QRegion(inParent), QWidget::DrawWindowBackground);
    }
  } else {
    const QImage source = LoadBitmapResource(kGroundBitmap);
    if (!source.isNull()) {
      QPainter dc(&m_ground);
      CopySkinPixels(dc, QPoint(0, 0), source.convertToFormat(QImage::Format_RGB32),
                     QRect(QPoint(kGroundLeft, kGroundTop), size));
    }
  }
  m_bGroundCaptured = true;
}

void CTransparentListBox::paintEvent(QPaintEvent*) {
  if (!m_bGroundCaptured || m_ground.size() != viewport()->size()) CaptureGround();
  // Text goes onto a copy, so m_ground stays free of text and can serve later paints and DrawItem.
  QImage buffer = m_ground.copy();
  {
    QPainter dc(&buffer);
    dc.setFont(font());
    const int height = viewport()->height();
    const QModelIndex top = indexAt(QPoint(0, 0));
    // Starts at the first visible row; an empty list gives an invalid index, so the loop starts at
    // count() and draws nothing.
    for (int i = top.isValid() ? top.row() : count(); i < count(); ++i) {
      const QRect r = visualItemRect(item(i));
      if (r.top() >= height) break;
      DrawItem(dc, i, r, item(i)->isSelected());
    }
  }
  QPainter screen(viewport());
  screen.setCompositionMode(QPainter::CompositionMode_Source);
  screen.drawImage(0, 0, buffer);
}

void CTransparentListBox::DrawItem(QPainter& dc, int index, const QRect& r, bool selected) {
  CopySkinPixels(dc, r.topLeft(), m_ground, r);
  QString text = GetText(index);
  int icon = 0;
  if (m_nMode == kModeSteps) {
    // A key row shows its key name; the icon tells press from release.
    if (const auto kind = StepRowKind(index)) {
      switch (*kind) {
        case RowKind::Press:
          // Only the local copy is shortened: a press row stored as "Xdn" is drawn as "X", while
          // GetText still returns the full text.
          text.chop(2);  // "dn"
          icon = kPressIcon;
          break;
        case RowKind::Release:
          text.chop(2);  // "up"
          icon = kReleaseIcon;
          break;
        case RowKind::Delay: icon = kDelayIcon; break;
      }
    }
  }
  const bool enabled = isEnabled();
  constexpr int kFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs | Qt::TextSingleLine;
  if (m_bShadow) {
    // The shadow goes down first so the text covers it. A disabled list uses white here under
    // black text, whatever colours were set.
    dc.setPen(ColorFromRef(enabled ? m_shadowColour : kWhite));
    dc.drawText(r.translated(m_nShadowOffset, m_nShadowOffset), kFlags, text);
  }
  dc.setPen(ColorFromRef(!enabled ? kBlack : selected ? m_selectedColour : m_normalColour));
  dc.drawText(r, kFlags, text);
  if (icon != 0) {
    const QImage picture = LoadBitmapResource(icon);
    CopySkinPixels(dc, QPoint(r.x() + r.width() - kIconFromRight, r.top()), picture.convertToFormat(QImage::Format_RGB32),
                   picture.rect());
  }
}

}  // namespace velmora::gui
