#pragma once
// Every text the windows show, named by the key that the language files
// (src/screens/text/languages/<code>.txt) translate. Code names a text as Text("about.caption"):
// a key that is not in this list does not compile, and the catalogue's test fails when a language
// file lacks one of them.
#include <array>
#include <cstddef>
#include <string_view>

namespace velmora::screens {

inline constexpr auto kTextKeys = std::to_array<std::string_view>({
    // The language's own name, as a choice of languages shows it.
    "language.name",
    // The skinned message box and the About box.
    "message_box.ok",
    "message_box.cancel",
    "about.caption",
    "about.text",
    "about.ok",
    "about.menu",
    // The program's shell: the notification icon, start-up and its notices.
    "tray.exit",
    "shell.no_keyboard.title",
    "shell.no_keyboard.text",
    "shell.already_running",
    "shell.no_notifications",
    "shell.simulated_keyboard_not_kept",
    "shell.choose_writable_home",
    "firmware.caption",
    "firmware.question",
    "help.update_row",
    // A file of the data folder not written, and why.
    "save.folder_in_use",
    "save.not_written",
    "save.nothing_read",
    "save.try_again",
    // The main window's commands.
    "main.save.caption",
    "main.save.no_keyboard",
    "main.save.nothing_done",
    "main.save.no_answer",
    "main.save.keymap_not_written",
    "main.save.again",
    "main.cancel.caption",
    "main.cancel.nothing_done",
    "main.cancel.keymap_not_written",
    "main.cancel.again",
    "main.factory_reset.caption",
    "main.factory_reset.no_keyboard",
    "main.factory_reset.question",
    "main.factory_reset.nothing_done",
    "main.factory_reset.no_answer",
    "main.factory_reset.not_read_back",
    "main.factory_reset.keymap_not_written",
    "main.factory_reset.again",
    "main.close.keymap_not_written",
    "main.assign.refused",
    "main.assign.nothing_done",
    "main.assign.keymap_not_written",
    "main.assign.again",
    "main.macros.caption",
    "main.macros.again",
    "main.macros.nothing_done",
    "main.macros.library_not_written",
    "main.macros.keymap_waits_for_read",
    "main.macros.not_saved",
    "main.macros.keymap_not_written",
    "main.macros.keymap_again",
    "main.read.keymap_not_written",
    "main.host_replaced.keymap_not_written",
    "main.read.again",
    "main.files_changed.question",
    // The profile manager.
    "profiles.caption",
    "profiles.title",
    "profiles.new",
    "profiles.copy",
    "profiles.save",
    "profiles.load",
    "profiles.delete",
    "profiles.delete_question",
    "profiles.save_refused",
    "profiles.nothing_done",
    "profiles.message.too_many",
    "profiles.message.select_to_copy",
    "profiles.message.select_to_save",
    "profiles.message.select_to_load",
    "profiles.message.keep_one",
    "profiles.message.select_to_delete",
    "profiles.message.rename_failed",
    "profiles.message.not_a_profile_file",
    "profiles.message.name_taken",
    "profiles.message.name_has_extension",
    "profiles.message.name_not_plain",
    "profiles.message.file_failed",
    "profiles.message.profile_damaged",
    "profiles.message.export_over_program_file",
    "profiles.message.loaded_factory_configuration",
    // The texts drawn into the skin's pictures by the skin generator (tools/skingen).
    "skin.main.title",
    "skin.main.keys_heading",
    "skin.main.keys_hint",
    "skin.main.modified_keys",
    "skin.main.default_keys",
    "skin.main.bottom_hint",
    "skin.main.profiles_button",
    "skin.key_assignment.browse",
});

// Never defined: reached only while the compiler looks for a key that is not in the list, which
// then fails the build.
void UnknownTextKey();

// A key of kTextKeys, checked while compiling.
class TextKey {
 public:
  consteval TextKey(const char* name) : index_(IndexOf(name)) {}  // NOLINT: a key reads as its name
  constexpr std::size_t index() const { return index_; }
  constexpr std::string_view name() const { return kTextKeys[index_]; }

 private:
  static consteval std::size_t IndexOf(std::string_view name) {
    for (std::size_t i = 0; i < kTextKeys.size(); ++i) {
      if (kTextKeys[i] == name) return i;
    }
    UnknownTextKey();
    return 0;
  }
  std::size_t index_;
};

}  // namespace velmora::screens
