#pragma once
// The texts of the message boxes that say a file of the data folder was not written: what was
// not done, why (the core's own words, with the path or the program holding the folder) and what
// to do next. One place for the main window and the dialogs.
#include <string>

#include <QString>

namespace velmora::gui {

// Another program holds the data folder ("the configuration is in use by velmora-cli (pid N)"):
// `notDone` says what did not happen; the user is told to do `again` once it has finished.
QString FolderInUseText(const std::string& holder, const QString& notDone,
                        const QString& again = QStringLiteral("再试一次"));

// A file could not be written: `what` says what failed and what that means, `problem` is why
// ("path: reason"), `next` what to do once the data folder can be written.
QString NotWrittenText(const QString& what, const std::string& problem, const QString& next);

// No configuration was read from the keyboard yet (no keymap.bin): `refused` says what cannot be
// done before the keyboard is attached and read.
QString NothingReadText(const QString& refused);

}  // namespace velmora::gui
