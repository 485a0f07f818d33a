#pragma once
// What counts as a configuration: the one rule by which keymap.bin, a profile and an imported
// file are judged, from their content (any file can be 7480 bytes long). A configuration holds
// settings the keyboard can hold, a key enable mask that leaves some key working and key-table
// entries of the kinds the keyboard knows; the key action records, where the file has them, are
// of the kinds the program writes.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/model/device_image.h"
#include "core/model/key_action.h"

namespace velmora {

enum class ImageContent {
  Configuration,      // a configuration as the keyboard or the program left it
  Blank,              // every byte zero: what a new profile of the original program held
  NotAConfiguration,  // anything else (another kind of file, or a damaged one)
};

ImageContent JudgeImage(const DeviceImage& image);

// The key action records 0..107 in the first `size` bytes of a table read from a file (a record
// cut short counts as far as its kind byte lies in the file): each of a kind the program writes.
bool KeyActionRecordsKnown(std::span<const std::uint8_t> tableBytes);

// A whole file with the layout of keymap.bin (`bytes` is what it held, at most the layout's size).
// Shorter than the device image it is NotAConfiguration; Blank only when every byte is zero.
ImageContent JudgeConfigurationFile(std::span<const std::uint8_t> bytes);

}  // namespace velmora
