#pragma once
// The choosers behind the advanced page's "浏览" buttons, one a row: a file of one kind for the
// sound, program and file rows, a folder for the folder row. Every chooser starts in the user's
// home folder; a typed name without an extension gets the row's.
#include <array>
#include <string>

#include "screens/key_assignment/key_assignment_layout.h"

namespace velmora::screens {

struct HostActionChooser {
  bool folder = false;
  bool programs = false;        // the program row: where files carry no suffix, any runnable file
  const char* title = nullptr;  // UTF-8; null: the chooser's own title
  const char* extension = "";   // without the dot
  const char* typeName = "";
  const char* pattern = "";

  // The file type as the chooser lists it: "mp3 Files(*.mp3)".
  std::string Filter() const { return std::string(typeName) + "(" + pattern + ")"; }
};

inline constexpr std::array<HostActionChooser, kAdvancedRowCount> kHostActionChoosers = {{
    {false, false, nullptr, "mp3", "mp3 Files", "*.mp3"},
    {false, true, nullptr, "exe", "exe Files", "*.exe"},
    {false, false, nullptr, "txt", "txt Files", "*.txt"},
    {true, false, "修改接收路径", "", "", ""},
}};

// The chooser of `row`; a row past the table's takes the last (the folder chooser).
inline const HostActionChooser& HostActionChooserOf(int row) {
  return kHostActionChoosers[row >= 0 && row < kAdvancedRowCount ? static_cast<std::size_t>(row)
                                                                  : kHostActionChoosers.size() - 1];
}

}  // namespace velmora::screens
