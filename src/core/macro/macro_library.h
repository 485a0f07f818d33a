#pragma once
// The host-side store of the user's macros: 190 records of 894 bytes, the content of
// MacroDefine.bin byte for byte. The records in use are records 0..n-1; the first record with an
// empty name ends them. Record i is the macro shown at position i of the macro list, plays from
// keyboard macro slot i, and is the macro index a key assignment stores.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/macro/step_stream.h"

namespace velmora {

namespace library_layout {
inline constexpr std::size_t kRecordSize = 894;
inline constexpr std::size_t kRecordCount = 190;
inline constexpr std::size_t kSize = kRecordSize * kRecordCount;
static_assert(kSize == 169860);
}  // namespace library_layout

namespace macro_record_layout {
inline constexpr std::size_t kName = 0;
inline constexpr std::size_t kNameSize = 510;  // 255 UTF-16LE code units, zero-terminated
inline constexpr std::size_t kNameUnits = kNameSize / 2;
inline constexpr std::size_t kMaxNameLength = kNameUnits - 1;  // 254 units and the terminator
inline constexpr std::size_t kLoopCount = 510;                 // u16 little-endian
inline constexpr std::size_t kFlags = 512;                     // bit 0: delays were recorded
inline constexpr std::size_t kDeviceSteps = 513;
inline constexpr std::size_t kHostSteps = 703;
inline constexpr std::size_t kUnused = 893;
inline constexpr std::uint8_t kFlagRecordDelays = 0x01;

static_assert(kName + kNameSize == kLoopCount);
static_assert(kLoopCount + 2 == kFlags);
static_assert(kFlags + 1 == kDeviceSteps);
static_assert(kDeviceSteps + kStepBufferSize == kHostSteps);
static_assert(kHostSteps + kStepBufferSize == kUnused);
static_assert(kUnused + 1 == library_layout::kRecordSize);
}  // namespace macro_record_layout

// The keyboard has 32 macro slots, so the macro manager keeps at most 32 macros.
inline constexpr std::size_t kMaxMacros = 32;

// Read access to one 894-byte record.
class ConstMacroRecordRef {
 public:
  explicit ConstMacroRecordRef(std::span<const std::uint8_t, library_layout::kRecordSize> bytes) : bytes_(bytes) {}

  std::u16string Name() const;
  bool InUse() const;  // the name is not empty
  std::uint16_t LoopCount() const;
  std::uint8_t Flags() const { return bytes_[macro_record_layout::kFlags]; }
  bool RecordDelays() const { return (Flags() & macro_record_layout::kFlagRecordDelays) != 0; }
  std::span<const std::uint8_t, kStepBufferSize> DeviceSteps() const {
    return bytes_.subspan<macro_record_layout::kDeviceSteps, kStepBufferSize>();
  }
  std::span<const std::uint8_t, kStepBufferSize> HostSteps() const {
    return bytes_.subspan<macro_record_layout::kHostSteps, kStepBufferSize>();
  }
  StepBuffers Steps() const;  // a copy of both streams, as the step editor works on them
  std::span<const std::uint8_t, library_layout::kRecordSize> Bytes() const { return bytes_; }

 private:
  std::span<const std::uint8_t, library_layout::kRecordSize> bytes_;
};

// Read and write access to one 894-byte record.
class MacroRecordRef {
 public:
  explicit MacroRecordRef(std::span<std::uint8_t, library_layout::kRecordSize> bytes) : bytes_(bytes) {}
  operator ConstMacroRecordRef() const { return ConstMacroRecordRef(bytes_); }

  std::u16string Name() const { return ConstMacroRecordRef(*this).Name(); }
  bool InUse() const { return ConstMacroRecordRef(*this).InUse(); }
  std::uint16_t LoopCount() const { return ConstMacroRecordRef(*this).LoopCount(); }
  std::uint8_t Flags() const { return bytes_[macro_record_layout::kFlags]; }
  bool RecordDelays() const { return ConstMacroRecordRef(*this).RecordDelays(); }
  StepBuffers Steps() const { return ConstMacroRecordRef(*this).Steps(); }

  // Cut to 254 code units (never inside a surrogate pair); the rest of the field is zeroed.
  // An empty name marks the record as not in use: use ClearRecord for that instead.
  void SetName(std::u16string_view name);
  void SetLoopCount(std::uint16_t count);
  void SetRecordDelays(bool on);
  void StoreSteps(const StepBuffers& steps);  // both streams, 190 bytes each
  void Clear();                               // all 894 bytes zero: not in use
  std::span<std::uint8_t, library_layout::kRecordSize> Bytes() const { return bytes_; }

 private:
  std::span<std::uint8_t, library_layout::kRecordSize> bytes_;
};

struct MacroLibrary {
  std::array<std::uint8_t, library_layout::kSize> bytes{};

  MacroRecordRef Record(std::size_t i);  // i < 190
  ConstMacroRecordRef Record(std::size_t i) const;

  // Records in use: 0..n-1, up to the first empty name (whatever the later records hold).
  std::size_t MacroCount() const;
  std::vector<std::u16string> MacroNames() const;

  bool operator==(const MacroLibrary&) const = default;
};
static_assert(sizeof(MacroLibrary) == library_layout::kSize);

// How the macro manager shows a stored loop count: 0 and 1 mean "no looping" and show 1.
struct LoopSetting {
  bool loop = false;
  std::uint16_t count = 1;
};
LoopSetting LoopSettingOf(std::uint16_t storedLoopCount);
// The loop count stored for a macro: the typed count while looping is on, else 1.
std::uint16_t StoredLoopCount(const LoopSetting& setting);

}  // namespace velmora
