/*
 * Connects the Qt widgets and events to screen_, which holds the choice and the look that request_
 * and look_ refer to. Run goes through Open, which sizes the dialog, fills the tree and the macro
 * list and loads the current key's record, then places the window and blocks in exec. Showing the
 * dialog installs the key hook and hiding it releases the hook, so keys are captured only in
 * between. Painting has the screen draw into a composed picture, while mouse events either drag
 * the window or go to the screen, whose answer to a release can end the dialog.
 */
#include "gui/qt/keymap/key_assignment_dialog.h"

#include <algorithm>

#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include "core/keymap/function_catalogue.h"
#include "core/model/key_tables.h"
#include "gui/qt/app/app_context.h"
#include "gui/qt/keymap/capture_box.h"
#include "gui/qt/keymap/key_hook.h"
#include "gui/qt/keymap/function_tree.h"
#include "screens/key_assignment/function_tree_model.h"
#include "gui/qt/ui/skin_draw.h"
#include "gui/qt/ui/skin_image.h"
#include "gui/qt/ui/qt_canvas.h"
#include "gui/qt/ui/skin_scroll_bars.h"
#include "gui/qt/ui/ui_text.h"

namespace velmora::gui {

using namespace velmora::screens;

namespace {

QString Str(const std::u16string& text) { return QString::fromStdU16String(text); }

// White text on the dialog's grey brush.
void ColourControl(QWidget* control) {
  QPalette palette = control->palette();
  const screens::Colour ground = kKeyAssignmentControlGround;
  for (const auto role : {QPalette::Base, QPalette::Window}) palette.setColor(role, QColor(ground.red, ground.green, ground.blue));
  for (const auto role : {QPalette::Text, QPalette::WindowText, QPalette::HighlightedText})
    palette.setColor(role, Qt::white);
  control->setPalette(palette);
  control->setAutoFillBackground(true);
}

QLineEdit* NewBox(QWidget* parent, int id) {
  auto* box = new CaptureBox(parent);
  box->setObjectName(QString::number(id));
  box->setAlignment(Qt::AlignCenter);
  box->setFrame(false);
  ColourControl(box);
  return box;
}

}  // namespace

// request_ and look_ are references into screen_, so screen_ has to stay declared before them. The
// screen also receives this dialog as its front end while the control pointers are still null;
// they are set in the body below.
KeyAssignmentDialog::KeyAssignmentDialog(AppContext& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      ctx_(context),
      screen_(context, *this),
      request_(screen_.Request()),
      look_(screen_.Look()),
      presenter_(this) {
  screen_.SetPrompts(ScreenPrompts(MessageBoxPrompts(this)));
  setWindowTitle(UiText("key_assignment.title"));
  setModal(true);
  // Without tracking, moves arrive only while a button is held, and MovePointer could not follow
  // the hovering pointer.
  setMouseTracking(true);
  setAttribute(Qt::WA_NoSystemBackground);
  setFont(QFont(QStringLiteral("MS Shell Dlg"), 8));

  // The single-key box comes first: it takes the focus when the dialog opens on page 0 without a
  // captured key.
  singleKey_ = NewBox(this, kSingleKeyBoxId);
  combination_ = NewBox(this, kCombinationBoxId);
  tree_ = new FunctionTree(this);
  tree_->setObjectName(QString::number(kTreeId));
  macroListWidget_ = new QListWidget(this);
  macroListWidget_->setObjectName(QString::number(kMacroListId));
  macroListWidget_->setSortingEnabled(false);
  macroListWidget_->setFrameShape(QFrame::NoFrame);
  ColourControl(macroListWidget_);
  SkinScrollBars(macroListWidget_);
  for (QWidget* control : {static_cast<QWidget*>(singleKey_), static_cast<QWidget*>(combination_),
                           static_cast<QWidget*>(tree_), static_cast<QWidget*>(macroListWidget_)}) {
    control->installEventFilter(this);
  }
  // Item views receive part of their input through the viewport, so the filter has to watch it as
  // well as the control itself.
  tree_->viewport()->installEventFilter(this);
  macroListWidget_->viewport()->installEventFilter(this);
}

KeyAssignmentDialog::~KeyAssignmentDialog() { ReleaseHook(); }

QString KeyAssignmentDialog::SkinFolder() const {
  return QString::fromStdU16String((ctx_.skinFolder() / "").generic_u16string());
}

// The index is used unchecked; Run makes sure through HasCurrentKey that there is a current key
// before Open reads the record.
const KeyActionRecord& KeyAssignmentDialog::Record() const { return ctx_.config.table[ctx_.config.currentKey.index]; }

// An empty result means either that there was no current key, in which case nothing is shown, or
// that the dialog did not end with Accepted. The request is returned as a copy, so reopening the
// dialog does not change a result handed out earlier.
std::optional<AssignmentRequest> KeyAssignmentDialog::Run() {
  if (!screen_.HasCurrentKey()) return std::nullopt;
  Open();
  PlaceOverParent();
  if (exec() != QDialog::Accepted) return std::nullopt;
  return request_;
}

void KeyAssignmentDialog::PlaceOverParent() {
  const QWidget* owner = parentWidget();
  if (!owner || !owner->isVisible()) return;
  const QRect frame = owner->frameGeometry();
  // Uses the dialog's own width and height, so it has to run after Open has fixed the size.
  const screens::Point at =
      KeyAssignmentScreen::PlaceOver({frame.x(), frame.y(), frame.width(), frame.height()}, {width(), height()});
  move(at.x, at.y);
}

// ---- opening

void KeyAssignmentDialog::Open() {
  // The dialog takes the size of its background picture.
  const SkinImage background = LoadSkinImage(SkinPicturePath(SkinFolder(), QString::fromUtf8(screens::kKeyAssignmentBackground)));
  // A picture that fails to load is passed on as an empty size, which leaves the choice of size to
  // DialogSize.
  const screens::Size size = KeyAssignmentScreen::DialogSize(
      background.isNull() ? screens::Size{} : screens::Size{background.width(), background.height()});
  setFixedSize(size.width, size.height);
  const auto place = [](QWidget* control, const ControlPlace& p) { control->setGeometry(p.left, p.top, p.width, p.height); };
  place(tree_, kFunctionTreePlace);
  place(singleKey_, kSingleKeyBoxPlace);
  place(combination_, kCombinationBoxPlace);
  place(macroListWidget_, kMacroListPlace);
  tree_->PrepareBitmaps();
  tree_->SetBackgroundMode(FunctionTree::kSolidBackground);

  // Both lists are filled before LoadFromRecord, because that step may select a macro row and
  // checks it against the number of rows in the list.
  screen_.BeginOpening();
  FillTree();
  FillMacroList();
  dragging_ = false;
  singleKey_->clear();
  combination_->clear();
  LoadFromRecord();
  screen_.FinishOpening();
  // The hook is installed once the dialog is on screen (showEvent).
}

void KeyAssignmentDialog::FillTree() {
  tree_->clear();
  // An item shows its row's name and keeps what the row stands for, which the dialog saves.
  const auto addRow = [](QTreeWidgetItem* item, const screens::FunctionTreeRow& row) {
    item->setText(0, Str(row.text));
    item->setData(0, kCatalogueNameRole, QString::fromStdU16String(std::u16string(row.catalogueName)));
    item->setSizeHint(0, QSize(0, screens::kFunctionTreeRowHeight));
    return item;
  };
  const std::vector<screens::FunctionTreeRow> rows = screens::BuildFunctionTree();
  for (const screens::FunctionTreeRow& row : rows) {
    QTreeWidgetItem* top = addRow(new QTreeWidgetItem(tree_), row);
    for (const screens::FunctionTreeRow& child : row.children) addRow(new QTreeWidgetItem(top), child);
  }
  const auto place = screens::FindFunctionRow(rows, request_.functionName);
  QTreeWidgetItem* selected = place ? tree_->topLevelItem(place->top) : nullptr;
  // child is tested for presence, not for its value, so child row 0 counts. With top 2 and child
  // 3, the third top-level item is expanded and its fourth child is selected; without a child the
  // top-level item itself is selected.
  if (selected && place->child) {
    selected->setExpanded(true);
    selected = selected->child(*place->child);
  }
  if (selected) {
    tree_->setCurrentItem(selected);
    tree_->scrollToItem(selected);
  } else {
    tree_->setCurrentItem(nullptr);
    tree_->clearSelection();
  }
}

void KeyAssignmentDialog::FillMacroList() {
  macroListWidget_->hide();
  macroListWidget_->clear();
  for (const std::u16string& name : ctx_.macros.MacroNames()) macroListWidget_->addItem(Str(name));
  // Row -1 means no selection, which SelectedMacroRow reports as an empty value.
  macroListWidget_->setCurrentRow(-1);
}

void KeyAssignmentDialog::LoadFromRecord() {
  using Focus = KeyAssignmentScreen::Opening::Focus;
  const KeyAssignmentScreen::Opening opening = screen_.LoadFromRecord(Record());
  switch (opening.focus) {
    case Focus::SingleKeyBox:
    case Focus::CombinationBox: {
      QLineEdit* box = opening.focus == Focus::SingleKeyBox ? singleKey_ : combination_;
      box->setFocus();
      // Puts the cursor after the text without selecting it.
      box->end(false);
      break;
    }
    case Focus::SingleKeyMode:
      singleKey_->setFocus();
      // Open runs before the dialog is shown, so setFocus delivers no FocusIn yet, and the one
      // that comes with window activation is skipped by eventFilter because of its reason. The
      // screen is therefore told directly.
      screen_.SingleKeyBoxFocused();
      break;
    case Focus::MacroList:
      macroListWidget_->setFocus();
      // A remembered row can lie past the end of the list: with 3 macros, row 2 is selected but
      // row 3 becomes -1, no selection.
      macroListWidget_->setCurrentRow(opening.macroRow < macroListWidget_->count() ? opening.macroRow : -1);
      break;
    case Focus::None:
      break;
  }
}

// ---- painting

void KeyAssignmentDialog::paintEvent(QPaintEvent* event) {
  // The picture is composed anew for each paint event before the presenter puts it on the widget.
  Compose();
  presenter_.Paint(event);
}

void KeyAssignmentDialog::Compose() {
  ComposeScreen(presenter_, SkinFolder(), screens::kKeyAssignmentBackground,
                [this](screens::Canvas& canvas) { screen_.Paint(canvas); });
}

// ---- mouse

void KeyAssignmentDialog::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_) {
    // Keeps the grabbed point under the pointer. Pressed at (500, 300) with the frame at (400,
    // 250), the anchor is (100, 50); a pointer at (520, 310) then moves the frame to (420, 260).
    if (!systemMove_) move(event->globalPosition().toPoint() - dragAnchor_);
    return;
  }
  if (pressedOnBackground_ && (event->buttons() & Qt::LeftButton)) {
    // The captionless dialog moves with the pointer while the button is held on its background:
    // by the window system where it can, otherwise by following the pointer.
    pressedOnBackground_ = false;
    QWindow* window = windowHandle();
    // False when there is no window handle or the platform cannot take over the move; later move
    // events then position the window by hand. dragging_ is set either way, so the release is not
    // taken for a click.
    systemMove_ = window && window->startSystemMove();
    dragging_ = true;
    return;
  }
  const QPoint p = event->position().toPoint();
  const bool repaint = MovePointer(look_, {p.x(), p.y()});
  if (repaint) update();
  QDialog::mouseMoveEvent(event);
}

