#pragma once
// What this program last loaded from or wrote to keymap.bin and MacroDefine.bin, so that what
// another program (velmora-cli, a second window) saved there meanwhile is noticed before it is
// written over: taken at once when nothing here is unsaved, otherwise only as the user decides.
// Call the members that read the files with the data folder's lock held, so that the pair is
// read as one program left it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "core/macro/macro_library.h"
#include "core/model/configuration.h"

namespace velmora {

enum class OutsideChange {
  None,  // the files hold what was last loaded or written here (or hold nothing that could be loaded)
  Take,  // another program saved them and nothing here is unsaved: load them at once
  Ask,   // another program saved them and there are unsaved edits here: the user chooses
};

// The rule on its own: `changed` since last loaded or written, `loadable` (keymap.bin holds a
// whole configuration), `unsavedEdits` here.
OutsideChange DecideOnOutsideChange(bool changed, bool loadable, bool unsavedEdits);

class DataFilesSeen {
 public:
  // Right after the files were loaded or written: their content, and the configuration and
  // library that go with it.
  void Remember(const std::filesystem::path& folder, const Configuration& config, const MacroLibrary& macros);

  // What to do about the files as they are now.
  OutsideChange Check(const std::filesystem::path& folder, const Configuration& config,
                      const MacroLibrary& macros) const;

  // The image, the key action table or the library differs from what was last loaded or written.
  bool HasUnsavedEdits(const Configuration& config, const MacroLibrary& macros) const;

  // The user keeps the edits: the files as they are now are what the next write replaces (the
  // edits still count as unsaved).
  void KeepEdits(const std::filesystem::path& folder);

  // Loads both files into the live image, table and library as the program loads them at
  // start-up (the synced copies, what the keyboard holds, stay) and remembers them. False when
  // keymap.bin holds no whole configuration: then nothing changed.
  bool TakeFiles(const std::filesystem::path& folder, Configuration& config, MacroLibrary& macros);

 private:
  struct Contents {
    std::optional<std::vector<std::uint8_t>> keymap;  // none: missing or unreadable
    std::optional<std::vector<std::uint8_t>> macros;
    bool operator==(const Contents&) const = default;
    bool Loadable() const;
  };
  static Contents Read(const std::filesystem::path& folder);

  std::optional<Contents> files_;  // none until the first Remember
  DeviceImage image_;
  KeyActionTable table_{};
  MacroLibrary library_;
};

}  // namespace velmora
