#pragma once
// DeviceLink: the keyboard link of one program run. It owns
//   - the configuration interface (FeatureHandle) inside its FeatureChannel, with the exchange
//     lock and the Pauser of the protocol's pauses,
//   - the event interface (InputHandle),
//   - AckFlag, ListenerStop and the DeviceListener thread,
//   - the ReadAllWorker thread (the start-up read).
// The CLI and the GUI drive the same object. Connect, Disconnect, the listener and worker
// controls are called from one thread (the UI thread). The commands (commands.h) and sequences
// (sync.h) take the link and may run on the UI thread or the worker.
//
// The hidapi backend or the simulated keyboard is passed in as enumerator and opener; wrap the
// opener and the pauser in their tracing decorators to trace the exchanges.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "core/device/ack_flag.h"
#include "core/device/feature_channel.h"
#include "core/device/hid_device.h"
#include "core/device/pauser.h"
#include "core/device/ui_sink.h"
#include "core/model/device_image.h"

namespace velmora {

class DeviceLink {
 public:
  // How long WriteAll waits for each acknowledgement before it gives up. The keyboard answers
  // within its own fixed pauses (at most 300 ms); a second means it is gone or did not take the
  // command.
  static constexpr std::chrono::milliseconds kDefaultAckTimeout{1000};
  // How long the listener waits for a report before it looks at ListenerStop again. Stopping
  // wakes the read at once (WakeReader), so this only bounds how often an idle listener wakes.
  static constexpr std::chrono::milliseconds kListenerWait{5000};

  DeviceLink(HidEnumerator& enumerator, HidOpener& opener, Pauser& pauser);
  // Stops the listener, waits for the start-up reader to end (its UiSink must return from
  // ConfigurationRead once the UI shuts down) and closes both interfaces.
  ~DeviceLink();
  DeviceLink(const DeviceLink&) = delete;
  DeviceLink& operator=(const DeviceLink&) = delete;

  struct ConnectResult {
    bool featureOpened = false;  // the configuration interface was absent and is open now
    bool inputOpened = false;    // the event interface was absent and is open now
    // The configuration interface is there but could not be opened (on Linux: no access to its
    // hidraw node, because no udev rule grants it).
    bool featureUnopenable = false;
  };
  // Finds and opens the absent interfaces, the configuration interface first, then the event
  // interface. A present interface is never reopened.
  ConnectResult Connect();
  // Stops the listener, then closes both interfaces (device removal, shutdown).
  void Disconnect();
  bool HasFeature() const;  // FeatureHandle present
  bool HasInput() const;    // InputHandle present

  // Starts the DeviceListener (clearing ListenerStop) unless one runs or the event interface is
  // absent. Acknowledgements set AckFlag; key events go to sink.PostKeyEvent.
  bool StartListener(UiSink& sink);
  // Sets ListenerStop, wakes the listener's read and waits until the listener has ended.
  void StopListener();
  bool ListenerRunning() const;

  // Starts the ReadAllWorker once per link: it reads the whole configuration over a copy of
  // `image` (taken now, on the calling thread), hands the result to sink.ConfigurationRead and
  // waits until that returns. Returns false when the worker was started before or the
  // configuration interface is absent. Install the result with InstallStartupRead.
  bool StartReadAllWorker(const DeviceImage& image, UiSink& sink);
  bool ReadAllWorkerRunning() const;

  // Protocol plumbing for the commands and sequences.
  FeatureChannel& Channel() { return channel_; }
  AckFlag& Ack() { return ack_; }
  std::chrono::milliseconds AckTimeout() const { return ackTimeout_.load(); }
  void SetAckTimeout(std::chrono::milliseconds limit) { ackTimeout_ = limit; }
  // Held by ReadAll, WriteAll, RestoreFactorySettings and the worker's read for their whole
  // run, so that two sequences never interleave their commands.
  std::unique_lock<std::mutex> LockSequence() { return std::unique_lock(sequenceMutex_); }

 private:
  void JoinFinishedListener();

  HidEnumerator& enumerator_;
  HidOpener& opener_;
  FeatureChannel channel_;
  AckFlag ack_;
  std::atomic<std::chrono::milliseconds> ackTimeout_{kDefaultAckTimeout};
  std::mutex sequenceMutex_;

  std::unique_ptr<HidDevice> input_;  // InputHandle; closed only after the listener ended
  std::atomic<bool> listenerStop_{false};
  std::atomic<bool> listenerRunning_{false};
  std::thread listener_;

  std::atomic<bool> workerRunning_{false};
  bool workerStarted_ = false;
  std::thread worker_;
};

}  // namespace velmora