void KeyAssignmentDialog::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  // Only a left press on the background arms a drag; a press that starts on a control area stays a
  // click even if the pointer moves.
  pressedOnBackground_ = event->button() == Qt::LeftButton && IsBackground(look_, {p.x(), p.y()});
  dragAnchor_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
  // A drag whose release went to the window system has ended.
  dragging_ = false;
  QDialog::mousePressEvent(event);
}

void KeyAssignmentDialog::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QDialog::mouseReleaseEvent(event);
    return;
  }
  pressedOnBackground_ = false;
  if (dragging_) {
    // The release ends the drag; it is no click.
    dragging_ = false;
    return;
  }
  const QPoint p = event->position().toPoint();
  // The test is for presence, not value: an empty answer leaves the dialog open, true ends it as
  // Accepted and false as Rejected.
  if (const auto accepted = screen_.ReleaseAt({p.x(), p.y()})) done(*accepted ? QDialog::Accepted : QDialog::Rejected);
}

void KeyAssignmentDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  InstallHook();
}

void KeyAssignmentDialog::hideEvent(QHideEvent* event) {
  ReleaseHook();
  QDialog::hideEvent(event);
}

void KeyAssignmentDialog::InstallHook() {
  KeyHook* hook = ctx_.keyHook;
  if (!hook || hookInstalled_) return;
  // The dialog is shown many times, but the signals are connected once; a second connection would
  // deliver each key twice.
  if (!hookConnected_) {
    hookConnected_ = true;
    connect(hook, &KeyHook::hookedKey, this, [this](QWidget* owner, int vk, bool release) {
      // The hook is shared by the program's windows, so keys for another owner are dropped here.
      if (owner == this && !release) OnHookedKey(vk);
    });
    connect(hook, &KeyHook::hookRemoved, this, [this](QWidget* owner) {
      // Follows a hook that ends from outside, for instance when another window takes it over, so
      // that typed keys are no longer swallowed.
      if (owner == this) hookInstalled_ = false;
    });
  }
  hookInstalled_ = hook->installhook(this, KeyHook::PressesOnly);
}

void KeyAssignmentDialog::ReleaseHook() {
  // The flag is checked first so that a hook now owned by another window is not removed.
  // removehook emits hookRemoved, whose handler already clears the flag; the line below also
  // covers a context without a hook.
  if (hookInstalled_ && ctx_.keyHook) ctx_.keyHook->removehook();
  hookInstalled_ = false;
}

}  // namespace velmora::gui
