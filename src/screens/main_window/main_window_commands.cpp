#include "screens/main_window/main_window_commands.h"

#include <cstdio>

#include "core/device/update_program.h"
#include "core/keymap/host_actions.h"
#include "core/keymap/saved_assignments.h"
#include "core/macro/macro_slots.h"
#include "core/model/data_files.h"
#include "core/model/data_folder.h"
#include "screens/main_window/keyboard_picture.h"
#include "screens/program_name.h"
#include "screens/save_messages.h"
#include "screens/text/texts.h"

namespace velmora::screens {

namespace {

// The busy pointer for as long as it lives.
class Busy {
 public:
  explicit Busy(MainWindowFrontEnd& frontEnd) : frontEnd_(frontEnd) { frontEnd_.ShowBusy(true); }
  ~Busy() { frontEnd_.ShowBusy(false); }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;

 private:
  MainWindowFrontEnd& frontEnd_;
};

}  // namespace

std::optional<FolderLock> MainWindowCommands::TakeDataFolder(const std::string& caption, const std::string& notDone,
                                                             const std::string& again) {
  FolderLock lock = TakeDataFolderForWriting(program_.programFolder);
  if (lock.status() != FolderLock::Status::InUse) return lock;
  TellFailure(caption, FolderInUseText(lock.problem(), notDone, again));
  return std::nullopt;
}

void MainWindowCommands::TellFailure(const std::string& caption, const std::string& text) {
  std::fprintf(stderr, "%s\n", text.c_str());  // also for whoever started the program from a terminal
  prompts_.Tell(caption, text);
}

void MainWindowCommands::HideIntoNotificationArea() {
  if (program_.hideMainWindow) {
    program_.hideMainWindow();
  } else {
    frontEnd_.HideWindow();
  }
}

bool MainWindowCommands::KeyboardAttached() const { return program_.link && program_.link->HasFeature(); }

void MainWindowCommands::AwaitStartupRead() {
  if (program_.awaitStartupRead) program_.awaitStartupRead();
}

void MainWindowCommands::Apply() {
  AwaitStartupRead();
  const std::string caption = Text("main.save.caption");
  if (!KeyboardAttached()) {
    // Nothing was sent; the edits stay in the window and in keymap.bin for the next save.
    prompts_.Tell(caption, Text("main.save.no_keyboard"));
    return;
  }
  // The folder is held from before the keyboard is written until keymap.bin follows it.
  const auto folder = TakeDataFolder(caption, Text("main.save.nothing_done"));
  if (!folder) return;
  TakeOutsideChanges();
  ApplyOutcome outcome;
  {
    Busy busy(frontEnd_);
    outcome = ApplyConfiguration(*program_.link, program_.config, program_.programFolder);
  }
  if (outcome.keymapSaved) RememberFiles();
  // The synced copies claim only what the keyboard acknowledged, so the next save sends the rest.
  if (!outcome.Applied()) {
    prompts_.Tell(caption, Text("main.save.no_answer"));
  } else if (!outcome.keymapSaved) {
    // Nothing differs from the keyboard now, so the next save only writes keymap.bin.
    TellFailure(caption,
                NotWrittenText(Text("main.save.keymap_not_written"), outcome.saveProblem, Text("main.save.again")));
  }
}

void MainWindowCommands::Cancel() {
  AwaitStartupRead();
  Configuration& config = program_.config;
  if (!program_.configurationRead) {
    // Nothing was ever written from this image, so there is nothing to take back on disk: the
    // edits go, and no keymap.bin is made from an image nobody read.
    config.RestoreSyncedCopies();
    MarkKeysToSend(config);
    frontEnd_.MoveSlidersToImage();
    HideIntoNotificationArea();
    return;
  }
  const std::string caption = Text("main.cancel.caption");
  const auto folder = TakeDataFolder(caption, Text("main.cancel.nothing_done"));
  if (!folder) return;
  // What another program saved meanwhile is not the window's to take back: the window shows it
  // instead of its own edits, and the files stay as that program left them.
  if (FilesChangedOutside() && TakeFiles()) {
    frontEnd_.MoveSlidersToImage();
    HideIntoNotificationArea();
    return;
  }
  config.RestoreSyncedCopies();
  MarkKeysToSend(config);
  std::string problem;
  const bool saved = SaveKeymap(program_.programFolder, config.image, config.table, &problem);
  frontEnd_.MoveSlidersToImage();
  if (saved) RememberFiles();
  if (!saved) {
    TellFailure(caption, NotWrittenText(Text("main.cancel.keymap_not_written"), problem, Text("main.cancel.again")));
    return;
  }
  HideIntoNotificationArea();
}

void MainWindowCommands::FactoryReset() {
  const std::string caption = Text("main.factory_reset.caption");
  if (!KeyboardAttached()) {
    prompts_.Tell(caption, Text("main.factory_reset.no_keyboard"));
    return;
  }
  // OK by accident would wipe the keyboard's configuration: Cancel is the default answer.
  if (!prompts_.AskDestructive(caption, Text("main.factory_reset.question"))) return;
  AwaitStartupRead();
  const auto folder = TakeDataFolder(caption, Text("main.factory_reset.nothing_done"));
  if (!folder) return;
  TakeOutsideChanges();
  FactoryResetOutcome outcome;
  {
    Busy busy(frontEnd_);
    state_.lightingFolded = state_.gameModeFolded = state_.responseFolded = state_.reportFolded = true;
    outcome = RestoreFactoryConfiguration(*program_.link, program_.config, program_.programFolder);
    frontEnd_.MoveSlidersToImage();
  }
  if (outcome.result == FactoryResetResult::NotTaken) {
    prompts_.Tell(caption, Text("main.factory_reset.no_answer"));
    return;
  }
  if (outcome.result == FactoryResetResult::Done) program_.configurationRead = true;
  if (outcome.keymapSaved) RememberFiles();
  if (outcome.result == FactoryResetResult::NotReadBack) {
    prompts_.Tell(caption, Text("main.factory_reset.not_read_back"));
  }
  if (!outcome.keymapSaved) {
    TellFailure(caption, NotWrittenText(Text("main.factory_reset.keymap_not_written"), outcome.saveProblem,
                                        Text("main.factory_reset.again")));
  }
}

void MainWindowCommands::Close() {
  // Assignments that were never saved to the keyboard are dropped from the file (a file that was
  // never written from a configuration read has none to drop).
  if (program_.configurationRead && !WriteSyncedStateForClose()) return;
  frontEnd_.CloseWindow();
}

bool MainWindowCommands::WriteSyncedStateForClose() {
  const FolderLock folder = TakeDataFolderForWriting(program_.programFolder);
  std::string problem = folder.problem();
  // Edits dropped from a file that another program has saved since are no longer in it: what
  // that program saved stays.
  if (folder.status() != FolderLock::Status::InUse && FilesChangedOutside()) return true;
  if (folder.status() != FolderLock::Status::InUse &&
      SaveKeymap(program_.programFolder, program_.config.syncedImage, program_.config.syncedTable, &problem)) {
    return true;
  }
  // The program may still end (a folder that stays unwritable must not keep it open), but only
  // once the user knows that keymap.bin keeps the changes.
  if (!prompts_.askOkCancel) return true;
  return prompts_.AskOkCancel(kProgramName, Text("main.close.keymap_not_written", {{"problem", problem}}));
}

bool MainWindowCommands::MayAssignKeyAt(int x, int y) {
  if (program_.configurationRead) return true;
  // An assignment is written to keymap.bin at once, and a keymap.bin made from an image nobody
  // read would later be taken for the keyboard's configuration.
  program_.config.currentKey.index = HitTestKey(x, y);
  if (program_.config.currentKey.index != kNoKey) prompts_.Tell(kProgramName, NothingReadText(Text("main.assign.refused")));
  return false;
}

void MainWindowCommands::ApplyKeyChoice(AssignmentRequest choice) {
  Configuration& config = program_.config;
  const auto folder = TakeDataFolder(kProgramName, Text("main.assign.nothing_done"), Text("main.assign.again"));
  if (!folder) return;  // nothing was applied
  // The assignment goes onto what another program saved meanwhile (or onto the window's edits,
  // when the user keeps them).
  TakeOutsideChanges();
  // What the key has now (after whatever a read or another program changed while the dialog was
  // open), for an assignment that cannot be kept.
  const auto before = std::make_unique<KeyAssignmentSnapshot>(SnapshotKeyAssignment(config, config.currentKey.index));
  const AssignmentResult result = ApplyAssignment(config, program_.macros, program_.keyNames, config.currentKey.index,
                                                  choice, program_.programFolder);
  const bool triedToSave =
      result.status == AssignmentStatus::Applied || result.status == AssignmentStatus::NothingChosen;
  if (triedToSave && result.saved) RememberFiles();
  if (triedToSave && !result.saved) {
    RestoreKeyAssignment(config, *before);
    TellFailure(kProgramName, NotWrittenText(Text("main.assign.keymap_not_written"), result.saveProblem,
                                             Text("main.assign.again")));
  }
}

void MainWindowCommands::CommitMacroEdit(const MacroLibraryEdit& edit) {
  const std::string caption = Text("main.macros.caption");
  const std::string again = Text("main.macros.again");
  const auto folder = TakeDataFolder(caption, Text("main.macros.nothing_done"), again);
  if (!folder) return;
  TakeOutsideChanges();
  std::string problem;
  if (!program_.configurationRead) {
    // keymap.bin is written only from a configuration that was read: the library alone is kept.
    if (!SaveMacroLibrary(program_.programFolder, edit.library, &problem)) {
      TellFailure(caption, NotWrittenText(Text("main.macros.library_not_written"), problem, again));
      return;
    }
    program_.macros = edit.library;
    RememberFiles();
    prompts_.Tell(caption, Text("main.macros.keymap_waits_for_read"));
    return;
  }
  const MacroCommitResult result = CommitMacroLibrary(edit, program_.keyNames, program_.config, program_.programFolder);
  if (result.LibraryWritten()) program_.macros = edit.library;
  MarkKeysToSend(program_.config);  // keys that play a rewritten slot, or whose macro was deleted
  frontEnd_.RepaintAll();
  if (result.status == MacroCommitStatus::NothingWritten) {
    TellFailure(caption, NotWrittenText(Text("main.macros.not_saved"), result.problem, again));
  } else if (result.status == MacroCommitStatus::KeymapPending) {
    TellFailure(caption, NotWrittenText(Text("main.macros.keymap_not_written"), result.problem,
                                        Text("main.macros.keymap_again")));
  }
  RememberFiles();
}

void MainWindowCommands::DeviceSynced(SyncedSource source) {
  frontEnd_.MoveSlidersToImage();
  // A configuration replaced on the host needs no keyboard: its flags and keymap.bin are
  // brought up to date also while no keyboard is connected.
  std::optional<SyncedOutcome> outcome;
  // keymap.bin is written below: what another program saved there is looked at first.
  const FolderLock folder = TakeDataFolderForWriting(program_.programFolder);
  if (folder.held() && source == SyncedSource::KeyboardRead && FilesChangedOutside()) {
    // The keyboard's image wins, as at start-up; the host's own parts come from the files.
    const DeviceImage read = program_.config.image;
    if (TakeFiles()) program_.config.image = read;
  } else if (folder.held()) {
    TakeOutsideChanges();
  }
  if (source == SyncedSource::HostReplaced) {
    if (program_.configurationRead) {
      outcome = HandleHostReplaced(program_.config, program_.programFolder);
    } else {
      MarkKeysToSend(program_.config);  // no keymap.bin from an image nobody read
    }
  } else if (program_.link) {
    // The keys whose saved assignment the keyboard does not hold (reset or changed elsewhere)
    // get it back, marked, for the next save to send.
    RestoreSavedAssignments(program_.config, program_.keyNames, program_.macros);
    outcome = HandleDeviceSynced(*program_.link, program_.config, program_.programFolder, source);
  }
  if (outcome && outcome->keymapSaved && folder.held()) RememberFiles();
  frontEnd_.MoveSlidersToImage();
  frontEnd_.RepaintAll();
  if (outcome && !outcome->keymapSaved) {
    const std::string& what = source == SyncedSource::KeyboardRead ? Text("main.read.keymap_not_written")
                                                                   : Text("main.host_replaced.keymap_not_written");
    TellFailure(kProgramName, NotWrittenText(what, outcome->saveProblem, Text("main.read.again")));
  }
  if (source == SyncedSource::KeyboardRead) frontEnd_.VersionCheckDue();
}

void MainWindowCommands::DeviceKeyEvent(int code) {
  if (!program_.launcher) return;
  RunHostAction(program_.config.table, static_cast<std::uint8_t>(code & 0xFF), *program_.launcher);
}

// ---- the data files and other programs

FilesCheck MainWindowCommands::DataFilesChanged(bool dialogOpen) {
  // A dialog works on the configuration or the library: they are not replaced under it (its OK
  // checks the files before it writes).
  if (dialogOpen) return FilesCheck::Later;
  OutsideChange change = OutsideChange::None;
  {
    // The other program may still be writing its pair of files: they are checked once it is done.
    const FolderLock folder = TakeDataFolderForWriting(program_.programFolder, std::chrono::milliseconds(0));
    if (folder.status() == FolderLock::Status::InUse) return FilesCheck::Later;
    change = program_.filesSeen.Check(program_.programFolder, program_.config, program_.macros);
    if (change == OutsideChange::Take) ShowTakenFiles(TakeFiles());
  }
  if (change != OutsideChange::Ask) return FilesCheck::Done;
  // Asked without the folder held, so that velmora-cli is not kept waiting while the user reads;
  // the answer is carried out once the folder is free again (not at all while another program
  // keeps it: the next change or write asks again).
  const bool takeFiles = AskTakeFiles();
  const FolderLock folder = TakeDataFolderForWriting(program_.programFolder);
  if (folder.status() == FolderLock::Status::InUse) return FilesCheck::Done;
  FollowAnswer(takeFiles);
  return FilesCheck::Done;
}

bool MainWindowCommands::FilesChangedOutside() const {
  return program_.filesSeen.Check(program_.programFolder, program_.config, program_.macros) != OutsideChange::None;
}

void MainWindowCommands::TakeOutsideChanges() {
  switch (program_.filesSeen.Check(program_.programFolder, program_.config, program_.macros)) {
    case OutsideChange::None: return;
    case OutsideChange::Take: ShowTakenFiles(TakeFiles()); return;
    case OutsideChange::Ask: FollowAnswer(AskTakeFiles()); return;
  }
}

bool MainWindowCommands::AskTakeFiles() {
  // OK keeps what the other program saved; the window's edits stay only when the user says so.
  if (!prompts_.askOkCancel) return true;
  return prompts_.AskOkCancel(kProgramName, Text("main.files_changed.question"));
}

void MainWindowCommands::FollowAnswer(bool takeFiles) {
  if (takeFiles) {
    ShowTakenFiles(TakeFiles());
  } else {
    program_.filesSeen.KeepEdits(program_.programFolder);
  }
}

void MainWindowCommands::ShowTakenFiles(bool taken) {
  if (!taken) return;
  frontEnd_.MoveSlidersToImage();
  frontEnd_.RepaintAll();
}

bool MainWindowCommands::TakeFiles() {
  if (!program_.filesSeen.TakeFiles(program_.programFolder, program_.config, program_.macros)) return false;
  // A whole keymap.bin is a configuration read, as at start-up.
  if (!program_.configurationRead) program_.config.TakeSyncedCopies();
  program_.configurationRead = true;
  return true;
}

void MainWindowCommands::RememberFiles() {
  program_.filesSeen.Remember(program_.programFolder, program_.config, program_.macros);
}

}  // namespace velmora::screens
