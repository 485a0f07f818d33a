#pragma once
// The data files of the program folder: keymap.bin (device image + key action table),
// MacroDefine.bin (macro library) and VER.bin (expected firmware version). All are raw memory
// images with no header. Every path is built from the program folder the caller gives.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <span>

#include "core/macro/macro_library.h"
#include "core/model/configuration.h"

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
};

// Normal: image then table. TableOnly: the image part is skipped, the table read.
// A short file fills only what it holds; a longer one is read up to the layout's size.
// After a read, each record's vk is refreshed. A missing file is created from the current image
// and a cleared table (the table in memory is cleared too).
LoadResult LoadKeymap(const std::filesystem::path& folder, Configuration& config, KeymapLoadMode mode);

// Saves image then table atomically; false when the file could not be written (the old file
// is then left whole).
bool SaveKeymap(const std::filesystem::path& folder, const DeviceImage& image, const KeyActionTable& table);

LoadResult LoadMacroLibrary(const std::filesystem::path& folder, MacroLibrary& library);
bool SaveMacroLibrary(const std::filesystem::path& folder, const MacroLibrary& library);

// Bytes 5 and 7 of VER.bin as digits; 0.0 when the file is missing or shorter than 8 bytes.
ExpectedVersion ReadExpectedVersion(const std::filesystem::path& folder);

// Shared file helpers (profiles use them too).
// Reads at most dest.size() bytes from the start of the file; returns how many were read, or
// nothing when the file could not be opened.
std::optional<std::size_t> ReadFilePrefix(const std::filesystem::path& file, std::span<std::uint8_t> dest);
// Writes the parts one after the other to a temporary file beside the target, flushes it and
// renames it over the target.
bool WriteFileAtomically(const std::filesystem::path& file,
                         std::initializer_list<std::span<const std::uint8_t>> parts);

}  // namespace velmora
