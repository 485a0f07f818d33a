#pragma once
// The texts of the message boxes that say a file of the data folder was not written: what was
// not done, why (the core's own words, with the path or the program holding the folder) and what
// to do next. One place for every window and dialog.
#include <string>
#include <string_view>

#include "screens/text/texts.h"

namespace velmora::screens {

// Another program holds the data folder ("the configuration is in use by velmora-cli (pid N)"):
// `notDone` says what did not happen; the user is told to do `again` once it has finished.
std::string FolderInUseText(const std::string& holder, const std::string& notDone,
                            const std::string& again = Text("save.try_again"));

// A file could not be written: `what` says what failed and what that means, `problem` is why
// ("path: reason"), `next` what to do once the data folder can be written.
std::string NotWrittenText(const std::string& what, const std::string& problem, const std::string& next);
// The same in a given language.
std::string NotWrittenTextIn(std::string_view language, const std::string& what, const std::string& problem,
                             const std::string& next);

// No configuration was read from the keyboard yet (no keymap.bin): `refused` says what cannot be
// done before the keyboard is attached and read.
std::string NothingReadText(const std::string& refused);

}  // namespace velmora::screens
