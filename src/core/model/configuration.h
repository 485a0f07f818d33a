#pragma once
// The process-wide configuration state: the device image and the key action table with their
// synced copies, the changed flags and the current key. One object of this type is owned by the
// application (GUI or CLI) and handed to the operations that need it; the core keeps no globals.
#include <array>
#include <cstdint>

#include "core/model/device_image.h"
#include "core/model/key_action.h"

namespace velmora {

// One flag per key index (0..107 used): 1 = the key is marked in the keyboard picture.
using KeyChangedFlags = std::array<std::uint8_t, 255>;

struct CurrentKey {
  std::uint8_t index = 0xFF;  // 0xFF = none
  std::uint8_t defaultVk = 0;
  std::uint8_t deviceCode = 0;
  bool none() const { return index == 0xFF; }
};

struct Configuration {
  DeviceImage image;
  DeviceImage syncedImage;
  KeyActionTable table{};
  KeyActionTable syncedTable{};
  KeyChangedFlags changed{};
  CurrentKey currentKey;
  DeviceVersion deviceVersion;
  ExpectedVersion expectedVersion;

  void TakeSyncedCopies() {
    syncedImage = image;
    syncedTable = table;
  }
  void RestoreSyncedCopies() {
    image = syncedImage;
    table = syncedTable;
  }
};

// Writes each key's default virtual-key code into byte 0 of its record (keys 0..107).
void RefreshKeyIdentities(KeyActionTable& table);
// The host side of a factory reset: flags cleared, every key enabled, records cleared but for vk.
void ResetKeyAssignments(Configuration& config);
// The keyboard's factory state as the host stores it (the shipped first profile, and every new
// profile): the factory key table, every key enabled, no host-side assignment (key identities
// set), empty macro slots, lighting effect 1 ("全亮") at speed 5 and brightness 50 towards the
// left, response time 2 ms, report-rate position 3, game mode and Windows-key lock off.
struct FactoryState {
  DeviceImage image;
  KeyActionTable table{};
};
FactoryState FactoryConfiguration();

// Whether the image holds the keys as a factory reset leaves them: the factory key table (entries
// 0..125) and every bit of the enable mask set. The settings are not compared: what a reset sets
// them to is the keyboard's own.
bool HoldsFactoryKeys(const DeviceImage& image);

// Marks each key that differs from its factory state (entry code, record, enable bit): the
// command line's "changed" column.
void RecomputeChangedFlags(Configuration& config);

// The keys marked in the window's keyboard picture: each key whose entry or enable bit differs
// between the image and the synced image, or whose entry plays a macro slot that differs, so
// that what is marked is what the next apply sends. Keys 96 and 100 are never marked (the
// Windows-key lock owns the one, key 101 carries the other's switch).
void MarkKeysToSend(Configuration& config);

}  // namespace velmora
