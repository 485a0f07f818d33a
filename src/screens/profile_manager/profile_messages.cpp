/*
 * Looks up the text for a ProfileMessage in the program's language, so the core can report plain
 * codes and leave the wording to the screens.
 */
#include "screens/profile_manager/profile_messages.h"

#include "core/profile/profile_names.h"
#include "screens/text/texts.h"

namespace velmora::screens {

// The switch has no default, so a compiler that checks enum switches can point out a value added
// without a case.
std::string ProfileMessageShown(ProfileMessage message) {
  switch (message) {
    case ProfileMessage::None: return {};
    case ProfileMessage::TooManyProfiles: return Text("profiles.message.too_many");
    case ProfileMessage::SelectProfileToCopy: return Text("profiles.message.select_to_copy");
    case ProfileMessage::SelectProfileToSave: return Text("profiles.message.select_to_save");
    case ProfileMessage::SelectProfileToLoad: return Text("profiles.message.select_to_load");
    case ProfileMessage::KeepOneProfile: return Text("profiles.message.keep_one");
    case ProfileMessage::SelectProfileToDelete: return Text("profiles.message.select_to_delete");
    case ProfileMessage::RenameFailed: return Text("profiles.message.rename_failed");
    case ProfileMessage::NotAProfileFile: return Text("profiles.message.not_a_profile_file");
    case ProfileMessage::NameTaken: return Text("profiles.message.name_taken");
    case ProfileMessage::NameHasExtension: return Text("profiles.message.name_has_extension");
    case ProfileMessage::NameNotPlain:
      // The text gives the limit as a number, so a changed kMaxProfileNameBytes stops the build
      // here as a reminder to change the text with it.
      static_assert(kMaxProfileNameBytes == 240, "the message names the limit");
      return Text("profiles.message.name_not_plain");
    case ProfileMessage::FileFailed: return Text("profiles.message.file_failed");
    case ProfileMessage::ProfileDamaged: return Text("profiles.message.profile_damaged");
    case ProfileMessage::ExportOverProgramFile: return Text("profiles.message.export_over_program_file");
    case ProfileMessage::LoadedFactoryConfiguration: return Text("profiles.message.loaded_factory_configuration");
  }
  // Reached only by a value without a case; the caller then gets the same empty text as for None.
  return {};
}

}  // namespace velmora::screens
