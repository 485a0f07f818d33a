/*
 * Connects the profile manager screen to Qt: input events become calls on the screen, and the
 * screen's requests for rows, files and closing come back through the front end overrides. Open
 * sizes and places the window from the skin picture, styles the list, lets the screen open and
 * then composes the picture that paintEvent presents. An in-place rename travels from the list's
 * signal through OnListEditEnd to the screen. A right click on the list is caught by an event
 * filter, and the chosen action carries its command number to the screen.
 */
#include "gui/qt/profile/profile_manager_dialog.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>

#include "gui/qt/app/app_context.h"
#include "gui/qt/macro/skinned_list.h"
#include "gui/qt/ui/qt_canvas.h"
#include "gui/qt/ui/skin_image.h"
#include "gui/qt/ui/ui_text.h"

namespace velmora::gui {

namespace {

QString FromPath(const std::filesystem::path& path) { return QString::fromStdU16String(path.generic_u16string()); }

}  // namespace

// The screen receives this dialog as its front end before list_ is set, so its constructor must
// not call back for rows or the selection.
ProfileManagerDialog::ProfileManagerDialog(AppContext& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      ctx_(context),
      screen_(context, *this),
      presenter_(this) {
  setWindowTitle(UiText("profiles.caption"));
  setAttribute(Qt::WA_NoSystemBackground);
  screen_.SetPrompts(ScreenPrompts(MessageBoxPrompts(this)));
  fileDialogs_ = PlatformProfileFileDialogs(this);

  const auto& listRect = screens::kProfileListRect;
  list_ = new SkinnedList(this);
  list_->SetMode(SkinnedList::kModeProfiles);
  list_->setGeometry(listRect.left, listRect.top, listRect.width, listRect.height);
  // Mouse events over the list go to its viewport and not to this dialog, so the filter is how the
  // right click is seen here.
  list_->viewport()->installEventFilter(this);
  // Queued: the list is rebuilt after a rename, which must not happen inside the list's own edit.
  connect(list_, &SkinnedList::listEditEnd, this, &ProfileManagerDialog::OnListEditEnd, Qt::QueuedConnection);

  menu_ = new QMenu(this);
  for (const auto& item : screens::kProfileMenu) {
    menu_->addAction(UiText(item.text))->setData(static_cast<int>(item.command));
  }
}

ProfileManagerDialog::~ProfileManagerDialog() = default;

void ProfileManagerDialog::SetPrompts(UserPrompts prompts) { screen_.SetPrompts(ScreenPrompts(std::move(prompts))); }
void ProfileManagerDialog::SetFileDialogs(ProfileFileDialogs dialogs) { fileDialogs_ = std::move(dialogs); }

// Appending an empty component ends the path with a separator: "a/skin" becomes "a/skin/".
QString ProfileManagerDialog::SkinFolder() const { return FromPath(ctx_.skinFolder() / ""); }

// ---- opening

void ProfileManagerDialog::Run(const QRect& mainWindowRect) {
  Open(mainWindowRect);
  exec();
}

void ProfileManagerDialog::Open(const QRect& mainWindowRect) {
  const SkinImage skin = LoadSkinImage(SkinPicturePath(SkinFolder(), QString::fromUtf8(screens::kProfileManagerSkin)));
  // A picture that fails to load is passed on as an empty size, and DialogSize settles the result.
  const screens::Size size =
      screens::ProfileManagerScreen::DialogSize(skin.isNull() ? screens::Size{} : screens::Size{skin.width(), skin.height()});
  setFixedSize(size.width, size.height);
  const screens::Point at = screens::ProfileManagerScreen::PlaceOver({mainWindowRect.left(), mainWindowRect.top()});
  move(at.x, at.y);

  const auto& listRect = screens::kProfileListRect;
  list_->setGeometry(listRect.left, listRect.top, listRect.width, listRect.height);
  list_->SetStyle(screens::kProfileListStyle);
  screen_.Open();
  // Composed last, so the picture shows the state that the screen's opening has set.
  Repaint();
}

// ---- painting

void ProfileManagerDialog::Repaint() {
  ComposeScreen(presenter_, SkinFolder(), screens::kProfileManagerSkin,
                [this](screens::Canvas& canvas) { screen_.Paint(canvas); });
}

void ProfileManagerDialog::paintEvent(QPaintEvent* event) {
  // Covers a paint that arrives before any picture was composed.
  if (presenter_.picture().isNull()) Repaint();
  presenter_.Paint(event);
}

// ---- input

void ProfileManagerDialog::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QDialog::mouseReleaseEvent(event);
  const QPoint at = event->position().toPoint();
  screen_.LeftClickReleased({at.x(), at.y()});
}

void ProfileManagerDialog::keyPressEvent(QKeyEvent* event) {
  // Swallowed because QDialog would press a default button on Enter. Escape is likewise kept from
  // QDialog, which would reject the dialog, so that the screen handles it.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return event->accept();
  if (event->key() == Qt::Key_Escape) {
    screen_.EscapePressed();
    return event->accept();
  }
  QDialog::keyPressEvent(event);
}

bool ProfileManagerDialog::eventFilter(QObject* watched, QEvent* event) {
  // The rows say whether the menu opens on press or release. The other edge of the right click
  // passes through to the list.
  const QEvent::Type menuEvent =
      list_->Rows().MenuOn() == screens::MenuButtonEdge::Press ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease;
  if (watched == list_->viewport() && event->type() == menuEvent) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::RightButton) {
      // exec returns null when the menu is dismissed, and then no command runs.
      if (QAction* chosen = menu_->exec(mouse->globalPosition().toPoint())) {
        screen_.RunCommand(static_cast<screens::ProfileCommand>(chosen->data().toInt()));
      }
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// The old index tells the screen which profile to rename, and the new index is where the list now
// holds its name. Moving row 4 to row 1 calls Rename(4, text of row 1). The call is queued, so the
// bounds are checked against the list as it is on arrival.
void ProfileManagerDialog::OnListEditEnd(int oldIndex, int newIndex) {
  if (oldIndex < 0 || newIndex < 0 || newIndex >= list_->count()) return;
  screen_.Rename(static_cast<std::size_t>(oldIndex), list_->GetText(newIndex).toStdString());
}

// ---- the screen's front end

std::optional<std::size_t> ProfileManagerDialog::SelectedRow() const {
  const int row = list_->CurSel();
  if (row < 0) return std::nullopt;
  return static_cast<std::size_t>(row);
}

void ProfileManagerDialog::ShowRows(const std::vector<std::string>& names, std::optional<std::size_t> select) {
  // Old rows go first, and the selection is set last because its row must exist by then.
  list_->ResetContent();
  for (const std::string& name : names) list_->AddString(QString::fromStdString(name));
  if (select) list_->SetCurSel(static_cast<int>(*select));
}

std::optional<std::filesystem::path> ProfileManagerDialog::ChooseExportFile() {
  // An unset chooser counts as a cancelled dialog.
  return fileDialogs_.chooseExportFile ? fileDialogs_.chooseExportFile() : std::nullopt;
}

std::optional<std::filesystem::path> ProfileManagerDialog::ChooseImportFile() {
  return fileDialogs_.chooseImportFile ? fileDialogs_.chooseImportFile() : std::nullopt;
}

}  // namespace velmora::gui
