#pragma once
// The key assignment dialog's decisions: its clicks (the tabs, the disable box, "初始值", "取消",
// "保存" with the save rule of each page, the advanced page's rows and browsers) and what it
// shows. The screen holds the user's choice (an AssignmentRequest, handed back to the main window
// when the dialog ends with OK) and the look it paints; the front end owns the controls that only
// a toolkit has (the capture boxes, the macro list, the function tree, the file choosers) and
// tells the screen what they hold.
#include <optional>
#include <string>

#include "core/keymap/assignment.h"
#include "core/model/key_action.h"
#include "screens/canvas.h"
#include "screens/geometry.h"
#include "screens/key_assignment/key_assignment_picture.h"
#include "screens/program_state.h"
#include "screens/prompts.h"

namespace velmora::screens {

// What a file or folder chooser of the advanced page gave.
struct BrowseChoice {
  enum class Outcome { Chosen, Cancelled, NotAFolder };
  Outcome outcome = Outcome::Cancelled;
  std::u16string path;  // the full path, native separators, when Chosen
};

class KeyAssignmentFrontEnd {
 public:
  virtual ~KeyAssignmentFrontEnd() = default;
  // Shows the controls of `page`: the capture boxes, the macro list or the function tree.
  virtual void ShowPageControls(int page) = 0;
  // The capture boxes' texts (empty: the box is cleared), the cursor after the text.
  virtual void ShowSingleKey(const std::u16string& text) = 0;
  virtual void ShowCombination(const std::u16string& text) = 0;
  // The single-key box takes the focus (and with it the single-key mode).
  virtual void FocusSingleKeyBox() = 0;
  // The macro list's selected row; none when no row is selected.
  virtual std::optional<int> SelectedMacroRow() const = 0;
  // The catalogue's name of the function tree's selected row (FunctionTreeRow::catalogueName,
  // whatever the row shows); empty when none is selected.
  virtual std::u16string SelectedFunctionText() const = 0;
  // The chooser of an advanced row: a sound, a program, a file or a folder.
  virtual BrowseChoice Browse(int row) = 0;
  virtual void Repaint() = 0;
};

class KeyAssignmentScreen {
 public:
  KeyAssignmentScreen(ProgramState& state, KeyAssignmentFrontEnd& frontEnd) : state_(state), frontEnd_(frontEnd) {}

  // The dialog takes the size of its background picture (empty when the skin lacks it).
  static Size DialogSize(Size background);
  // Where the dialog opens: centred over its owner's frame.
  static Point PlaceOver(const Rect& ownerFrame, Size dialog);
  // The dialog opens only for a key that was clicked.
  bool HasCurrentKey() const;

  void SetPrompts(Prompts prompts) { prompts_ = std::move(prompts); }

  // What the user has chosen so far. It outlives one opening: a key without a function keeps the
  // function chosen last selected in the tree.
  AssignmentRequest& Request() { return request_; }
  const AssignmentRequest& Request() const { return request_; }
  KeyAssignmentLook& Look() { return look_; }
  const KeyAssignmentLook& Look() const { return look_; }

  void Paint(Canvas& canvas) const;

  // The first steps of an opening for the current key: no hover, the keys page, nothing ticked or
  // chosen on the advanced page, and a function key's function chosen in the tree (any other key
  // keeps the function chosen last).
  void BeginOpening();
  // The last step, after the record was loaded: the disable box from the key's enable bit.
  void FinishOpening();

  // Where the focus goes once the dialog has loaded the key's record.
  struct Opening {
    enum class Focus { None, SingleKeyBox, CombinationBox, SingleKeyMode, MacroList } focus = Focus::None;
    int macroRow = -1;  // with MacroList: the row of the key's macro
  };
  // The captured keys, the page and the advanced row from the current key's record. A box that
  // gets the loaded keys keeps them when it first takes the focus.
  Opening LoadFromRecord(const KeyActionRecord& record);

  // The user put the focus into a capture box (not the focus coming back with the window): the
  // box's mode starts with nothing captured.
  void SingleKeyBoxFocused();
  void CombinationBoxFocused();
  // A key the hook captured (virtual-key code of a US layout): the single key, or the next key of
  // the combination (a fourth starts a new one).
  void KeyCaptured(std::uint8_t vk);
  // A key pressed while the dialog owns the keyboard hook; a code outside 1..255 is no key.
  void KeyHooked(int vk);
  // The names of the first `count` captured keys, joined with "+ ".
  std::u16string CapturedNames(std::size_t count) const;

  // A left click released at `at` (no drag). When it ends the dialog: true for OK ("保存" that
  // was accepted, "初始值"), false for cancel (the close button, "取消").
  std::optional<bool> ReleaseAt(Point at);

 private:
  void SwitchToKeysPage();
  void SwitchToAdvancedPage();
  bool Save();  // false when the dialog stays open
  void AdvancedClick(Point at);
  void BrowseRow(int row);
  void Tell(const std::string& text) const;

  ProgramState& state_;
  KeyAssignmentFrontEnd& frontEnd_;
  Prompts prompts_;
  bool firstFocus_ = false;  // the next focus of the loaded box keeps its keys
  AssignmentRequest request_;
  KeyAssignmentLook look_;
};

}  // namespace velmora::screens
