/*
 * Builds the messages by handing the caller's parts to catalogue entries as named arguments, with
 * the current-language NotWrittenText going through NotWrittenTextIn so that both fill the same
 * entry.
 */
#include "screens/save_messages.h"

namespace velmora::screens {

std::string FolderInUseText(const std::string& holder, const std::string& notDone, const std::string& again) {
  return Text("save.folder_in_use", {{"holder", holder}, {"not_done", notDone}, {"again", again}});
}

std::string NotWrittenText(const std::string& what, const std::string& problem, const std::string& next) {
  return NotWrittenTextIn(CurrentLanguage(), what, problem, next);
}

std::string NotWrittenTextIn(std::string_view language, const std::string& what, const std::string& problem,
                             const std::string& next) {
  // These names have to match the entry's placeholders: an argument without one is dropped
  // silently.
  return FillPlaceholders(TextIn(language, "save.not_written"), {{"what", what}, {"problem", problem}, {"next", next}});
}

std::string NothingReadText(const std::string& refused) {
  return Text("save.nothing_read", {{"refused", refused}});
}

}  // namespace velmora::screens
