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
    // The macro manager, and the names it and the profile manager give new macros and profiles.
    "macros.caption",
    "macros.title",
    "macros.heading.macros",
    "macros.heading.steps",
    "macros.heading.options",
    "macros.record.start",
    "macros.record.stop",
    "macros.record_delays.line1",
    "macros.record_delays.line2",
    "macros.loop",
    "macros.new",
    "macros.delete",
    "macros.ok",
    "macros.cancel",
    "macros.menu.insert_before",
    "macros.menu.insert_after",
    "macros.menu.insert_mouse",
    "macros.menu.left",
    "macros.menu.right",
    "macros.menu.middle",
    "macros.menu.press",
    "macros.menu.release",
    "macros.menu.click",
    "macros.menu.insert_delay",
    "macros.menu.delete",
    "macros.delete_question",
    "macros.message.select_to_delete",
    "macros.message.select_to_record",
    "macros.message.name_too_long",
    "macros.message.name_control_character",
    "macros.message.full",
    "macros.message.no_room",
    "macros.message.no_hook",
    "macros.message.tail_lost",
    "macros.message.edit_delay",
    "default_name.macro",
    "default_name.profile",
    "default_name.profile_copy",
    // The key assignment dialog, the function catalogue's names, and what velmora-cli quotes.
    "key_assignment.title",
    "key_assignment.current_key",
    "key_assignment.tab.keys",
    "key_assignment.tab.macro",
    "key_assignment.tab.function",
    "key_assignment.tab.advanced",
    "key_assignment.single_key",
    "key_assignment.combination",
    "key_assignment.row.sound",
    "key_assignment.row.program",
    "key_assignment.row.file",
    "key_assignment.row.folder",
    "key_assignment.disable",
    "key_assignment.default",
    "key_assignment.cancel",
    "key_assignment.save",
    "key_assignment.macro_not_playable",
    "key_assignment.choose_function",
    "key_assignment.choose_folder",
    "key_assignment.path_too_long",
    "key_assignment.path_control_character",
    "key_assignment.not_a_program",
    "key_assignment.folder_chooser",
    "key_assignment.file_type",
    "key_assignment.programs_type",
    "function_group.media",
    "function_group.shortcuts",
    "function_group.windows",
    "function.search",
    "function.run",
    "function.media_player",
    "function.previous_track",
    "function.next_track",
    "function.play_pause",
    "function.stop",
    "function.volume_up",
    "function.volume_down",
    "function.mute",
    "function.new",
    "function.cut",
    "function.copy",
    "function.paste",
    "function.save",
    "function.print",
    "function.select_all",
    "function.maximize",
    "function.minimize",
    "function.my_computer",
    "function.task_manager",
    "function.browser_home",
    "function.close_window",
    "cli.firmware_mismatch",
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
