/*
 * Shows the rows of a SkinnedListRows object in a QListWidget and paints them by hand over a
 * captured background. The rows hold the text, the selection and the edit state; the widget's
 * items are a copy made through the view callbacks, and user selection goes back to the rows.
 * Changes copied from the rows are kept from returning as user input, by blocking signals or by
 * mirroring_. Painting takes a copy of the ground, draws the visible rows on it and puts the
 * result on the viewport in one step. The ground is captured on demand, so code that invalidates
 * it just clears groundCaptured_ and asks for an update.
 */
#include "gui/qt/macro/skinned_list.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QWheelEvent>

#include "gui/qt/ui/qt_canvas.h"
#include "gui/qt/ui/skin_resources.h"
#include "gui/qt/ui/skin_scroll_bars.h"

namespace velmora::gui {

namespace {

screens::Colour FromQColor(const QColor& c) {
  return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()), static_cast<std::uint8_t>(c.blue())};
}

// Every row is as tall as "XYZ" in the list's font.
class RowHeightDelegate : public QStyledItemDelegate {
 public:
  // The list is also the QObject parent, so Qt deletes the delegate with it and list_ is a plain
  // non-owning pointer.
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
  // Lets Qt measure one item and reuse the size, which holds because the delegate gives every row
  // the same height.
  setUniformItemSizes(true);
  setItemDelegate(new RowHeightDelegate(this));
  // Qt no longer erases the viewport before a paint, so paintEvent has to cover every pixel
  // itself.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  SkinScrollBars(this);
  viewport()->setAutoFillBackground(false);
  colours_.normal = FromQColor(palette().color(QPalette::WindowText));
  colours_.selected = FromQColor(palette().color(QPalette::HighlightedText));
  own_.SetView(this);
  ReportThroughSignals();

  // The user's selection (mouse, keys) is the rows'; the rows' own selection is mirrored here.
  // The whole control is drawn again, as the rows carry no band and change colour instead.
  connect(this, &QListWidget::itemSelectionChanged, this, [this] {
    // Without this test, a selection set by SelectionChanged would come back to the rows as a
    // choice of the user. An empty selection is passed on as -1.
    if (!mirroring_) {
      const auto selected = selectedItems();
      rows_->UserSelected(selected.isEmpty() ? -1 : row(selected.first()));
    }
    viewport()->update();
  });
  // Scrolling by the scroll bar keeps an open edit and redraws everything.
  connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this](int) {
    setFocus();
    EndEdit(true);
    viewport()->update();
  });
}

SkinnedList::~SkinnedList() {
  // Rows given to Bind belong to the caller and must outlive this list, because the destructor
  // still calls them to drop the view pointer.
  if (rows_ != &own_) rows_->SetView(nullptr);
}

// The callbacks are set on own_ alone, so a list bound to other rows emits none of these signals.
// A profile rename emits two, with the indexes in opposite order: if row 4 ends up at row 1,
// listEditRenamed(1, old text, 4) comes first, then listEditEnd(4, 1).
void SkinnedList::ReportThroughSignals() {
  own_.userSelectionChanged = [this] { emit selChange(); };
  own_.editBegins = [this] { emit listEditBegin(); };
  own_.delayEdited = [this](int row, std::uint32_t delay) { emit listEditEnd(row, static_cast<int>(delay)); };
  own_.renamed = [this](int newIndex, const std::u16string& oldText, int startIndex) {
    emit listEditRenamed(newIndex, QString::fromStdU16String(oldText), startIndex);
    if (own_.Use() == screens::ListUse::Profiles) emit listEditEnd(startIndex, newIndex);
  };
}

void SkinnedList::Bind(screens::SkinnedListRows& rows) {
  own_.SetView(nullptr);
  rows_ = &rows;
  rows_->SetView(this);
  ShowAllRows();
}

void SkinnedList::ShowAllRows() {
  {
    // Unblocked, clear() could fire itemSelectionChanged and report -1 to the rows, losing the
    // selection that SelectionChanged reads right after this block.
    const QSignalBlocker quiet(this);
    clear();
    for (int i = 0; i < rows_->Count(); ++i) addItem(QString::fromStdU16String(rows_->Text(i)));
  }
  SelectionChanged();
}

