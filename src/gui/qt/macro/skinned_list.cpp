#include "gui/qt/macro/skinned_list.h"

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
#include "gui/qt/ui/skin_resources.h"
#include "gui/qt/ui/skin_scroll_bars.h"

namespace velmora::gui {

namespace {

constexpr int kItemDataRole = Qt::UserRole;
constexpr int kStepRowKindRole = Qt::UserRole + 1;  // a step row's RowKind
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;

std::uint32_t RefFromColor(const QColor& c) {
  return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
         (static_cast<std::uint32_t>(c.blue()) << 16);
}

std::u16string U16(const QString& text) { return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), text.size()); }

// Every row is as tall as "XYZ" in the list's font.
class RowHeightDelegate : public QStyledItemDelegate {
 public:
  explicit RowHeightDelegate(SkinnedList* list) : QStyledItemDelegate(list), list_(list) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), list_->ItemHeight());
  }

 private:
  SkinnedList* list_;
};

}  // namespace

SkinnedList::SkinnedList(QWidget* parent) : QListWidget(parent) {
  setFrameShape(QFrame::NoFrame);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setUniformItemSizes(true);
  setItemDelegate(new RowHeightDelegate(this));
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  SkinScrollBars(this);
  viewport()->setAutoFillBackground(false);
  normalColour_ = RefFromColor(palette().color(QPalette::WindowText));
  selectedColour_ = RefFromColor(palette().color(QPalette::HighlightedText));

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

SkinnedList::~SkinnedList() = default;

void SkinnedList::SetFontAndColours(SkinFace face, int height, std::uint32_t normalColour,
                                            std::uint32_t selectedColour, bool shadowOn, int shadowOffset,
                                            std::uint32_t shadowColour) {
  normalColour_ = normalColour;
  selectedColour_ = selectedColour;
  shadow_ = shadowOn;
  shadowOffset_ = shadowOffset;
  shadowColour_ = shadowColour;
  QFont font = SkinFont(face, height, 700);
  font.setStyleStrategy(QFont::NoAntialias);
  setFont(font);
  doItemsLayout();
  viewport()->update();
}

int SkinnedList::ItemHeight() const {
  const QFontMetrics metrics(font());
  return std::max(1, metrics.boundingRect(QRect(0, 0, 10000, 10000), Qt::TextExpandTabs, QStringLiteral("XYZ")).height());
}

// ---- rows ------------------------------------------------------------------------------------

int SkinnedList::AddString(const QString& text, quintptr itemData) {
  int index = count();
  if (sorted_) {
    const std::u16string key = U16(text);
    index = 0;
    while (index < count() && !MacroNameLess(key, U16(item(index)->text()))) ++index;
  }
  return InsertString(index, text, itemData);
}

int SkinnedList::InsertString(int index, const QString& text, quintptr itemData) {
  if (index < 0 || index > count()) index = count();
  auto* row = new QListWidgetItem(text);
  row->setData(kItemDataRole, QVariant::fromValue<quintptr>(itemData));
  insertItem(index, row);
  viewport()->update();
  return index;
}

int SkinnedList::AddStepRow(const StepRow& row) {
  const int index = InsertString(count(), QString::fromStdU16String(row.text));
  SetStepRowKind(index, row.kind);
  return index;
}

void SkinnedList::SetStepRowKind(int index, RowKind kind) {
  if (QListWidgetItem* row = item(index)) row->setData(kStepRowKindRole, static_cast<int>(kind));
}

std::optional<RowKind> SkinnedList::StepRowKind(int index) const {
  const QListWidgetItem* row = item(index);
  if (!row) return std::nullopt;
  const QVariant kind = row->data(kStepRowKindRole);
  if (!kind.isValid()) return std::nullopt;
  return static_cast<RowKind>(kind.toInt());
}

void SkinnedList::DeleteString(int index) {
  if (index < 0 || index >= count()) return;
  if (index == itemBeingEdited_) EndEdit(false);
  delete takeItem(index);
  viewport()->update();
}

void SkinnedList::ResetContent() {
  EndEdit(false);
  const QSignalBlocker quiet(this);
  clear();
  viewport()->update();
}

QString SkinnedList::GetText(int index) const {
  const QListWidgetItem* row = item(index);
  return row ? row->text() : QString();
}

quintptr SkinnedList::GetItemData(int index) const {
  const QListWidgetItem* row = item(index);
  return row ? row->data(kItemDataRole).value<quintptr>() : 0;
}

int SkinnedList::CurSel() const {
  const auto selected = selectedItems();
  return selected.isEmpty() ? -1 : row(selected.first());
}

void SkinnedList::SetCurSel(int index) {
  if (index < 0 || index >= count()) {
    clearSelection();
    setCurrentRow(-1, QItemSelectionModel::Clear);
  } else {
    setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    scrollToItem(item(index));
  }
  viewport()->update();
}

void SkinnedList::NotifyIfSelectionChanged(int before) {
  if (CurSel() != before) emit selChange();
}

// ---- input -----------------------------------------------------------------------------------

void SkinnedList::mousePressEvent(QMouseEvent* event) {
  const int before = CurSel();
  QListWidget::mousePressEvent(event);
  NotifyIfSelectionChanged(before);
}

void SkinnedList::keyPressEvent(QKeyEvent* event) {
  const int before = CurSel();
  setUpdatesEnabled(false);
  QListWidget::keyPressEvent(event);
  setUpdatesEnabled(true);
  viewport()->update();
  NotifyIfSelectionChanged(before);
}

void SkinnedList::wheelEvent(QWheelEvent* event) {
  EndEdit(true);
  setUpdatesEnabled(false);
  QListWidget::wheelEvent(event);
  setUpdatesEnabled(true);
  viewport()->update();
  event->accept();
}

void SkinnedList::moveEvent(QMoveEvent* event) {
  QListWidget::moveEvent(event);
  groundCaptured_ = false;
  viewport()->update();
}

void SkinnedList::resizeEvent(QResizeEvent* event) {
  EndEdit(true);
  QListWidget::resizeEvent(event);
  groundCaptured_ = false;
  viewport()->update();
}

// ---- painting --------------------------------------------------------------------------------

void SkinnedList::CaptureGround() {
  const QSize size = viewport()->size();
  ground_ = QImage(size, QImage::Format_RGB32);
  ground_.fill(Qt::black);
  if (mode_ == kModeProfiles) {
    // The parent's own picture under the list, without its child widgets (this list included).
    if (QWidget* owner = parentWidget()) {
      const QRect inParent(viewport()->mapTo(owner, QPoint(0, 0)), size);
      QPainter dc(&ground_);
      owner->render(&dc, QPoint(0, 0), QRegion(inParent), QWidget::DrawWindowBackground);
    }
  } else {
    const QImage source = LoadBitmapResource(kGroundBitmap);
    if (!source.isNull()) {
      QPainter dc(&ground_);
      CopySkinPixels(dc, QPoint(0, 0), source.convertToFormat(QImage::Format_RGB32),
                     QRect(QPoint(kGroundLeft, kGroundTop), size));
    }
  }
  groundCaptured_ = true;
}

void SkinnedList::paintEvent(QPaintEvent*) {
  if (!groundCaptured_ || ground_.size() != viewport()->size()) CaptureGround();
  QImage buffer = ground_.copy();
  {
    QPainter dc(&buffer);
    dc.setFont(font());
    const int height = viewport()->height();
    const QModelIndex top = indexAt(QPoint(0, 0));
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

void SkinnedList::DrawItem(QPainter& dc, int index, const QRect& r, bool selected) {
  CopySkinPixels(dc, r.topLeft(), ground_, r);
  QString text = GetText(index);
  int icon = 0;
  if (mode_ == kModeSteps) {
    // A key row shows its key name; the icon tells press from release.
    if (const auto kind = StepRowKind(index)) {
      switch (*kind) {
        case RowKind::Press:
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
  if (shadow_) {
    dc.setPen(ColorFromRef(enabled ? shadowColour_ : kWhite));
    dc.drawText(r.translated(shadowOffset_, shadowOffset_), kFlags, text);
  }
  dc.setPen(ColorFromRef(!enabled ? kBlack : selected ? selectedColour_ : normalColour_));
  dc.drawText(r, kFlags, text);
  if (icon != 0) {
    const QImage picture = LoadBitmapResource(icon);
    CopySkinPixels(dc, QPoint(r.x() + r.width() - kIconFromRight, r.top()), picture.convertToFormat(QImage::Format_RGB32),
                   picture.rect());
  }
}

}  // namespace velmora::gui
