/*
 * Ties the device link to the configuration for start-up, saving, applying, factory reset, arrival
 * and removal. The image is what the host works with, while syncedImage records what the keyboard
 * is known to hold, so the synced side moves only after a complete read or a write that did not
 * fail. Where the keymap is saved, that comes after the image is settled.
 */
#include "core/device/link_commands.h"

#include "core/device/commands.h"
#include "core/model/data_files.h"

namespace velmora {

DeviceLink::ConnectResult ConnectAtStartup(DeviceLink& link, Configuration& config, UiSink& sink) {
  const auto result = link.Connect();
  if (link.HasFeature()) link.StartReadAllWorker(config.image, sink);
  if (link.HasInput()) link.StartListener(sink);
  return result;
}

bool InstallStartupRead(Configuration& config, const StartupReadResult& read) {
  // A partial read changes nothing, so syncedImage cannot claim regions that were never read.
  if (!read.complete) return false;
  config.image = read.image;
  config.syncedImage = read.image;
  config.deviceVersion = read.version;
  return true;
}

SyncedOutcome HandleDeviceSynced(DeviceLink& link, Configuration& config, const std::filesystem::path& folder,
                                 SyncedSource source) {
  if (source == SyncedSource::HostReplaced) return HandleHostReplaced(config, folder);
  SyncedOutcome outcome;
  MarkKeysToSend(config);
  // Fetched before the save, so that SaveKeymap is handed the image with the lighting in it.
  if (source == SyncedSource::KeyboardRead) GetLighting(link.Channel(), config.image);
  outcome.keymapSaved = SaveKeymap(folder, config.image, config.table, &outcome.saveProblem);
  if (source == SyncedSource::KeyboardRead) {
    outcome.offerFirmwareUpdate = NeedsFirmwareUpdate(config.deviceVersion, config.expectedVersion);
  }
  return outcome;
}

SyncedOutcome HandleHostReplaced(Configuration& config, const std::filesystem::path& folder) {
  SyncedOutcome outcome;
  MarkKeysToSend(config);
  outcome.keymapSaved = SaveKeymap(folder, config.image, config.table, &outcome.saveProblem);
  return outcome;
}

bool NeedsFirmwareUpdate(DeviceVersion device, ExpectedVersion expected) {
  // The minor number counts only when the majors are equal: expected 2.0 against device 1.9 is an
  // update, expected 1.4 against device 2.0 is not.
  if (expected.major != device.major) return expected.major > device.major;
  return expected.minor > device.minor;
}

ApplyOutcome ApplyConfiguration(DeviceLink& link, Configuration& config, const std::filesystem::path& folder) {
  ApplyOutcome outcome;
  outcome.write = WriteAll(link, config.image, config.syncedImage);
  if (outcome.write == WriteResult::Failed) {
    MarkKeysToSend(config);  // what the keyboard acknowledged is no longer marked
    return outcome;
  }
  // Comes before MarkKeysToSend, so that the marks are worked out from the new synced state.
  config.TakeSyncedCopies();
  MarkKeysToSend(config);
  outcome.keymapSaved = SaveKeymap(folder, config.image, config.table, &outcome.saveProblem);
  return outcome;
}

FactoryResetOutcome RestoreFactoryConfiguration(DeviceLink& link, Configuration& config,
                                                const std::filesystem::path& folder) {
  FactoryResetOutcome outcome;
  const ResetAnswer answer = RestoreFactorySettings(link);
  if (answer == ResetAnswer::Unacknowledged) {
    // The keyboard may have reset without saying so. The host keeps its configuration, but the
    // synced image must not go on claiming what the keyboard may no longer hold: read what it
    // holds, so that the next apply sends whatever it lacks. (Gone, it cannot be read; the
    // arrival read then tells.)
    DeviceImage present = config.syncedImage;
    // Read into a copy, so a failed read leaves syncedImage as it was.
    if (ReadAll(link, present)) {
      config.syncedImage = present;
      // Without factory keys the synced image still stays updated, and control falls through to
      // the branch that keeps the host's image.
      if (HoldsFactoryKeys(present)) {
        // Taken: only its acknowledgement was lost.
        config.image = present;
        ResetKeyAssignments(config);
        config.TakeSyncedCopies();
        outcome.result = FactoryResetResult::Done;
        outcome.acknowledgementLost = true;
        outcome.keymapSaved = SaveKeymap(folder, config.image, config.table, &outcome.saveProblem);
        return outcome;
      }
    }
  }
  // A keyboard that did not take the reset keeps its configuration: so does the host.
  if (answer != ResetAnswer::Taken) {
    // Reached on a refusal, and on a lost answer whose read failed or showed other keys; the
    // result keeps its default.
    MarkKeysToSend(config);
    return outcome;
  }
  const bool readBack = ReadAll(link, config.image);
  ResetKeyAssignments(config);
  // The reset was taken either way, so the assignments are reset and saved even when the read back
  // failed. The synced copies are taken only after a read that succeeded.
  if (readBack) config.TakeSyncedCopies();
  outcome.result = readBack ? FactoryResetResult::Done : FactoryResetResult::NotReadBack;
  MarkKeysToSend(config);
  outcome.keymapSaved = SaveKeymap(folder, config.image, config.table, &outcome.saveProblem);
  return outcome;
}

ArrivalOutcome HandleArrival(DeviceLink& link, Configuration& config, UiSink& sink) {
  ArrivalOutcome outcome;
  const auto opened = link.Connect();
  if (opened.featureOpened) {
    // A copy, so the stored version changes only when both reads succeed.
    DeviceVersion version = config.deviceVersion;
    if (!ReadAll(link, config.image) || !GetFirmwareVersion(link.Channel(), version)) {
      // A keyboard that could not be read in full is not kept connected; returning here also skips
      // starting the listener.
      link.Disconnect();
      outcome.readFailed = true;
      return outcome;
    }
    config.deviceVersion = version;
    config.syncedImage = config.image;
    outcome.configurationReread = true;
  }
  if (opened.inputOpened) {
    if (!link.ListenerRunning()) link.StartListener(sink);
    outcome.eventInterfaceOpened = true;
  }
  return outcome;
}

void HandleRemoval(DeviceLink& link) { link.Disconnect(); }

}  // namespace velmora
