/*
 * Turns the event byte a key sends into the path stored in its record and hands that path to the
 * Launcher. RunHostAction looks up the record, checks the path and picks the launcher call in that
 * order, so a failed step returns before anything is started.
 */
#include "core/keymap/host_actions.h"

#include <system_error>

#include "core/model/utf16.h"
#include "core/model/utf8_path.h"

namespace velmora {

namespace fs = std::filesystem;

// For example, /opt/tool/run splits at index 9 into /opt/tool and run; a trailing separator leaves
// the file empty.
SplitHostPath SplitStoredPath(std::u16string_view path) {
  const std::size_t k = path.find_last_of(u"\\/");
  if (k == std::u16string_view::npos) return {std::u16string(path), {}};
  return {std::u16string(path.substr(0, k)), std::u16string(path.substr(k + 1))};
}

std::optional<std::size_t> FindHostActionRecord(const KeyActionTable& table, std::uint8_t eventByte) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (IsHostActionKind(table[i].kind()) && table[i].vk() == eventByte) return i;
  }
  return std::nullopt;
}

fs::path PathFromStored(std::u16string_view stored) { return PathFromUtf8(Utf16ToUtf8(stored)); }

HostActionOutcome RunHostAction(const KeyActionTable& table, std::uint8_t eventByte, Launcher& launcher) {
  const auto index = FindHostActionRecord(table, eventByte);
  if (!index) return HostActionOutcome::NoAction;
  const KeyActionRecord& record = table[*index];
  const std::u16string stored = record.path();

  // The path is opened exactly as stored. A relative path would depend on whatever the current
  // folder happens to be, so only an absolute path that exists is opened.
  const fs::path path = PathFromStored(stored);
  // With the error code, a query that fails makes exists return false instead of throwing, so it
  // ends as MissingPath.
  std::error_code ec;
  if (stored.empty() || !path.is_absolute() || !fs::exists(path, ec)) return HostActionOutcome::MissingPath;

  bool started = false;
  switch (static_cast<ActionKind>(record.kind())) {
    case ActionKind::StartProgram: {
      // A program directly under the root, such as /run, splits into an empty folder; the root
      // stands in, because an empty working folder would mean the current one.
      const fs::path folder = PathFromStored(SplitStoredPath(stored).folder);
      started = launcher.StartProgram(path, {}, folder.empty() ? path.root_path() : folder);
      break;
    }
    case ActionKind::OpenFolder:
      started = launcher.OpenFolder(path);
      break;
    default:  // PlaySound, OpenFile: the desktop's default handler plays or shows it
      started = launcher.OpenFile(path);
      break;
  }
  return started ? HostActionOutcome::Launched : HostActionOutcome::LaunchFailed;
}

HostPathProblem CheckHostPath(std::u16string_view path) {
  if (HoldsControlCharacter(path)) return HostPathProblem::ControlCharacter;
  // Counts UTF-16 code units, so a surrogate pair uses two of the 255.
  if (path.size() > kMaxHostPathUnits) return HostPathProblem::TooLong;
  return HostPathProblem::None;
}

}  // namespace velmora
