#pragma once
// What the main window does on the user's commands and the keyboard's events: save (apply),
// cancel, restore factory settings, close, the macro manager's edit, a key's new assignment, a
// read of the keyboard, and the data files that another program (velmora-cli, a second window)
// saved meanwhile. Every write holds the data folder as velmora-cli does and first takes what
// another program saved there; every failure is told with what was not done and what to do next.
#include <memory>
#include <optional>
#include <string>

#include "core/device/link_commands.h"
#include "core/keymap/assignment.h"
#include "core/macro/macro_moves.h"
#include "core/model/folder_lock.h"
#include "screens/main_window/main_window_layout.h"
#include "screens/program_state.h"
#include "screens/prompts.h"
#include "screens/text/texts.h"

namespace velmora::screens {

// What the commands ask of the window's front end.
class MainWindowFrontEnd {
 public:
  virtual ~MainWindowFrontEnd() = default;
  // The sliders follow the configuration's values.
  virtual void MoveSlidersToImage() = 0;
  virtual void RepaintAll() = 0;
  // The window closes and the program ends.
  virtual void CloseWindow() = 0;
  // The window goes out of sight (used where the shell set no way to hide it).
  virtual void HideWindow() = 0;
  // The busy pointer while the keyboard is written.
  virtual void ShowBusy(bool busy) = 0;
  // A keyboard read was handled: time for the firmware version check.
  virtual void VersionCheckDue() = 0;
};

// What a change of the data files seen by the window's watcher leads to.
enum class FilesCheck { Done, Later };

class MainWindowCommands {
 public:
  MainWindowCommands(ProgramState& program, MainWindowState& state, MainWindowFrontEnd& frontEnd)
      : program_(program), state_(state), frontEnd_(frontEnd) {}

  void SetPrompts(Prompts prompts) { prompts_ = std::move(prompts); }
  const Prompts& prompts() const { return prompts_; }

  // The bottom bar and the title bar.
  void Apply();
  void Cancel();
  void FactoryReset();
  void Close();
  void HideIntoNotificationArea();

  // A click on the keyboard picture at (x, y) may go on to the key assignment dialog: false (and
  // the user told why, when a key was hit) while no configuration was read.
  bool MayAssignKeyAt(int x, int y);
  // The key assignment dialog ended with OK: its choice for the current key is applied and
  // keymap.bin written; an assignment that cannot be kept is taken back and told.
  void ApplyKeyChoice(AssignmentRequest choice);
  // The macro manager ended with OK with this edit: both files are written with the keys
  // following their macros, and only then the library is taken over.
  void CommitMacroEdit(const MacroLibraryEdit& edit);

  // The configuration was read from the keyboard again or replaced on the host: sliders, marks,
  // keymap.bin, repaint, then (after a read) the version check.
  void DeviceSynced(SyncedSource source);
  // A key with a host-side action was pressed on the keyboard (event byte = code).
  void DeviceKeyEvent(int code);

  // The watcher saw the data files change. Later: check again a moment later (a dialog is open,
  // or another program is still writing).
  FilesCheck DataFilesChanged(bool dialogOpen);
  // The files hold something another program saved since the window last loaded or wrote them.
  bool FilesChangedOutside() const;
  // With the folder held: what another program saved is taken, at once when the window has no
  // unsaved edits, otherwise when the user chooses it over the edits.
  void TakeOutsideChanges();
  // With the folder held, right after the window loaded or wrote the files.
  void RememberFiles();

 private:
  bool KeyboardAttached() const;
  void AwaitStartupRead();
  // The data folder for one read-modify-write. Nothing when another program holds it: the user
  // was told what was not done (`notDone`) and to do `again` once it has finished.
  std::optional<FolderLock> TakeDataFolder(const std::string& caption, const std::string& notDone,
                                           const std::string& again = Text("save.try_again"));
  // A message that something failed, also written to standard error.
  void TellFailure(const std::string& caption, const std::string& text);
  bool WriteSyncedStateForClose();
  // Loads what the files hold now; false when keymap.bin holds no whole configuration.
  bool TakeFiles();
  bool AskTakeFiles();
  void FollowAnswer(bool takeFiles);
  void ShowTakenFiles(bool taken);

  ProgramState& program_;
  MainWindowState& state_;
  MainWindowFrontEnd& frontEnd_;
  Prompts prompts_;
};

}  // namespace velmora::screens
