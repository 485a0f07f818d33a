#pragma once
// The keyboard link of one command: the simulated keyboard (--sim FILE) or the real one through
// the system's HID transport, the trace (--trace FILE) around every opened interface and every
// fixed pause, the DeviceLink, and the queue through which its threads hand over.
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "core/device/device_link.h"
#include "core/device/real_pauser.h"
#include "core/device/system_hid_backend.h"
#include "core/device/trace_sink.h"
#include "core/device/tracing_hid_device.h"
#include "core/device/tracing_pauser.h"
#include "core/device/ui_event_queue.h"
#include "core/sim/simulated_keyboard.h"

#include "cli/command_context.h"
#include "cli/invocation.h"

namespace velmora::cli {

class KeyboardSession {
 public:
  enum class OpenError { None, BadSimFile, BadTraceFile };

  // Sets up the transport and the trace; nothing is opened on the keyboard yet. On failure
  // returns null and says why in `error` and `message`.
  // A transport, when given, takes the place of --sim and of the system's keyboards.
  // A trace, when given, takes the place of --trace's (it must outlive the session).
  static std::unique_ptr<KeyboardSession> Create(const Invocation& invocation, KeyboardTransport* transport,
                                                 OpenError& error, std::string& message, TraceSink* trace = nullptr);
  // Finishes, unless Finish was called.
  ~KeyboardSession();
  KeyboardSession(const KeyboardSession&) = delete;
  KeyboardSession& operator=(const KeyboardSession&) = delete;

  DeviceLink& Link() { return *link_; }
  // The keyboards' list, and the opener without the trace (for looking at them).
  HidEnumerator& Enumerator() { return *enumerator_; }
  HidOpener& UntracedOpener() { return *untracedOpener_; }
  UiEventQueue& Queue() { return queue_; }

  // Closes the link (stops its threads, closes both interfaces) and writes the simulated
  // keyboard's memory to its file. False when that file could not be written.
  bool Finish();

 private:
  KeyboardSession() = default;
  bool finished_ = false;

  std::ofstream traceFile_;
  std::unique_ptr<TraceSink> trace_;
  std::unique_ptr<sim::SimulatedKeyboard> simulated_;
  std::optional<std::filesystem::path> simFile_;
  std::unique_ptr<SystemHidBackend> system_;
  HidEnumerator* enumerator_ = nullptr;
  HidOpener* opener_ = nullptr;
  HidOpener* untracedOpener_ = nullptr;
  std::unique_ptr<TracingHidOpener> tracingOpener_;
  RealPauser realPauser_;
  std::unique_ptr<TracingPauser> tracingPauser_;
  UiEventQueue queue_;  // outlives the link, whose threads hand over to it
  std::unique_ptr<DeviceLink> link_;
};

}  // namespace velmora::cli