void SkinnedList::SetMode(int mode) {
  rows_->SetUse(static_cast<screens::ListUse>(mode));
  // The use decides which ground is drawn, so the captured one no longer fits.
  groundCaptured_ = false;
  viewport()->update();
}

void SkinnedList::SetTextCheck(std::function<bool(const QString&, const QString&)> check) {
  // An empty function is stored as null and not wrapped, since the wrapper would look callable and
  // then throw when called.
  if (!check) {
    rows_->textCheck = nullptr;
    return;
  }
  rows_->textCheck = [check = std::move(check)](const std::u16string& oldText, const std::u16string& newText) {
    return check(QString::fromStdU16String(oldText), QString::fromStdU16String(newText));
  };
}

void SkinnedList::SetFontAndColours(SkinFace face, int height, std::uint32_t normalColour, std::uint32_t selectedColour,
                                    bool shadowOn, int shadowOffset, std::uint32_t shadowColour) {
  colours_.normal = screens::Colour::FromRef(normalColour);
  colours_.selected = screens::Colour::FromRef(selectedColour);
  colours_.shadowOn = shadowOn;
  colours_.shadowOffset = shadowOffset;
  colours_.shadow = screens::Colour::FromRef(shadowColour);
  QFont font = SkinFont(face, height, 700);
  font.setStyleStrategy(QFont::NoAntialias);
  setFont(font);
  // Row height follows the font, so the items have to be laid out again.
  doItemsLayout();
  viewport()->update();
}

void SkinnedList::SetStyle(const screens::ListStyle& style) {
  // Packs a colour with red in the lowest byte, the form SetFontAndColours unpacks: red 0xFF,
  // green 0x80, blue 0 gives 0x0080FF.
  const auto ref = [](screens::Colour c) {
    return std::uint32_t{c.red} | (std::uint32_t{c.green} << 8) | (std::uint32_t{c.blue} << 16);
  };
  const screens::ListColours& colours = style.colours;
  SetFontAndColours(style.face == screens::Face::Hei ? SkinFace::Hei : SkinFace::Arial, style.cellHeight,
                    ref(colours.normal), ref(colours.selected), colours.shadowOn, colours.shadowOffset,
                    ref(colours.shadow));
}

int SkinnedList::ItemHeight() const {
  const QFontMetrics metrics(font());
  // The large rectangle leaves the text unconstrained, and the lower limit of 1 rules out rows
  // without height.
  return std::max(1, metrics.boundingRect(QRect(0, 0, 10000, 10000), Qt::TextExpandTabs, QStringLiteral("XYZ")).height());
}

int SkinnedList::AddString(const QString& text, quintptr itemData) { return rows_->Add(text.toStdU16String(), itemData); }

int SkinnedList::InsertString(int index, const QString& text, quintptr itemData) {
  return rows_->Insert(index, text.toStdU16String(), itemData);
}

// ---- the rows' view --------------------------------------------------------------------------

void SkinnedList::RowInserted(int index) {
  // The rows must already hold the new row, as its text is read back by index. Blocked signals
  // keep the insertion from looking like a user selection.
  const QSignalBlocker quiet(this);
  insertItem(index, QString::fromStdU16String(rows_->Text(index)));
  viewport()->update();
}

void SkinnedList::RowRemoved(int index) {
  {
    const QSignalBlocker quiet(this);
    // takeItem hands over ownership, so the item has to be deleted here. It returns null for an
    // index out of range, and deleting null does nothing.
    delete takeItem(index);
  }
  viewport()->update();
}

void SkinnedList::RowsCleared() {
  const QSignalBlocker quiet(this);
  clear();
  viewport()->update();
}

// Copies the rows' selection to the widget, treating an index outside the items as no selection.
// It uses the flag and not a signal blocker, so itemSelectionChanged still goes out while the
// handler skips the report to the rows.
void SkinnedList::SelectionChanged() {
  mirroring_ = true;
  const int index = rows_->Selected();
  if (index < 0 || index >= count()) {
    clearSelection();
    setCurrentRow(-1, QItemSelectionModel::Clear);
  } else {
    setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    scrollToItem(item(index));
  }
  mirroring_ = false;
  viewport()->update();
}

// ---- input -----------------------------------------------------------------------------------

