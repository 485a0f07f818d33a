#include "core/model/configuration_check.h"

#include <algorithm>

#include "core/model/key_tables.h"
#include "core/model/settings.h"

namespace velmora {

namespace {

// Every setting within what a keyboard may hold and report.
bool SettingsInRange(const DeviceImage& image) {
  return std::ranges::all_of(
      kSettingSpecs, [&](const SettingSpec& spec) { return IsHeldValue(spec.setting, SettingValue(image, spec.setting)); });
}

// A mask that switches every key off is what zeros or noise give, never a keyboard in use.
bool SomeKeyEnabled(const DeviceImage& image) {
  for (std::size_t k = 0; k < kKeyCount; ++k) {
    if (IsKeyEnabled(image, k)) return true;
  }
  return false;
}

bool KnownEntryKind(std::uint8_t kind) {
  switch (kind) {
    case static_cast<std::uint8_t>(EntryKind::Keyboard):
    case 2:  // the factory table's entry 60, which no key maps to
    case static_cast<std::uint8_t>(EntryKind::Consumer):
    case static_cast<std::uint8_t>(EntryKind::MacroPlay):
    case static_cast<std::uint8_t>(EntryKind::HostEvent):
      return true;
    default:
      return false;
  }
}

// Entries 126 and 127 belong to no key and are carried as they are.
bool KeyEntriesKnown(const DeviceImage& image) {
  const auto table = image.KeyTable();
  for (std::size_t e = 0; e < kMatrixEntries; ++e) {
    if (!KnownEntryKind(table[4 * e])) return false;
  }
  return true;
}

bool KnownActionKind(std::uint8_t kind) {
  return kind <= static_cast<std::uint8_t>(ActionKind::OpenFolder) ||
         kind == static_cast<std::uint8_t>(ActionKind::Incomplete);
}

}  // namespace

ImageContent JudgeImage(const DeviceImage& image) {
  if (std::ranges::all_of(image.bytes, [](std::uint8_t b) { return b == 0; })) return ImageContent::Blank;
  if (!SettingsInRange(image) || !SomeKeyEnabled(image) || !KeyEntriesKnown(image)) {
    return ImageContent::NotAConfiguration;
  }
  return ImageContent::Configuration;
}

bool KeyActionRecordsKnown(std::span<const std::uint8_t> tableBytes) {
  for (std::size_t k = 0; k < kKeyCount; ++k) {
    const std::size_t at = k * record_layout::kSize + record_layout::kKind;
    if (at >= tableBytes.size()) break;
    if (!KnownActionKind(tableBytes[at])) return false;
  }
  return true;
}

ImageContent JudgeConfigurationFile(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < image_layout::kSize) return ImageContent::NotAConfiguration;
  if (std::ranges::all_of(bytes, [](std::uint8_t b) { return b == 0; })) return ImageContent::Blank;
  DeviceImage image;
  std::copy_n(bytes.begin(), image_layout::kSize, image.bytes.begin());
  if (JudgeImage(image) != ImageContent::Configuration) return ImageContent::NotAConfiguration;
  if (!KeyActionRecordsKnown(bytes.subspan(image_layout::kSize))) return ImageContent::NotAConfiguration;
  return ImageContent::Configuration;
}

}  // namespace velmora
