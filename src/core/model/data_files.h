#pragma once
// The data files of the program folder: keymap.bin (device image + key action table),
// MacroDefine.bin (macro library) and VER.bin (expected firmware version). All are raw memory
// images with no header. Every path is built from the program folder the caller gives.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "core/macro/macro_library.h"
#include "core/model/configuration.h"
#include "core/model/safe_file.h"

namespace velmora {

inline constexpr std::size_t kKeymapFileSize = image_layout::kSize + sizeof(KeyActionTable);
static_assert(kKeymapFileSize == 204340);

inline constexpr const char* kKeymapFileName = "keymap.bin";
inline constexpr const char* kMacroFileName = "MacroDefine.bin";
inline constexpr const char* kVersionFileName = "VER.bin";

enum class KeymapLoadMode { Normal, TableOnly };

enum class LoadResult {
  Loaded,      // the file was read (possibly short: what it held was filled in)
  Created,     // the file was missing and has been created from memory
  NotCreated,  // the file was missing and could not be created; memory is unchanged
  Unreadable,  // the file exists but is not a regular file or cannot be read: memory is unchanged,
               // the file is left alone (and saves refuse to replace it)
};

// Normal: image then table. TableOnly: the image part is skipped, the table read.
// A short file fills only what it holds; a longer one is read up to the layout's size.
// After a read, each record's vk is refreshed. A missing file is created from the current image
// and a cleared table (the table in memory is cleared too). `problem` receives why a file was
// Unreadable or NotCreated.
LoadResult LoadKeymap(const std::filesystem::path& folder, Configuration& config, KeymapLoadMode mode,
                      std::string* problem = nullptr);

// Saves image then table atomically while holding the folder's lock; false when the file could
// not be written (the old file is then left whole).
bool SaveKeymap(const std::filesystem::path& folder, const DeviceImage& image, const KeyActionTable& table,
                std::string* problem = nullptr);

LoadResult LoadMacroLibrary(const std::filesystem::path& folder, MacroLibrary& library,
                            std::string* problem = nullptr);
bool SaveMacroLibrary(const std::filesystem::path& folder, const MacroLibrary& library,
                      std::string* problem = nullptr);

// Bytes 5 and 7 of VER.bin as digits; 0.0 when the file is missing or shorter than 8 bytes.
ExpectedVersion ReadExpectedVersion(const std::filesystem::path& folder);

}  // namespace velmora
