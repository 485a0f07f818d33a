#pragma once
// The main window's keyboard steps that are not GUI, shared by the GUI and the CLI: start-up
// connection, the apply and factory-reset commands, the WM_DEVICE_SYNCED steps, device arrival
// and removal. The GUI adds its cursor, sliders, message boxes, repaint and the program's own
// pauses (2000 ms on arrival, 500 + 200 ms on removal, 1000 ms at shutdown) around them.
// All of these run on the UI thread.
#include <filesystem>
#include <string>

#include "core/device/device_link.h"
#include "core/device/sync.h"
#include "core/device/ui_sink.h"
#include "core/model/configuration.h"

namespace velmora {

// Start-up: connects both interfaces; starts the start-up reader over the image loaded from
// keymap.bin when the configuration interface opened, and the listener when the event
// interface opened. The reader hands its result over through `sink`.
DeviceLink::ConnectResult ConnectAtStartup(DeviceLink& link, Configuration& config, UiSink& sink);

// On the UI thread, when the start-up reader hands over a complete read: the image becomes what
// was read and the synced image is taken from it; the firmware version is stored. Then run
// HandleDeviceSynced with SyncedSource::KeyboardRead. An incomplete read changes nothing and
// returns false: the keyboard counts as absent (disconnect it; nothing is saved or offered).
bool InstallStartupRead(Configuration& config, const StartupReadResult& read);

// The lParam of WM_DEVICE_SYNCED.
enum class SyncedSource : int {
  KeyboardRead = 0,  // the keyboard was read again
  HostReplaced = 1,  // the image was replaced on the host (after the profile manager)
};

struct SyncedOutcome {
  bool keymapSaved = false;
  std::string saveProblem;  // why keymap.bin was not written
  bool offerFirmwareUpdate = false;  // ask "固件更新" (only after a keyboard read)
};

// The WM_DEVICE_SYNCED steps that are not GUI: the marks recomputed (MarkKeysToSend); after a keyboard read a
// second GetLighting; keymap.bin written from the live image and table; after a keyboard read
// the version check. (The GUI moves its sliders before and after, and repaints.)
SyncedOutcome HandleDeviceSynced(DeviceLink& link, Configuration& config, const std::filesystem::path& folder,
                                 SyncedSource source);
// The same steps for SyncedSource::HostReplaced, which touch no keyboard and so need no link
// (the command line's profile load).
SyncedOutcome HandleHostReplaced(Configuration& config, const std::filesystem::path& folder);

// Firmware older than the expected version: compare the majors, then the minors.
bool NeedsFirmwareUpdate(DeviceVersion device, ExpectedVersion expected);

struct ApplyOutcome {
  WriteResult write = WriteResult::Failed;
  bool keymapSaved = false;
  std::string saveProblem;  // why keymap.bin was not written after the keyboard took the write
  // The keyboard holds the configuration (it was sent and acknowledged, or nothing had changed).
  bool Applied() const { return write != WriteResult::Failed; }
};

// The apply command ("保存"): WriteAll; when it did not fail, the synced copies of the image and
// the key action table are taken and keymap.bin is written. A failed write writes no file and
// leaves in the synced image only the regions the keyboard acknowledged (the key action table's
// synced copy stays), so the next apply sends what the keyboard still lacks.
ApplyOutcome ApplyConfiguration(DeviceLink& link, Configuration& config, const std::filesystem::path& folder);

enum class FactoryResetResult {
  NotTaken,     // the keyboard did not acknowledge the reset: the host's configuration and files
                // are unchanged
  NotReadBack,  // the keyboard took the reset, but reading it back failed (see below)
  Done,         // reset, read back, key assignments reset, synced copies taken
};

struct FactoryResetOutcome {
  FactoryResetResult result = FactoryResetResult::NotTaken;
  bool keymapSaved = false;
  std::string saveProblem;  // why keymap.bin was not written
  // Done although the keyboard's acknowledgement never came: reading it back showed the reset.
  bool acknowledgementLost = false;
  bool Done() const { return result == FactoryResetResult::Done; }
};

// The factory-reset command ("恢复") without its question, cursor and sliders:
// RestoreFactorySettings, ReadAll, ResetKeyAssignments, synced copies taken, keymap.bin written.
// When the keyboard does not acknowledge the reset, the keyboard is read back: if it holds the
// factory keys it took the reset (the acknowledgement was lost), and the reset is finished on the
// host as if acknowledged (Done, acknowledgementLost). Otherwise the image, the key assignments
// and the files stay as they were; what was read back becomes the synced image (it may have reset
// in part), so that the next apply sends whatever it lacks. (A keyboard that already held the
// factory keys reads back the same whether or not it took the reset: the host then takes its reset
// too, which leaves host and keyboard alike, as the user asked.)
// When it took the reset but could not be read back, the image keeps its values, the key assignments are reset as the
// keyboard's were and keymap.bin is written, but no synced copy is taken: the next apply sends
// what differs from the last configuration known to be on the keyboard.
FactoryResetOutcome RestoreFactoryConfiguration(DeviceLink& link, Configuration& config,
                                                const std::filesystem::path& folder);

struct ArrivalOutcome {
  bool configurationReread = false;  // the configuration interface reopened and was read
  // The configuration interface reopened but could not be read whole: the image is unchanged and
  // the keyboard was disconnected again (it counts as absent until it arrives once more).
  bool readFailed = false;
  // The event interface reopened: the caller now handles WM_DEVICE_SYNCED with KeyboardRead.
  bool eventInterfaceOpened = false;
};

// A device arrived: reconnects the absent interfaces. After the configuration interface
// reopened, the configuration and the firmware version are read again, and the synced image is
// taken from what was read: the keyboard may have come back holding something else than the
// synced image says (a write or a reset cut short by the unplug), and the next apply must send
// what it lacks, not what it already holds. (The key action table's synced copy stays.)
// After the event interface reopened, the listener is started if none runs.
ArrivalOutcome HandleArrival(DeviceLink& link, Configuration& config, UiSink& sink);

// A device was removed: the listener is stopped and both interfaces are closed.
void HandleRemoval(DeviceLink& link);

}  // namespace velmora
