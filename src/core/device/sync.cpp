#include "core/device/sync.h"

#include <algorithm>
#include <array>
#include <chrono>

#include "core/device/commands.h"

namespace velmora {

namespace {

using std::chrono::milliseconds;

bool ReadSettingsAndTables(FeatureChannel& channel, DeviceImage& image) {
  return GetLighting(channel, image) && GetGameMode(channel, image) && GetReportRate(channel, image) &&
         GetResponseTime(channel, image) && GetKeyTable(channel, image) && GetKeyEnableMask(channel, image);
}

}  // namespace

bool ReadAll(DeviceLink& link, DeviceImage& image) {
  auto sequence = link.LockSequence();
  FeatureChannel& channel = link.Channel();
  DeviceImage read = image;  // the bytes the keyboard does not report stay as they are
  if (!SetGameMode(channel, read, GameModeSource::ConstantOn)) return false;
  channel.pauser().Pause(milliseconds(10));
  if (!ReadSettingsAndTables(channel, read)) return false;
  for (std::size_t slot = 0; slot < image_layout::kMacroSlotCount; ++slot) {
    if (!GetMacroSlot(channel, read, slot)) return false;
  }
  image = read;
  return true;
}

bool ReadAllForStartup(DeviceLink& link, DeviceImage& image, DeviceVersion& version) {
  auto sequence = link.LockSequence();
  FeatureChannel& channel = link.Channel();
  DeviceImage read = image;
  DeviceVersion readVersion = version;
  if (!SetGameMode(channel, read, GameModeSource::ConstantOn)) return false;
  if (!GetFirmwareVersion(channel, readVersion)) return false;
  if (!ReadSettingsAndTables(channel, read)) return false;
  for (std::size_t slot = 0; slot < image_layout::kMacroSlotCount; ++slot) {
    if (!GetMacroSlot(channel, read, slot)) return false;
    channel.pauser().Pause(milliseconds(0));
  }
  image = read;
  version = readVersion;
  return true;
}

WriteResult WriteAll(DeviceLink& link, DeviceImage& image, DeviceImage& synced) {
  auto sequence = link.LockSequence();
  ApplyWinLockFixup(image);
  const ChangeSet changes = CompareRegions(image, synced);
  if (!changes.Any()) return WriteResult::NothingChanged;
  // Every write is confirmed only by the acknowledgement the listener sees.
  if (!link.ListenerRunning()) return WriteResult::Failed;

  FeatureChannel& channel = link.Channel();
  AckFlag& ack = link.Ack();
  const milliseconds limit = link.AckTimeout();
  // Clears the flag, sends, and waits for the keyboard's acknowledgement of that command.
  auto confirmed = [&](auto&& send) {
    ack.Clear();
    return send() && ack.WaitFor(limit);
  };

  if (!confirmed([&] { return SetLighting(channel, image, LightingPhase::One); })) return WriteResult::Failed;
  if (changes.gameMode && !confirmed([&] { return SetGameMode(channel, image, GameModeSource::Image); })) {
    return WriteResult::Failed;
  }
  if (changes.reportRate && !confirmed([&] { return SetReportRate(channel, image); })) return WriteResult::Failed;
  if (changes.responseTime && !confirmed([&] { return SetResponseTime(channel, image); })) {
    return WriteResult::Failed;
  }
  if (changes.keyTable && !confirmed([&] { return SetKeyTable(channel, image); })) return WriteResult::Failed;
  if (changes.keyEnableMask && !confirmed([&] { return SetKeyEnableMask(channel, image); })) {
    return WriteResult::Failed;
  }
  for (std::size_t slot = 0; slot < image_layout::kMacroSlotCount; ++slot) {
    std::array<std::uint8_t, image_layout::kMacroSlotSize> buffer;
    std::ranges::copy(image.MacroSlot(slot), buffer.begin());
    if (changes.macroSlots[slot] && !confirmed([&] { return SetMacroSlot(channel, slot, buffer); })) {
      return WriteResult::Failed;
    }
    ack.Clear();
  }
  // The real brightness goes last; this one is not waited for.
  ack.Clear();
  if (!SetLighting(channel, image, LightingPhase::Two)) return WriteResult::Failed;

  synced = image;
  return WriteResult::Written;
}

bool RestoreFactorySettings(DeviceLink& link) {
  auto sequence = link.LockSequence();
  if (!link.ListenerRunning()) return false;
  FeatureChannel& channel = link.Channel();
  AckFlag& ack = link.Ack();
  DeviceImage unused;  // game mode is sent as the constant 1 here
  // FactoryReset carries its own 300 ms pause; the two game-mode commands are each followed by a
  // further 300 ms. A keyboard that does not take the reset is not sent the rest.
  ack.Clear();
  if (!FactoryReset(channel) || !ack.WaitFor(link.AckTimeout())) return false;
  for (int i = 0; i < 2; ++i) {
    // A keyboard that goes away here has still taken the reset; its read-back then fails.
    if (!SetGameMode(channel, unused, GameModeSource::ConstantOn)) break;
    channel.pauser().Pause(milliseconds(300));
  }
  return true;
}

}  // namespace velmora
