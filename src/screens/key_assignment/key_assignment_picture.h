#pragma once
// What the key assignment dialog shows over its background, and how the pointer changes it: the
// current key's name, the tabs with the current page's marker, the hot areas' normal and hover
// faces, the disable box, the buttons' texts and, on the advanced page, the four rows with the
// chosen path. The front end keeps a KeyAssignmentLook and repaints when a rule says so.
#include <array>
#include <optional>
#include <string>

#include "screens/canvas.h"
#include "screens/key_assignment/key_assignment_layout.h"

namespace velmora::screens {

// The dialog's pictures lie in this folder of the skin; the background gives the dialog its size.
inline constexpr char kKeyAssignmentSkinFolder[] = "Custom/";
inline constexpr char kKeyAssignmentBackground[] = "Custom/自定义底.png";
// The ground of the capture boxes and the macro list, under white text.
inline constexpr Colour kKeyAssignmentControlGround = Colour::FromRef(0x6D6D6D);

struct KeyAssignmentLook {
  int page = kPageKeys;
  std::array<int, kKeyMapAreaCount> hover{};  // 1: the area shows its hover face
  int lastHover = kKeyMapNoArea;              // none at the start of the process
  int disableBox = 0;                         // the check box: 0 key enabled, 1 key disabled
  std::optional<int> tickedRow;               // advanced page
  std::optional<int> chosenRow;
  std::optional<int> hotBrowseRow;  // the browse button under the pointer
};

// keyName: the current key's name (UTF-8); chosenPath: the path of the chosen advanced row.
void PaintKeyAssignmentDialog(Canvas& canvas, const KeyAssignmentLook& look, const std::string& keyName,
                              const std::u16string& chosenPath);

// The pointer moved to `at` (no button held for a drag): hover faces and the hot browse button
// follow it. True when the dialog must be repainted.
bool MovePointer(KeyAssignmentLook& look, Point at);

// A press at `at` lies on the dialog's background (no area, no advanced row part): a drag there
// moves the captionless dialog.
bool IsBackground(const KeyAssignmentLook& look, Point at);

}  // namespace velmora::screens
