#pragma once
// The start-up load of keymap.bin, one piece of code for the window and the command line.
#include <cstddef>
#include <filesystem>
#include <string>

#include "core/macro/macro_library.h"
#include "core/model/configuration.h"

namespace velmora {

// How much of a configuration keymap.bin held.
enum class StoredConfiguration {
  None,     // there is no keymap.bin (or it could not be read): no configuration was read into
            // this folder from the keyboard
  Partial,  // keymap.bin is shorter than the device image: the image in it is not whole
  Damaged,  // keymap.bin is long enough but holds no configuration (all zero, or not one the
            // keyboard could hold): nothing read or loaded ever went into it
  Whole,    // keymap.bin holds a whole configuration, as read from the keyboard or loaded (its key
            // action table may still be short)
};

// What a keymap.bin of `fileSize` bytes whose head is `image` holds. Size alone never makes it
// Whole: a file of zeros the size of a configuration is no configuration.
StoredConfiguration StoredConfigurationOf(const DeviceImage& image, std::size_t fileSize);

// Reads keymap.bin and tells what it holds (None when it is missing or cannot be read).
StoredConfiguration InspectKeymap(const std::filesystem::path& folder);

struct StartupKeymap {
  StoredConfiguration stored = StoredConfiguration::None;
  bool unreadable = false;  // keymap.bin exists but cannot be read: it is left alone
  std::string problem;      // why, for the message
};

// The key action table is cleared, keymap.bin (when there is one) is read into the image and the
// table, the macro slots follow `macros` when a macro commit was cut short, each record gets its
// key's default code and the synced copies are taken.
// A missing keymap.bin is not created: a file made from an image nobody read would later be
// taken for the keyboard's configuration. It is written once the keyboard has been read.
StartupKeymap LoadKeymapAtStartup(const std::filesystem::path& folder, Configuration& config,
                                  const MacroLibrary& macros);

}  // namespace velmora
