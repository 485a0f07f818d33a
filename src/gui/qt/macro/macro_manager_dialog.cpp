/*
 * Connects the macro manager's screen object to Qt: widget events, list clicks, hooked keys and
 * timer ticks go into screen_, and screen_ calls back through the front-end methods to change the
 * loop box, the hook, the timer and the picture. Run opens a fresh state, then blocks in exec
 * until EndDialog or the window system closes the dialog; these endings meet in done, which closes
 * the screen first. Painting has two steps: Repaint composes the whole picture into presenter_,
 * and paintEvent only copies from it.
 */
#include "gui/qt/macro/macro_manager_dialog.h"

#include <QColor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QWindow>

#include "gui/qt/app/app_context.h"
#include "gui/qt/app/launch_options.h"
#include "gui/qt/keymap/key_hook.h"
#include "gui/qt/macro/skinned_list.h"
#include "gui/qt/ui/qt_canvas.h"
#include "gui/qt/ui/skin_draw.h"
#include "gui/qt/ui/skin_image.h"
#include "gui/qt/ui/ui_text.h"

namespace velmora::gui {

namespace {

QRect ToQRect(const screens::Rect& r) { return QRect(r.left, r.top, r.width, r.height); }

// Builds the menu recursively: an entry with a submenu becomes a nested menu and its own command
// is not used. Each action keeps its own copy of run, so the caller's function object may go away
// after the call.
void AddMenuEntries(QMenu* menu, const std::vector<screens::MenuEntry>& entries,
                    const std::function<void(int)>& run) {
  for (const screens::MenuEntry& entry : entries) {
    if (!entry.submenu.empty()) {
      AddMenuEntries(menu->addMenu(QString::fromStdString(entry.text)), entry.submenu, run);
      continue;
    }
    QAction* action = menu->addAction(QString::fromStdString(entry.text));
    action->setData(entry.command);
    QObject::connect(action, &QAction::triggered, menu, [run, command = entry.command] { run(command); });
  }
}

}  // namespace

// screen_ receives this front end before the child widgets exist; the front-end methods that touch
// loopBox_ can work only once the box is created below.
MacroManagerDialog::MacroManagerDialog(AppContext& context, QWidget* parent)
    : QDialog(parent), ctx_(context), screen_(context, *this), presenter_(this) {
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setWindowTitle(UiText(screens::kMacroManagerTitle));
  setObjectName(QStringLiteral("macroManager"));
  setMouseTracking(true);
  SetPrompts(MessageBoxPrompts(this));
  UseKeyHook(context.keyHook);

  const auto makeList = [this](const screens::Rect& place, screens::SkinnedListRows& rows, const char* name) {
    auto* list = new SkinnedList(this);
    list->setObjectName(QLatin1String(name));
    list->setGeometry(ToQRect(place));
    list->Bind(rows);
    list->SetStyle(screens::kMacroListStyle);
    return list;
  };
  macroList_ = makeList(screens::kMacroListRect, screen_.MacroList(), "macroList");
  stepList_ = makeList(screens::kStepListRect, screen_.StepList(), "stepList");
  stepList_->viewport()->installEventFilter(this);

  loopBox_ = new QLineEdit(this);
  loopBox_->setObjectName(QStringLiteral("loopCount"));
  loopBox_->setGeometry(ToQRect(screens::kLoopBoxRect));
  loopBox_->setMaxLength(screens::kLoopDigits);
  // The pattern also accepts an empty box, so that the user can clear it before typing a new
  // count. The validator holds back typed input only; text set by the program does not pass
  // through it.
  loopBox_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), loopBox_));
  const screens::NumberBoxLook& look = screens::kLoopBoxLook;
  loopBox_->setFont(SkinFont(SkinFace::Arial, look.fontHeight, look.fontWeight));
  const auto css = [](screens::Colour c) { return QColor(c.red, c.green, c.blue).name(); };
  loopBox_->setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: %2; border: 1px solid %3; }"
                                         "QLineEdit:disabled { color: %4; }")
                              .arg(css(look.ground), css(look.digits), css(look.frame), css(look.disabledDigits)));
  // textChanged reports every change of the text, textEdited only those made by the user, so one
  // keystroke reaches the screen through both.
  connect(loopBox_, &QLineEdit::textChanged, this, [this](const QString& text) { screen_.LoopTextChanged(text.toStdU16String()); });
  connect(loopBox_, &QLineEdit::textEdited, this, [this](const QString& text) { screen_.LoopTextEdited(text.toStdU16String()); });

  nameTimer_.setInterval(screens::kNameTimerMs);
  connect(&nameTimer_, &QTimer::timeout, this, [this] { screen_.SyncNamesFromList(); });

  const SkinImage ground = LoadSkinImage(SkinPicturePath(SkinFolder(), QString::fromUtf8(screens::kMacroManagerBackground)));
  const screens::Size size = screens::MacroManagerScreen::DialogSize(
      ground.isNull() ? screens::Size{} : screens::Size{ground.width(), ground.height()});
  setFixedSize(size.width, size.height);
}

