#pragma once
// The fixed layout of the macro manager: its skin buttons, texts, controls and the commands of
// the step list's context menu. Rectangles include all four edges; the first hit wins.
#include <array>
#include <cstdint>

#include <QRect>

namespace velmora::gui::macro_dialog {

inline constexpr char16_t kSkinFolder[] = u"MacroManagement";  // under the program's png/
inline constexpr char16_t kGroundPicture[] = u"MacroManagement.png";
inline constexpr char16_t kCaption[] = u"宏管理";               // caption of every message
inline constexpr char16_t kTitle[] = u"宏管理器";

enum SkinButton : int {
  kRecordButton = 0,
  kDelaysCheck = 1,
  kLoopCheck = 2,
  kNewButton = 3,
  kDeleteButton = 4,
  kOkButton = 5,
  kCancelButton = 6,
  kSkinButtonCount = 7,
  kNoButton = -1,
};

struct SkinButtonDef {
  int left, top, right, bottom;
  const char16_t* normal;  // state 0
  const char16_t* active;  // state 1: hover, or ticked for the check boxes
};

inline constexpr std::array<SkinButtonDef, kSkinButtonCount> kSkinButtons{{
    {290, 100, 379, 124, u"Record-normal.png", u"Record-over.png"},
    {368, 168, 382, 182, u"Pane.png", u"PaneMakingTick.png"},
    {296, 315, 310, 329, u"Pane.png", u"PaneMakingTick.png"},
    {20, 368, 77, 392, u"button-new-normal.png", u"button-new-over.png"},
    {80, 368, 137, 392, u"button-new-normal.png", u"button-new-over.png"},
    {280, 400, 337, 424, u"button-new-normal.png", u"button-new-over.png"},
    {340, 400, 397, 424, u"button-new-normal.png", u"button-new-over.png"},
}};

// The skin button under (x, y), or kNoButton.
inline int HitTestSkinButton(int x, int y) {
  for (int i = 0; i < kSkinButtonCount; ++i) {
    const SkinButtonDef& b = kSkinButtons[static_cast<std::size_t>(i)];
    if (x >= b.left && x <= b.right && y >= b.top && y <= b.bottom) return i;
  }
  return kNoButton;
}

// Buttons with a hover face (the check boxes show their option instead).
inline constexpr bool HasHoverFace(int button) {
  return button == kRecordButton || button == kNewButton || button == kDeleteButton || button == kOkButton ||
         button == kCancelButton;
}

struct SkinText {
  const char16_t* text;
  int x, y, height;
};
inline constexpr SkinText kTitleText{kTitle, 16, 9, 18};
inline constexpr std::array<SkinText, 3> kHeadings{{
    {u"选择宏", 31, 60, 17},
    {u"按键系列", 171, 60, 17},
    {u"录制选项", 311, 60, 17},
}};
inline constexpr SkinText kRecordLabelStart{u"开始录制", 315, 103, 15};
inline constexpr SkinText kRecordLabelStop{u"停止录制", 315, 103, 15};
inline constexpr SkinText kDelaysLabel1{u"记录按键动作", 290, 168, 15};
inline constexpr SkinText kDelaysLabel2{u"间的延迟", 290, 184, 15};
inline constexpr SkinText kLoopLabel{u"循环次数", 295, 300, 15};
inline constexpr SkinText kNewLabel{u"新建", 40, 372, 15};
inline constexpr SkinText kDeleteLabel{u"删除", 100, 372, 15};
inline constexpr SkinText kOkLabel{u"确定", 300, 404, 15};
inline constexpr SkinText kCancelLabel{u"取消", 360, 404, 15};

inline constexpr QRect kMacroListRect{20, 80, 113, 275};
inline constexpr QRect kStepListRect{150, 80, 113, 275};
inline constexpr QRect kLoopBoxRect{296, 331, 84, 18};
inline constexpr int kLoopDigits = 3;
inline constexpr int kNameTimerMs = 100;

// The commands of the step list's context menu.
enum StepCommand : int {
  kInsertBefore = 32790,
  kInsertAfter = 32791,
  kInsertDelay = 32793,
  kLeftPress = 32800,
  kLeftRelease = 32801,
  kLeftClick = 32802,
  kRightPress = 32804,
  kRightRelease = 32806,
  kRightClick = 32807,
  kMiddlePress = 32811,
  kMiddleRelease = 32812,
  kMiddleClick = 32813,
  kDeleteRow = 32815,
};

}  // namespace velmora::gui::macro_dialog
