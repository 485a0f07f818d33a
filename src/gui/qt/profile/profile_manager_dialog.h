#pragma once
// The Qt front end of the profile manager (screens/profile_manager): a small skinned modal window
// over the main window. It paints the screen over the Config picture, hands clicks and the
// right-click menu's commands to the screen, and gives it the skinned list (with its in-place
// rename), the file dialogs and the message boxes.
//
// One object serves the whole run; every opening rebuilds its list from the folder.
#include <filesystem>
#include <optional>

#include <QDialog>
#include <QRect>
#include <QString>

#include "gui/qt/profile/profile_file_dialogs.h"
#include "gui/qt/ui/main_window_prompts.h"
#include "gui/qt/ui/skin_frame.h"
#include "screens/profile_manager/profile_manager_screen.h"

class QMenu;

namespace velmora::gui {

struct AppContext;
class SkinnedList;

class ProfileManagerDialog : public QDialog, private screens::ProfileManagerFrontEnd {
  Q_OBJECT
 public:
  explicit ProfileManagerDialog(AppContext& context, QWidget* parent = nullptr);
  ~ProfileManagerDialog() override;

  void SetPrompts(UserPrompts prompts);
  void SetFileDialogs(ProfileFileDialogs dialogs);

  // The main window's button: opening placed over the main window's screen rectangle, then the
  // modal loop until the dialog is closed.
  void Run(const QRect& mainWindowRect);
  // The opening steps without the modal loop.
  void Open(const QRect& mainWindowRect);

  // "加载", as the right-click menu runs it.
  void Load() { screen_.Load(); }
  // The list box changed the text of the profile at oldIndex in place; the item now at newIndex
  // holds the new name.
  void OnListEditEnd(int oldIndex, int newIndex);

  // ---- state, for tests
  SkinnedList* List() const { return list_; }
  // The right-click menu, built once.
  QMenu* ContextMenu() const { return menu_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // screens::ProfileManagerFrontEnd
  std::optional<std::size_t> SelectedRow() const override;
  void ShowRows(const std::vector<std::string>& names, std::optional<std::size_t> select) override;
  std::optional<std::filesystem::path> ChooseExportFile() override;
  std::optional<std::filesystem::path> ChooseImportFile() override;
  void CloseDialog() override { accept(); }

  void Repaint();
  QString SkinFolder() const;

  AppContext& ctx_;
  screens::ProfileManagerScreen screen_;
  ProfileFileDialogs fileDialogs_;
  SkinPresenter presenter_;
  SkinnedList* list_ = nullptr;
  QMenu* menu_ = nullptr;
};

}  // namespace velmora::gui
