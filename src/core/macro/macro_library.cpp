/*
 * Reads and writes macro records in place, through views into the library's single byte array.
 * Record() copies nothing, so a write through MacroRecordRef changes the library at once, and a
 * view must not outlive its library. The number of macros is not stored but found by scanning the
 * names, so setting or clearing a name can change it.
 */
#include "core/macro/macro_library.h"

#include <algorithm>

#include "core/model/utf16.h"

namespace velmora {

namespace layout = macro_record_layout;

std::u16string ConstMacroRecordRef::Name() const {
  return ReadUtf16Field(bytes_.subspan<layout::kName, layout::kNameSize>());
}

// Looks at the first code unit only. Both bytes count, because a character such as U+0100 is
// stored as 00 01.
bool ConstMacroRecordRef::InUse() const { return bytes_[layout::kName] != 0 || bytes_[layout::kName + 1] != 0; }

std::uint16_t ConstMacroRecordRef::LoopCount() const {
  // The bytes 2C 01 read as 0x012C, which is 300.
  return static_cast<std::uint16_t>(bytes_[layout::kLoopCount] | (bytes_[layout::kLoopCount + 1] << 8));
}

StepBuffers ConstMacroRecordRef::Steps() const {
  StepBuffers steps;
  std::ranges::copy(DeviceSteps(), steps.device.begin());
  std::ranges::copy(HostSteps(), steps.host.begin());
  return steps;
}

void MacroRecordRef::SetName(std::u16string_view name) {
  WriteUtf16Field(bytes_.subspan<layout::kName, layout::kNameSize>(), name);
}

void MacroRecordRef::SetLoopCount(std::uint16_t count) {
  bytes_[layout::kLoopCount] = static_cast<std::uint8_t>(count & 0xFF);
  bytes_[layout::kLoopCount + 1] = static_cast<std::uint8_t>(count >> 8);
}

// Replaces the whole flags byte, so its other bits become zero too.
void MacroRecordRef::SetRecordDelays(bool on) { bytes_[layout::kFlags] = on ? layout::kFlagRecordDelays : 0; }

void MacroRecordRef::StoreSteps(const StepBuffers& steps) {
  std::ranges::copy(steps.device, bytes_.begin() + layout::kDeviceSteps);
  std::ranges::copy(steps.host, bytes_.begin() + layout::kHostSteps);
}

void MacroRecordRef::Clear() { std::ranges::fill(bytes_, 0); }

// The index is not checked here. Record 2 starts at byte 2 * 894 = 1788.
MacroRecordRef MacroLibrary::Record(std::size_t i) {
  return MacroRecordRef(std::span<std::uint8_t, library_layout::kRecordSize>(
      bytes.data() + i * library_layout::kRecordSize, library_layout::kRecordSize));
}

ConstMacroRecordRef MacroLibrary::Record(std::size_t i) const {
  return ConstMacroRecordRef(std::span<const std::uint8_t, library_layout::kRecordSize>(
      bytes.data() + i * library_layout::kRecordSize, library_layout::kRecordSize));
}

// The bound is tested before the record is read, so a full library ends the scan at 190.
std::size_t MacroLibrary::MacroCount() const {
  std::size_t n = 0;
  while (n < library_layout::kRecordCount && Record(n).InUse()) ++n;
  return n;
}

std::vector<std::u16string> MacroLibrary::MacroNames() const {
  std::vector<std::u16string> names;
  const std::size_t n = MacroCount();
  names.reserve(n);
  for (std::size_t i = 0; i < n; ++i) names.push_back(Record(i).Name());
  return names;
}

LoopSetting LoopSettingOf(std::uint16_t storedLoopCount) {
  if (storedLoopCount <= 1) return {false, 1};
  return {true, storedLoopCount};
}

// Looping with a count of 1 is stored as 1 and so reads back as no looping; a stored 0 comes back
// as 1 after a round trip.
std::uint16_t StoredLoopCount(const LoopSetting& setting) { return setting.loop ? setting.count : 1; }

}  // namespace velmora
