#include "core/device/sync.h"

#include <algorithm>
#include <array>
#include <chrono>

#include "core/device/commands.h"

namespace velmora {

namespace {

using std::chrono::milliseconds;

// Sends a command that the keyboard acknowledges but nobody waits for, announcing it first so
// that its acknowledgement is not taken for a later command's.
template <class Send>
bool SendUnawaited(DeviceLink& link, Send&& send) {
  link.Ack().ExpectUnawaited(link.AckTimeout());
  const bool sent = send();
  if (!sent) link.Ack().WithdrawUnawaited();
  return sent;
}

bool GameModeOn(DeviceLink& link, DeviceImage& image) {
  return SendUnawaited(link, [&] { return SetGameMode(link.Channel(), image, GameModeSource::ConstantOn); });
}

bool ReadSettingsAndTables(FeatureChannel& channel, DeviceImage& image) {
  return GetLighting(channel, image) && GetGameMode(channel, image) && GetReportRate(channel, image) &&
         GetResponseTime(channel, image) && GetKeyTable(channel, image) && GetKeyEnableMask(channel, image);
}

}  // namespace

bool ReadAll(DeviceLink& link, DeviceImage& image) {
  auto sequence = link.LockSequence();
  FeatureChannel& channel = link.Channel();
  DeviceImage read = image;  // the bytes the keyboard does not report stay as they are
  if (!GameModeOn(link, read)) return false;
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
  if (!GameModeOn(link, read)) return false;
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
  ack.SettleUnawaited();
  // Clears the flag, sends, and waits for the keyboard's acknowledgement of that command. What
  // the keyboard acknowledged goes into the synced copy at once: a write cut short then leaves a
  // synced copy that claims exactly what the keyboard confirmed, and the next apply sends the rest.
  auto confirmed = [&](auto&& send, std::size_t offset, std::size_t size) {
    ack.Clear();
    if (!send() || !ack.WaitFor(limit)) return false;
    std::copy_n(image.bytes.begin() + offset, size, synced.bytes.begin() + offset);
    return true;
  };
  using namespace image_layout;

  if (!confirmed([&] { return SetLighting(channel, image, LightingPhase::One); }, kLightingGroup,
                 kLightingGroupSize)) {
    return WriteResult::Failed;
  }
  synced.LightBrightness() = 0;  // phase 1 carries brightness 0; the real one comes with phase 2
  if (changes.gameMode &&
      !confirmed([&] { return SetGameMode(channel, image, GameModeSource::Image); }, kGameMode, 1)) {
    return WriteResult::Failed;
  }
  if (changes.reportRate && !confirmed([&] { return SetReportRate(channel, image); }, kReportRate, 1)) {
    return WriteResult::Failed;
  }
  if (changes.responseTime && !confirmed([&] { return SetResponseTime(channel, image); }, kResponseTime, 1)) {
    return WriteResult::Failed;
  }
  if (changes.keyTable && !confirmed([&] { return SetKeyTable(channel, image); }, kKeyTable, kKeyTableSize)) {
    return WriteResult::Failed;
  }
  // The Windows-key lock travels as the mask's bit, so it is confirmed with the mask.
  if (changes.keyEnableMask &&
      !confirmed([&] { return SetKeyEnableMask(channel, image); }, kKeyEnableMask, kKeyEnableMaskSize + 1)) {
    return WriteResult::Failed;
  }
  for (std::size_t slot = 0; slot < kMacroSlotCount; ++slot) {
    std::array<std::uint8_t, kMacroSlotSize> buffer;
    std::ranges::copy(image.MacroSlot(slot), buffer.begin());
    if (changes.macroSlots[slot] && !confirmed([&] { return SetMacroSlot(channel, slot, buffer); },
                                               kMacroSlots + slot * kMacroSlotSize, kMacroSlotSize)) {
      return WriteResult::Failed;
    }
    ack.Clear();
  }
  // The real brightness goes last; this one is not waited for.
  ack.Clear();
  if (!SendUnawaited(link, [&] { return SetLighting(channel, image, LightingPhase::Two); })) {
    return WriteResult::Failed;
  }

  synced = image;
  return WriteResult::Written;
}

ResetAnswer RestoreFactorySettings(DeviceLink& link) {
  auto sequence = link.LockSequence();
  if (!link.ListenerRunning()) return ResetAnswer::NotSent;
  FeatureChannel& channel = link.Channel();
  AckFlag& ack = link.Ack();
  DeviceImage unused;  // game mode is sent as the constant 1 here
  // FactoryReset carries its own 300 ms pause; the two game-mode commands are each followed by a
  // further 300 ms. A keyboard that does not take the reset is not sent the rest.
  ack.SettleUnawaited();
  ack.Clear();
  if (!FactoryReset(channel)) return ResetAnswer::NotSent;
  if (!ack.WaitFor(link.AckTimeout())) return ResetAnswer::Unacknowledged;
  for (int i = 0; i < 2; ++i) {
    // A keyboard that goes away here has still taken the reset; its read-back then fails.
    if (!GameModeOn(link, unused)) break;
    channel.pauser().Pause(milliseconds(300));
  }
  return ResetAnswer::Taken;
}

}  // namespace velmora