void SkinnedList::keyPressEvent(QKeyEvent* event) {
  // Updates are held back while Qt moves the selection and scrolls, then the whole viewport is
  // repainted, because the ground must stand still while rows move over it.
  setUpdatesEnabled(false);
  QListWidget::keyPressEvent(event);
  setUpdatesEnabled(true);
  viewport()->update();
}

void SkinnedList::wheelEvent(QWheelEvent* event) {
  // The edit is kept and closed before the rows move away from under its box.
  EndEdit(true);
  setUpdatesEnabled(false);
  QListWidget::wheelEvent(event);
  setUpdatesEnabled(true);
  viewport()->update();
  // Accepted even when the list can't scroll further, so the wheel doesn't go on to the parent.
  event->accept();
}

void SkinnedList::moveEvent(QMoveEvent* event) {
  QListWidget::moveEvent(event);
  // The profile ground is the part of the parent under the list, so it changes with the position.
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
  // Black is what stays when there is no parent or the bitmap can't be loaded.
  ground_.fill(Qt::black);
  if (rows_->Use() == screens::ListUse::Profiles) {
    // The parent's own picture under the list, without its child widgets (this list included).
    if (QWidget* owner = parentWidget()) {
      // With the viewport at (20, 80) in the parent, the parent's pixel (20, 80) lands on ground
      // pixel (0, 0).
      const QRect inParent(viewport()->mapTo(owner, QPoint(0, 0)), size);
      QPainter dc(&ground_);
      owner->render(&dc, QPoint(0, 0), QRegion(inParent), QWidget::DrawWindowBackground);
    }
  } else {
    const QImage source = LoadBitmapResource(screens::kListGroundBitmap);
    if (!source.isNull()) {
      QPainter dc(&ground_);
      CopySkinPixels(dc, QPoint(0, 0), source.convertToFormat(QImage::Format_RGB32),
                     QRect(QPoint(screens::kListGroundOrigin.x, screens::kListGroundOrigin.y), size));
    }
  }
  groundCaptured_ = true;
}

void SkinnedList::paintEvent(QPaintEvent*) {
  if (!groundCaptured_ || ground_.size() != viewport()->size()) CaptureGround();
  // Rows go on a copy, because DrawItem still needs ground_ without any text on it.
  QImage buffer = ground_.copy();
  {
    QPainter dc(&buffer);
    dc.setFont(font());
    const int height = viewport()->height();
    const QModelIndex top = indexAt(QPoint(0, 0));
    // Starts at the row under the top edge, or at count() when there is none, which skips the
    // loop. With 18 pixel rows from row 0 and a height of 275, row 15 (top 270) is drawn partly
    // and row 16 (top 288) ends the loop.
    for (int i = top.isValid() ? top.row() : count(); i < count(); ++i) {
      const QRect r = visualItemRect(item(i));
      if (r.top() >= height) break;
      DrawItem(dc, i, r);
    }
  }
  QPainter screen(viewport());
  screen.setCompositionMode(QPainter::CompositionMode_Source);
  screen.drawImage(0, 0, buffer);
}

void SkinnedList::DrawItem(QPainter& dc, int index, const QRect& r) {
  // Ground and rows share viewport coordinates, so r selects the pixels behind this row. Copying
  // them first also covers what the row above let spill down, such as its shadow.
  CopySkinPixels(dc, r.topLeft(), ground_, r);
  const screens::ListRowLook look = rows_->Look(index, isEnabled(), colours_);
  const QString text = QString::fromStdU16String(look.text);
  constexpr int kFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs | Qt::TextSingleLine;
  // The shadow goes first so that the text lies over it; offset 2 moves it two pixels right and
  // two down.
  if (look.shadow) {
    dc.setPen(ToQColor(*look.shadow));
    dc.drawText(r.translated(colours_.shadowOffset, colours_.shadowOffset), kFlags, text);
  }
  dc.setPen(ToQColor(look.text_colour));
  dc.drawText(r, kFlags, text);
  if (look.icon != 0) {
    const QImage picture = LoadBitmapResource(look.icon);
    CopySkinPixels(dc, QPoint(r.x() + r.width() - screens::kIconFromRight, r.top()),
                   picture.convertToFormat(QImage::Format_RGB32), picture.rect());
  }
}

}  // namespace velmora::gui
