#pragma once
// Running the host-side action of a key when the keyboard reports it: the first key action
// record of kinds 4..7 whose vk is the event byte names a path, which is opened through the
// Launcher. Nothing is shown when there is no such record or the path does not exist.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/keymap/launcher.h"
#include "core/model/key_action.h"

namespace velmora {

// A stored path split at its last separator ('\' or '/'): the folder without the separator and
// the name after it. Without a separator the folder is the whole path and the file is empty.
struct SplitHostPath {
  std::u16string folder;
  std::u16string file;
};
SplitHostPath SplitStoredPath(std::u16string_view path);

// Index of the first record (0..254) of kinds 4..7 whose vk equals the event byte.
std::optional<std::size_t> FindHostActionRecord(const KeyActionTable& table, std::uint8_t eventByte);

enum class HostActionOutcome : std::uint8_t {
  NoAction,      // no record holds a host action for that event byte
  MissingPath,   // the path is empty, not absolute, or names nothing that exists
  Launched,
  LaunchFailed,  // the launcher refused the start
};

// Plays (kind 4) or opens (kind 6) the file, opens the folder (kind 7), or starts the program
// (kind 5) with no arguments in its own folder.
HostActionOutcome RunHostAction(const KeyActionTable& table, std::uint8_t eventByte, Launcher& launcher);

// Whether a path may be stored for a host action, as the key assignment dialog and `assign` both
// check it before anything is stored. A control character is refused (a line break in a path
// would split every listing of the keys and make a false row), and so is a path longer than the
// record holds: a path cut short would name another file.
enum class HostPathProblem : std::uint8_t { None, ControlCharacter, TooLong };
inline constexpr std::size_t kMaxHostPathUnits = record_layout::kPathUnits - 1;  // 255 and the terminator
HostPathProblem CheckHostPath(std::u16string_view path);

// The UTF-16 text of a stored path as a file-system path.
std::filesystem::path PathFromStored(std::u16string_view stored);

}  // namespace velmora
