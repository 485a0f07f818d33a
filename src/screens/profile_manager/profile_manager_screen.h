#pragma once
// The profile manager: a small skinned window over the main window that lists up to six profiles
// of the Configure folder and runs New, Copy, Save (with an export), Load (an import), Delete and
// the rename in place on the core's ProfileManager. It never talks to the keyboard: Load replaces
// the live configuration on the host, and the main window sends it when the user saves.
//
// The list itself (rows, selection, the in-place edit) is the front end's skinned list; the
// screen fills it after every command and asks it which row is selected.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/profile/profile_manager.h"
#include "screens/canvas.h"
#include "screens/geometry.h"
#include "screens/program_state.h"
#include "screens/prompts.h"
#include "screens/skinned_list.h"
#include "screens/text/texts.h"

namespace velmora::screens {

// The commands of the profile menu, by the command ids the skin's menu resource gives them.
enum class ProfileCommand : int {
  New = 32785,     // "新建"
  Copy = 32817,    // "复制"
  Save = 32786,    // "保存"
  Load = 32787,    // "加载"
  Delete = 32788,  // "删除"
};

struct ProfileMenuItem {
  ProfileCommand command;
  TextKey text;
};
// The right-click menu of the list, top to bottom.
inline constexpr ProfileMenuItem kProfileMenu[] = {{ProfileCommand::New, "profiles.new"},
                                                   {ProfileCommand::Copy, "profiles.copy"},
                                                   {ProfileCommand::Save, "profiles.save"},
                                                   {ProfileCommand::Load, "profiles.load"},
                                                   {ProfileCommand::Delete, "profiles.delete"}};

// The dialog's background, relative to the skin folder; its size is the dialog's size.
inline constexpr char kProfileManagerSkin[] = "Config/Config.png";
inline constexpr Size kProfileManagerDefaultSize{264, 640};  // without the picture
// Where the dialog's areas and controls lie, in its own pixels.
inline constexpr Rect kProfileCloseArea = Rect::FromEdges(248, 11, 263, 25);
inline constexpr Rect kProfileNewArea = Rect::FromEdges(14, 576, 80, 625);
inline constexpr Rect kProfileDeleteArea = Rect::FromEdges(184, 576, 250, 625);
inline constexpr Rect kProfileListRect{1, 34, 260, 540};
// The list's rows: white names, the selected one cyan, each with a black shadow two pixels off.
inline constexpr ListStyle kProfileListStyle{Face::Hei, 15, {{255, 255, 255}, {0, 255, 255}, true, 2, {0, 0, 0}}};

// The file choosers of the export (保存) and the import (加载): .bin files only, starting in the
// user's home folder; a name typed without an extension gets ".bin".
struct ProfileFileChooser {
  TextKey title;
  bool opens;         // an existing file to read, else a file to write (asking before replacing one)
};
inline constexpr ProfileFileChooser kExportChooser{"profiles.save", false};
inline constexpr ProfileFileChooser kImportChooser{"profiles.load", true};
inline constexpr char kProfileFileTypeName[] = "bin Files";
inline constexpr char kProfileFilePattern[] = "*.bin";
inline constexpr char kProfileFileExtension[] = "bin";

// What only a toolkit can do for the profile manager.
class ProfileManagerFrontEnd {
 public:
  virtual ~ProfileManagerFrontEnd() = default;
  // The list's selected row, if any.
  virtual std::optional<std::size_t> SelectedRow() const = 0;
  // Fills the list with the profiles' names (UTF-8), top to bottom, and selects `select`.
  virtual void ShowRows(const std::vector<std::string>& names, std::optional<std::size_t> select) = 0;
  // The file to export to or import from (a .bin file), or nothing when the user cancelled.
  virtual std::optional<std::filesystem::path> ChooseExportFile() = 0;
  virtual std::optional<std::filesystem::path> ChooseImportFile() = 0;
  // Ends the dialog's modal loop.
  virtual void CloseDialog() = 0;
};

class ProfileManagerScreen {
 public:
  ProfileManagerScreen(ProgramState& state, ProfileManagerFrontEnd& frontEnd);

  void SetPrompts(Prompts prompts) { prompts_ = std::move(prompts); }

  // The dialog's size for the size of its background picture (empty when the skin lacks it).
  static Size DialogSize(Size skinSize) { return skinSize.Empty() ? kProfileManagerDefaultSize : skinSize; }
  // Where the dialog opens: over the main window, one pixel up and left of its top-left corner.
  static Point PlaceOver(Point mainWindowTopLeft) { return {mainWindowTopLeft.x - 1, mainWindowTopLeft.y - 1}; }

  // Each opening: the Configure folder made again when it went missing (so that New has somewhere
  // to write), the folder scanned, the list filled.
  void Open();
  // Everything over the background picture: the title, the close, New and Delete buttons.
  void Paint(Canvas& canvas) const;
  // A left click released at `at` (dialog pixels): the close button, New or Delete.
  void LeftClickReleased(Point at);
  // Keys the dialog itself gets (not its list's edit box): Escape closes it; Enter is no default
  // button here, it neither closes the dialog nor runs a command.
  void EscapePressed() { frontEnd_.CloseDialog(); }

  void RunCommand(ProfileCommand command);
  void New();
  void Copy();
  void Save();
  void Load();
  void Delete();
  // The list's in-place edit ended on the profile at `row` with the text the user typed (UTF-8).
  void Rename(std::size_t row, const std::string& typed);

 private:
  // Shows what a command's result needs shown and fills the list again.
  void Finish(const ProfileResult& result, std::optional<std::size_t> keepSelected);
  void Tell(ProfileMessage message) const;
  void ShowList(std::optional<std::size_t> select);

  ProgramState& state_;
  ProfileManagerFrontEnd& frontEnd_;
  ProfileManager manager_;
  Prompts prompts_;
};

}  // namespace velmora::screens
