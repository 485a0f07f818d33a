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
  const std::string caption = "保存";
  if (!KeyboardAttached()) {
    // Nothing was sent; the edits stay in the window and in keymap.bin for the next save.
    prompts_.Tell(caption, "系统没有检测到游戏键盘！设置未能保存到键盘，请连接键盘后再点击“保存”。");
    return;
  }
  // The folder is held from before the keyboard is written until keymap.bin follows it.
  const auto folder = TakeDataFolder(caption, "设置没有发送到键盘，也没有写入任何文件。");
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
    prompts_.Tell(caption, "键盘没有应答，设置未能保存到键盘。");
  } else if (!outcome.keymapSaved) {
    // Nothing differs from the keyboard now, so the next save only writes keymap.bin.
    TellFailure(caption, NotWrittenText("设置已保存到键盘，但未能写入 keymap.bin：", outcome.saveProblem,
                                        "再点击“保存”"));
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
  const std::string caption = "取消";
  const auto folder = TakeDataFolder(caption, "没有取消任何修改，也没有写入任何文件。");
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
    TellFailure(caption, NotWrittenText("窗口已恢复为键盘上的设置，但未能写入 keymap.bin，"
                                        "它仍保存着没有发送到键盘的修改：",
                                        problem, "再点击“取消”"));
    return;
  }
  HideIntoNotificationArea();
}

void MainWindowCommands::FactoryReset() {
  const std::string caption = "出厂设置";
  if (!KeyboardAttached()) {
    prompts_.Tell(caption, "系统没有检测到游戏键盘！请连接键盘后再恢复出厂设置。");
    return;
  }
  // OK by accident would wipe the keyboard's configuration: Cancel is the default answer.
  if (!prompts_.AskDestructive(caption, "确认恢复至出厂设置吗？")) return;
  AwaitStartupRead();
  const auto folder = TakeDataFolder(caption, "键盘没有恢复出厂设置，也没有写入任何文件。");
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
    prompts_.Tell(caption, "键盘没有应答，未能恢复出厂设置。");
    return;
  }
  if (outcome.result == FactoryResetResult::Done) program_.configurationRead = true;
  if (outcome.keymapSaved) RememberFiles();
  if (outcome.result == FactoryResetResult::NotReadBack) {
    prompts_.Tell(caption, "键盘已恢复出厂设置，但未能读回键盘的设置。请重新插入键盘。");
  }
  if (!outcome.keymapSaved) {
    TellFailure(caption, NotWrittenText("键盘已恢复出厂设置，但未能写入 keymap.bin：", outcome.saveProblem,
                                        "点击“保存”"));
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
  return prompts_.AskOkCancel(kProgramName, "未能写入 keymap.bin：" + problem +
                                                "\nkeymap.bin 仍保存着没有发送到键盘的修改，下次启动时它们还在。\n仍然关闭吗？");
}

bool MainWindowCommands::MayAssignKeyAt(int x, int y) {
  if (program_.configurationRead) return true;
  // An assignment is written to keymap.bin at once, and a keymap.bin made from an image nobody
  // read would later be taken for the keyboard's configuration.
  program_.config.currentKey.index = HitTestKey(x, y);
  if (program_.config.currentKey.index != kNoKey) prompts_.Tell(kProgramName, NothingReadText("不能设置按键"));
  return false;
}

void MainWindowCommands::ApplyKeyChoice(AssignmentRequest choice) {
  Configuration& config = program_.config;
  const std::string notKept = "按键设置没有保存，";
  const auto folder = TakeDataFolder(kProgramName, notKept + "也没有写入任何文件。", "再设置一次");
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
    TellFailure(kProgramName, NotWrittenText(notKept + "未能写入 keymap.bin：", result.saveProblem, "再设置一次"));
  }
}

void MainWindowCommands::CommitMacroEdit(const MacroLibraryEdit& edit) {
  const std::string caption = "宏管理";
  const std::string again = "重新打开宏管理器，再做一次修改并点击“确定”";
  const auto folder = TakeDataFolder(caption, "宏指令的修改没有写入任何文件，宏库仍是磁盘上的内容。", again);
  if (!folder) return;
  TakeOutsideChanges();
  std::string problem;
  if (!program_.configurationRead) {
    // keymap.bin is written only from a configuration that was read: the library alone is kept.
    if (!SaveMacroLibrary(program_.programFolder, edit.library, &problem)) {
      TellFailure(caption,
                  NotWrittenText("宏指令的修改未能写入 MacroDefine.bin，宏库仍是磁盘上的内容：", problem, again));
      return;
    }
    program_.macros = edit.library;
    RememberFiles();
    prompts_.Tell(caption, "宏指令已写入 MacroDefine.bin。\n还没有从键盘读取过设置，宏指令没有写入 "
                           "keymap.bin：请连接键盘，等窗口读出键盘的设置后再次打开宏管理器并点击“确定”。");
    return;
  }
  const MacroCommitResult result = CommitMacroLibrary(edit, program_.keyNames, program_.config, program_.programFolder);
  if (result.LibraryWritten()) program_.macros = edit.library;
  MarkKeysToSend(program_.config);  // keys that play a rewritten slot, or whose macro was deleted
  frontEnd_.RepaintAll();
  if (result.status == MacroCommitStatus::NothingWritten) {
    TellFailure(caption, NotWrittenText("宏指令的修改没有保存，宏库仍是磁盘上的内容：", result.problem, again));
  } else if (result.status == MacroCommitStatus::KeymapPending) {
    TellFailure(caption, NotWrittenText("宏指令已写入 MacroDefine.bin，但未能写入 keymap.bin：", result.problem,
                                        "点击“保存”，或重新启动本程序"));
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
    const std::string what = source == SyncedSource::KeyboardRead ? "键盘的设置已读出，但未能写入 keymap.bin："
                                                                  : "窗口中的设置未能写入 keymap.bin：";
    TellFailure(kProgramName, NotWrittenText(what, outcome->saveProblem, "连接键盘并点击“保存”"));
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
  return prompts_.AskOkCancel(kProgramName,
                              "另一个程序（例如 velmora-cli）修改了 keymap.bin 或 MacroDefine.bin。\n"
                              "点击“确定”载入文件中的设置，窗口中没有保存的修改将被放弃；\n"
                              "点击“取消”保留窗口中的修改，下次写入时它们将替换文件中的设置。");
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