// The lists are deleted by hand because QWidget would delete its children only after the members
// of this class, screen_ included, are gone. Closed may already have run in done, so it has to
// bear a second call.
MacroManagerDialog::~MacroManagerDialog() {
  screen_.Closed();
  // The lists show the screen's rows: they go before the screen does.
  delete macroList_;
  delete stepList_;
}

QString MacroManagerDialog::SkinFolder() const { return FromPath(ctx_.skinFolder() / ""); }

bool MacroManagerDialog::Run() {
  // The state is reset before exec, so the first picture already shows the fresh state.
  OnInitDialog();
  return exec() == QDialog::Accepted;
}

std::unique_ptr<MacroLibraryEdit> MacroManagerDialog::RunForEdit() { return Run() ? Edit() : nullptr; }

// accept and reject both arrive here, so this one override covers OK, Cancel and a close by the
// window system.
void MacroManagerDialog::done(int result) {
  // The hook (and the keyboard grab with it) never outlives the dialog, however it ends.
  screen_.Closed();
  QDialog::done(result);
}

// With a null hook the calls stay unset and InstallKeyHook answers false. The stored calls keep a
// bare pointer, so the hook must outlive the dialog. Call this once per hook: connections add up,
// and a second call would deliver each key twice.
void MacroManagerDialog::UseKeyHook(KeyHook* hook) {
  if (!hook) return;
  SetHook({[hook](QWidget* window) { return hook->installhook(window, KeyHook::PressesAndReleases); },
           [hook] { hook->removehook(); }});
  connect(hook, &KeyHook::hookedKey, this, [this](QWidget* owner, int vk, bool release) {
    // The hook serves other windows too; keys taken for another owner are not for this dialog.
    if (owner == this) OnHookedKey(vk, release);
  });
  connect(hook, &KeyHook::hookRemoved, this, [this](QWidget* owner) {
    if (owner == this) OnHookRemoved();
  });
}

// ---- the screen's front end --------------------------------------------------------------------

std::u16string MacroManagerDialog::LoopBoxText() const { return loopBox_->text().toStdU16String(); }

void MacroManagerDialog::ShowLoopBoxText(const std::u16string& text, int maxLength) {
  // Signals are blocked so that the screen does not get its own text back as a change. The limit
  // is set before the text because QLineEdit cuts text to the current limit: under a limit of 2,
  // "150" would become "15".
  const QSignalBlocker quiet(loopBox_);
  loopBox_->setMaxLength(maxLength);
  loopBox_->setText(QString::fromStdU16String(text));
}

void MacroManagerDialog::SetLoopBoxLimit(int maxLength) { loopBox_->setMaxLength(maxLength); }
void MacroManagerDialog::EnableLoopBox(bool enabled) { loopBox_->setEnabled(enabled); }

bool MacroManagerDialog::InstallKeyHook() { return hook_.install && hook_.install(this); }

void MacroManagerDialog::RemoveKeyHook() {
  if (hook_.remove) hook_.remove();
}

