#pragma once
// CConfigureDlg: the profile manager. A small skinned modal window over the main window that
// lists up to six profiles of the Configure folder and runs New, Copy, Save (with an export),
// Load (an import), Delete and the rename in place on the core's ProfileManager. It never talks
// to the keyboard: Load replaces the live configuration on the host, and the main window sends
// it when the user saves.
//
// One object serves the whole run; every opening rebuilds its list from the folder, and the list
// is rebuilt after every command.
#include <filesystem>
#include <optional>

#include <QDialog>
#include <QRect>
#include <QString>

#include "core/profile/profile_manager.h"
#include "gui/profile/profile_file_dialogs.h"
#include "gui/ui/main_window_prompts.h"
#include "gui/ui/skin_frame.h"

class QMenu;

namespace velmora::gui {

struct AppContext;
class CTransparentListBox;

// The commands of the profile menu ("profile", menu 143), by their command ids.
enum ProfileCommand : int {
  kProfileNew = 32785,     // "新建"
  kProfileCopy = 32817,    // "复制"
  kProfileSave = 32786,    // "保存"
  kProfileLoad = 32787,    // "加载"
  kProfileDelete = 32788,  // "删除"
};

// Where the dialog's areas and controls lie, in its own pixels (edges included).
inline constexpr QRect kConfigCloseArea{QPoint(248, 11), QPoint(262, 24)};
inline constexpr QRect kConfigNewArea{QPoint(14, 576), QPoint(79, 624)};
inline constexpr QRect kConfigDeleteArea{QPoint(184, 576), QPoint(249, 624)};
inline constexpr QRect kConfigListRect{1, 34, 260, 540};

class CConfigureDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CConfigureDlg(AppContext& context, QWidget* parent = nullptr);
  ~CConfigureDlg() override;

  void SetPrompts(UserPrompts prompts);
  void SetFileDialogs(ProfileFileDialogs dialogs);

  // The main window's button: opening placed over the main window's screen rectangle, then the
  // modal loop until the dialog is closed.
  void Run(const QRect& mainWindowRect);
  // The opening steps without the modal loop: the Configure folder created when it is missing,
  // the skin's size, the place over the main window, the list's place and font, the scan.
  void Open(const QRect& mainWindowRect);

  // ---- commands (buttons and the right-click menu)
  void RunCommand(int command);
  void New();
  void Copy();
  void Save();
  void Load();
  void Delete();
  // The list box changed the text of the profile at oldIndex in place; the item now at newIndex
  // holds the new name.
  void OnListEditEnd(int oldIndex, int newIndex);

  // ---- state, for tests
  const ProfileManager& Manager() const { return m_manager; }
  CTransparentListBox* List() const { return m_list; }
  // The selected profile (list index), if any.
  std::optional<std::size_t> Selected() const;
  // The right-click menu, built once.
  QMenu* ContextMenu() const { return m_menu; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Repaint();
  // The list rebuilt from the manager's last scan; `select` (or else the profile selected before,
  // found by its file) is selected again.
  void FillList(std::optional<std::size_t> select = std::nullopt);
  // Shows what a command's result needs shown and rebuilds the list.
  void Finish(const ProfileResult& result, std::optional<std::size_t> keepSelected);
  void Tell(ProfileMessage message);
  QString ImageFolder() const;

  AppContext& m_ctx;
  ProfileManager m_manager;
  UserPrompts m_prompts;
  ProfileFileDialogs m_fileDialogs;
  SkinPresenter m_presenter;
  CTransparentListBox* m_list = nullptr;
  QMenu* m_menu = nullptr;
};

}  // namespace velmora::gui
