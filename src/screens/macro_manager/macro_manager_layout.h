#pragma once
// The fixed layout of the macro manager: its skin buttons, texts, controls and the step list's
// context menu. Button areas include all four edges; the first hit wins.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "screens/geometry.h"
#include "screens/number_box_look.h"
#include "screens/skinned_list.h"
#include "screens/text/texts.h"

namespace velmora::screens {

inline constexpr char kMacroManagerSkinFolder[] = "MacroManagement/";  // under the skin folder
inline constexpr char kMacroManagerBackground[] = "MacroManagement/MacroManagement.png";
inline constexpr Size kMacroManagerDefaultSize{410, 440};  // without the picture
inline constexpr TextKey kMacroManagerCaption{"macros.caption"};  // caption of every message
inline constexpr TextKey kMacroManagerTitle{"macros.title"};

enum class MacroButton : int {
  Record = 0,
  RecordDelays = 1,  // a check box
  Loop = 2,          // a check box
  New = 3,
  Delete = 4,
  Ok = 5,
  Cancel = 6,
};
inline constexpr int kMacroButtonCount = 7;

struct MacroButtonArea {
  int left, top, right, bottom;  // inclusive
  const char* normal;            // face 0, a file of the skin's MacroManagement folder
  const char* active;            // face 1: hover, or ticked for the check boxes
};

inline constexpr std::array<MacroButtonArea, kMacroButtonCount> kMacroButtons{{
    {290, 100, 379, 124, "Record-normal.png", "Record-over.png"},
    {368, 168, 382, 182, "Pane.png", "PaneMakingTick.png"},
    {296, 315, 310, 329, "Pane.png", "PaneMakingTick.png"},
    {20, 368, 77, 392, "button-new-normal.png", "button-new-over.png"},
    {80, 368, 137, 392, "button-new-normal.png", "button-new-over.png"},
    {280, 400, 337, 424, "button-new-normal.png", "button-new-over.png"},
    {340, 400, 397, 424, "button-new-normal.png", "button-new-over.png"},
}};

inline constexpr const MacroButtonArea& AreaOf(MacroButton button) {
  return kMacroButtons[static_cast<std::size_t>(button)];
}

// The skin button at p, if any.
inline std::optional<MacroButton> HitTestMacroButton(Point p) {
  for (int i = 0; i < kMacroButtonCount; ++i) {
    const MacroButtonArea& b = kMacroButtons[static_cast<std::size_t>(i)];
    if (p.x >= b.left && p.x <= b.right && p.y >= b.top && p.y <= b.bottom) return static_cast<MacroButton>(i);
  }
  return std::nullopt;
}

// Buttons with a hover face (the check boxes show their option instead).
inline constexpr bool HasHoverFace(MacroButton button) {
  return button != MacroButton::RecordDelays && button != MacroButton::Loop;
}

struct MacroText {
  TextKey text;
  int x, y, height;
};
inline constexpr MacroText kMacroTitleText{kMacroManagerTitle, 16, 9, 18};
inline constexpr std::array<MacroText, 3> kMacroHeadings{{
    {"macros.heading.macros", 31, 60, 17},
    {"macros.heading.steps", 171, 60, 17},
    {"macros.heading.options", 311, 60, 17},
}};
inline constexpr MacroText kRecordLabelStart{"macros.record.start", 315, 103, 15};
inline constexpr MacroText kRecordLabelStop{"macros.record.stop", 315, 103, 15};
inline constexpr MacroText kDelaysLabel1{"macros.record_delays.line1", 290, 168, 15};
inline constexpr MacroText kDelaysLabel2{"macros.record_delays.line2", 290, 184, 15};
inline constexpr MacroText kLoopLabel{"macros.loop", 295, 300, 15};
inline constexpr MacroText kNewLabel{"macros.new", 40, 372, 15};
inline constexpr MacroText kDeleteLabel{"macros.delete", 100, 372, 15};
inline constexpr MacroText kOkLabel{"macros.ok", 300, 404, 15};
inline constexpr MacroText kCancelLabel{"macros.cancel", 360, 404, 15};

inline constexpr Rect kMacroListRect{20, 80, 113, 275};
inline constexpr Rect kStepListRect{150, 80, 113, 275};
// Both lists: bold Arial, white rows, the selected one cyan, a black shadow 2 pixels off.
inline constexpr ListStyle kMacroListStyle{Face::Arial, 16, {{255, 255, 255}, {0, 255, 255}, true, 2, {0, 0, 0}}};
inline constexpr Rect kLoopBoxRect{296, 331, 84, 18};
inline constexpr int kLoopDigits = 3;
// The loop-count box: light digits on a dark ground in a grey frame, grey digits when disabled.
inline constexpr NumberBoxLook kLoopBoxLook{{0x1E, 0x1E, 0x1E}, {0xFF, 0xFF, 0xFF}, {0x7A, 0x7A, 0x7A}, {0x48, 0x48, 0x48},
                                            14, 400};
// How often the macro list's names are taken into the working library.
inline constexpr int kNameTimerMs = 100;

// The commands of the step list's context menu (the numbers its menu resource gives them).
enum class StepCommand : int {
  InsertBefore = 32790,
  InsertAfter = 32791,
  InsertDelay = 32793,
  LeftPress = 32800,
  LeftRelease = 32801,
  LeftClick = 32802,
  RightPress = 32804,
  RightRelease = 32806,
  RightClick = 32807,
  MiddlePress = 32811,
  MiddleRelease = 32812,
  MiddleClick = 32813,
  DeleteRow = 32815,
};

// A context menu as data: each front end builds its own menu from it.
struct MenuEntry {
  std::string text;  // UTF-8, in the program's language
  int command = 0;   // 0 for a submenu
  std::vector<MenuEntry> submenu;
};

// The step list's context menu, top to bottom.
std::vector<MenuEntry> StepMenu();

}  // namespace velmora::screens
