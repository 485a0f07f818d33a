#pragma once
// The choosers behind the advanced page's "浏览" buttons, one a row: a file of one kind for the
// sound, program and file rows, a folder for the folder row. Every chooser starts in the user's
// home folder; a typed name without an extension gets the row's.
#include <array>
#include <optional>
#include <string>

#include "screens/key_assignment/key_assignment_layout.h"
#include "screens/text/texts.h"

namespace velmora::screens {

// A chooser's title in the program's language; none: the chooser's own title.
struct ChooserTitle {
  std::optional<TextKey> text;
  explicit operator bool() const { return text.has_value(); }
  operator std::string() const { return text ? Text(*text) : std::string(); }  // NOLINT: reads as the text
};

struct HostActionChooser {
  bool folder = false;
  bool programs = false;  // the program row: where files carry no suffix, any runnable file
  ChooserTitle title;
  const char* extension = "";  // without the dot
  const char* fileKind = "";   // the file type's name: "mp3"
  const char* pattern = "";

  // The file type as the chooser lists it: "mp3 Files(*.mp3)".
  std::string Filter() const { return Text("key_assignment.file_type", {{"kind", fileKind}, {"pattern", pattern}}); }
};

inline constexpr std::array<HostActionChooser, kAdvancedRowCount> kHostActionChoosers = {{
    {false, false, {}, "mp3", "mp3", "*.mp3"},
    {false, true, {}, "exe", "exe", "*.exe"},
    {false, false, {}, "txt", "txt", "*.txt"},
    {true, false, {TextKey("key_assignment.folder_chooser")}, "", "", ""},
}};

// The chooser of `row`; a row past the table's takes the last (the folder chooser).
inline const HostActionChooser& HostActionChooserOf(int row) {
  return kHostActionChoosers[row >= 0 && row < kAdvancedRowCount ? static_cast<std::size_t>(row)
                                                                  : kHostActionChoosers.size() - 1];
}

}  // namespace velmora::screens