// A zero timer runs the step from the event loop, after the current handler has returned. With
// this as its context, the step is dropped if the dialog is destroyed first.
void MacroManagerDialog::Later(std::function<void()> step) { QTimer::singleShot(0, this, std::move(step)); }

void MacroManagerDialog::RunNameTimer(bool running) {
  if (running) nameTimer_.start();
  else nameTimer_.stop();
}

void MacroManagerDialog::EndDialog(bool ok) {
  if (ok) accept();
  else reject();
}

void MacroManagerDialog::Repaint() {
  ComposeScreen(presenter_, SkinFolder(), screens::kMacroManagerBackground,
                [this](screens::Canvas& canvas) { screen_.Paint(canvas); });
}

// ---- the context menu ------------------------------------------------------------------------

QMenu* MacroManagerDialog::StepMenu() {
  // Built at the first request and kept; later calls return the same menu, which the dialog owns
  // as its parent.
  if (stepMenu_) return stepMenu_;
  stepMenu_ = new QMenu(this);
  stepMenu_->setObjectName(QStringLiteral("MacroDefine"));
  AddMenuEntries(stepMenu_, screens::StepMenu(), [this](int command) { OnStepCommand(command); });
  return stepMenu_;
}

bool MacroManagerDialog::eventFilter(QObject* watched, QEvent* event) {
  const bool press = event->type() == QEvent::MouseButtonPress;
  // Mouse events of a scrolling list arrive at its viewport, so the filter sits there and not on
  // the list itself.
  if (watched == stepList_->viewport() && (press || event->type() == QEvent::MouseButtonRelease) &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    const auto edge = press ? screens::MenuButtonEdge::Press : screens::MenuButtonEdge::Release;
    // The screen's list says whether the menu opens on the press or on the release. The other edge
    // opens nothing, yet it is swallowed as well.
    if (screen_.StepList().MenuOn() == edge)
      StepMenu()->popup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
    // The right button never moves the selection: the menu acts on the row selected before it.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// ---- painting and the mouse ------------------------------------------------------------------

void MacroManagerDialog::paintEvent(QPaintEvent* event) {
  // A paint may come before anything has been composed; later paints reuse the stored picture.
  if (presenter_.picture().isNull()) Repaint();
  presenter_.Paint(event);
}

void MacroManagerDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Repaint();
}

void MacroManagerDialog::mouseMoveEvent(QMouseEvent* event) {
  // During a drag the screen is not told of pointer moves, so its hover state stays as it was.
  if (dragging_) {
    move(event->globalPosition().toPoint() - dragAnchor_);
    return;
  }
  const QPoint p = event->position().toPoint();
  screen_.PointerMoved({p.x(), p.y()});
}

void MacroManagerDialog::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (event->button() == Qt::LeftButton && screens::MacroManagerScreen::DragsAt({p.x(), p.y()})) {
    // The window system is asked to move the window first; where it takes over, dragging_ stays
    // false. The manual drag below is the fallback.
    if (QWindow* handle = windowHandle(); handle && handle->startSystemMove()) return;
    dragging_ = true;
    // The anchor is the pointer's offset inside the frame. With the pointer at (500, 300) and the
    // frame at (400, 250) it is (100, 50); moving the pointer to (510, 300) then puts the frame at
    // (410, 250).
    dragAnchor_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
    return;
  }
  QDialog::mousePressEvent(event);
}

void MacroManagerDialog::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QDialog::mouseReleaseEvent(event);
  // The release that ends a manual drag is not a click and must not reach a button under the
  // pointer.
  if (dragging_) {
    dragging_ = false;
    return;
  }
  const QPoint p = event->position().toPoint();
  screen_.LeftClickReleased({p.x(), p.y()});
}

void MacroManagerDialog::keyPressEvent(QKeyEvent* event) {
  // Enter and Escape belong to the focused control (the in-place edit box); they never end the
  // dialog.
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
      event->accept();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

}  // namespace velmora::gui
