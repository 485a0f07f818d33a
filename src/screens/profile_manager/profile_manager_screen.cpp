/*
 * Runs the dialog's commands on manager_ and shows what came of them. A click, a menu command or a
 * finished in-place edit ends up in one of the command methods, which calls manager_ and normally
 * hands the ProfileResult to Finish. Finish tells the user what needs telling and refills the list
 * through ShowList. List rows and manager_'s profiles share one numbering, which holds only while
 * the list is refilled after each change to manager_. Save and Load work on the live configuration
 * in state_.
 */
#include "screens/profile_manager/profile_manager_screen.h"

#include "core/model/utf16.h"
#include "core/profile/save_then_export.h"
#include "screens/profile_manager/profile_messages.h"
#include "screens/program_name.h"
#include "screens/save_messages.h"
#include "screens/text/texts.h"

namespace velmora::screens {

namespace {

constexpr int kTextHeight = 16;

void Label(Canvas& canvas, const std::string& text, int x, int y) {
  TextStyle style;
  style.face = Face::Arial;
  style.cellHeight = kTextHeight;
  style.colour = Colour{255, 255, 255};
  canvas.DrawText(text, {x, y, 0, 0}, style);
}

const std::string& Caption() { return Text("profiles.caption"); }

}  // namespace

ProfileManagerScreen::ProfileManagerScreen(ProgramState& state, ProfileManagerFrontEnd& frontEnd)
    : state_(state), frontEnd_(frontEnd), manager_(ProfileFolderOf(state.programFolder)) {}

// The manager is built anew, so it follows a programFolder that changed since construction; the
// folder is ensured before the scan reads it.
void ProfileManagerScreen::Open() {
  manager_ = ProfileManager(ProfileFolderOf(state_.programFolder));
  EnsureProfileFolder(manager_.Folder());
  manager_.Scan();
  ShowList(std::nullopt);
}

// Each click area in the header starts one pixel right of and below its picture's corner, as (248,
// 11) against (247, 10) for the close button, so a moved picture needs its area moved too.
void ProfileManagerScreen::Paint(Canvas& canvas) const {
  Label(canvas, Text("profiles.title"), 10, 10);
  canvas.DrawWholePicture(Picture::SkinFile("Config/button-close-normal.png"), {247, 10});
  canvas.DrawWholePicture(Picture::SkinFile("Config/New.png"), {13, 575});
  Label(canvas, Text("profiles.new"), 30, 578);
  canvas.DrawWholePicture(Picture::SkinFile("Config/Delete.png"), {183, 575});
  Label(canvas, Text("profiles.delete"), 200, 578);
}

void ProfileManagerScreen::LeftClickReleased(Point at) {
  if (kProfileCloseArea.Contains(at)) {
    frontEnd_.CloseDialog();
  } else if (kProfileNewArea.Contains(at)) {
    New();
  } else if (kProfileDeleteArea.Contains(at)) {
    Delete();
  }
}

void ProfileManagerScreen::RunCommand(ProfileCommand command) {
  switch (command) {
    case ProfileCommand::New:
      return New();
    case ProfileCommand::Copy:
      return Copy();
    case ProfileCommand::Save:
      return Save();
    case ProfileCommand::Load:
      return Load();
    case ProfileCommand::Delete:
      return Delete();
  }
}

void ProfileManagerScreen::New() {
  Finish(manager_.New(Utf8ToUtf16(Text("default_name.profile"))), std::nullopt);
}

void ProfileManagerScreen::Copy() {
  const auto selected = frontEnd_.SelectedRow();
  Finish(manager_.Copy(selected, Utf8ToUtf16(Text("default_name.profile_copy"))), selected);
}

void ProfileManagerScreen::Save() {
  const auto selected = frontEnd_.SelectedRow();
  const SaveThenExportResult saved =
      SaveThenExport(manager_, selected, state_.configurationRead, state_.config.image, state_.config.table,
                     [this] { return frontEnd_.ChooseExportFile(); });
  // This outcome has its own text and skips Finish, so the list is not refilled here.
  if (saved.step == SaveThenExportResult::Step::NothingRead) {
    prompts_.Tell(Caption(), NothingReadText(Text("profiles.save_refused")));
    return;
  }
  Finish(saved.result, selected);
}

void ProfileManagerScreen::Load() {
  const auto selected = frontEnd_.SelectedRow();
  // Without a selection the core refuses before any file is asked for.
  const auto chosen = selected ? frontEnd_.ChooseImportFile() : std::nullopt;
  const ProfileResult result = manager_.Load(selected, chosen, state_.config.image, state_.config.table);
  // Save passes this flag to SaveThenExport, so a loaded configuration counts as read there even
  // when no keyboard was.
  if (selected && result.status == ProfileStatus::Done) state_.configurationRead = true;  // a whole configuration
  Finish(result, selected);
}

void ProfileManagerScreen::Delete() {
  const auto selected = frontEnd_.SelectedRow();
  // Checked first, so a deletion the core refuses outright never gets as far as the question.
  const ProfileResult check = manager_.CheckDelete(selected);
  if (check.status != ProfileStatus::Done) return Finish(check, selected);
  // A deletion cannot be undone: Cancel is the default answer.
  if (!prompts_.AskDestructive(Caption(), Text("profiles.delete_question"))) {
    // The rescan may find fewer profiles than before the question; ShowList then drops a row that
    // no longer exists.
    manager_.Scan();
    return ShowList(selected);
  }
  Finish(manager_.Delete(selected), std::nullopt);
}

void ProfileManagerScreen::Rename(std::size_t row, const std::string& typed) {
  Finish(manager_.Rename(row, Utf8ToUtf16(typed)), row);
}

// At most one box appears: a folder in use comes first, then a failure with its problem text
// joined directly to the message, then the plain message.
void ProfileManagerScreen::Finish(const ProfileResult& result, std::optional<std::size_t> keepSelected) {
  if (!result.inUse.empty()) {
    prompts_.Tell(Caption(), FolderInUseText(result.inUse, Text("profiles.nothing_done")));
  } else if (result.status == ProfileStatus::Failed && !result.problem.empty()) {
    prompts_.Tell(Caption(), ProfileMessageShown(result.message) + result.problem);
  } else {
    // Refusals and failures, and a load that went otherwise than asked (the factory configuration).
    Tell(result.message);
  }
  // The row the manager reports wins over the caller's; row 0 counts too, since the test is for
  // presence and not for value.
  ShowList(result.index ? result.index : keepSelected);
}

void ProfileManagerScreen::Tell(ProfileMessage message) const {
  if (message == ProfileMessage::None) return;
  // A failed rename carries the program's own caption; every other message the dialog's.
  const std::string caption = message == ProfileMessage::RenameFailed ? std::string(kProgramName) : Caption();
  prompts_.Tell(caption, ProfileMessageShown(message));
}

void ProfileManagerScreen::ShowList(std::optional<std::size_t> select) {
  std::vector<std::string> names;
  for (const Profile& profile : manager_.Profiles()) names.push_back(Utf16ToUtf8(profile.name));
  // With three names, row 2 stays selected and row 3 becomes no selection.
  if (select && *select >= names.size()) select.reset();
  frontEnd_.ShowRows(names, select);
}

}  // namespace velmora::screens
