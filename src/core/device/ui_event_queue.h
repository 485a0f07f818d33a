#pragma once
// A UiSink that queues what the threads hand over, for the CLI and for tests: the consuming
// thread takes the events one at a time and handles them; a handed-over configuration read
// releases its sender once its handler has returned.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

#include "core/device/ui_sink.h"

namespace velmora {

struct UiEvent {
  enum class Kind { ConfigurationRead, KeyEvent };
  Kind kind = Kind::KeyEvent;
  std::uint8_t code = 0;                     // KeyEvent: the event code (wParam)
  const StartupReadResult* read = nullptr;   // ConfigurationRead: valid during the handler
};

class UiEventQueue final : public UiSink {
 public:
  using Handler = std::function<void(const UiEvent&)>;

  ~UiEventQueue() override;

  void ConfigurationRead(const StartupReadResult& read) override;
  void PostKeyEvent(std::uint8_t code) override;

  // Waits at most `limit` for one event and runs `handler` on it on the calling thread.
  // Returns false when no event came (or the queue is closed and empty).
  bool ProcessOne(const Handler& handler, std::chrono::milliseconds limit);
  // Handles every event already queued; returns how many.
  std::size_t ProcessPending(const Handler& handler);
  // Releases a waiting sender and drops everything queued and everything handed over later.
  // Close it before the DeviceLink is destroyed, so that a start-up reader waiting here ends.
  void Close();

 private:
  struct Entry {
    UiEvent event;
    std::uint64_t ticket = 0;  // non-zero for a configuration read whose sender waits
  };
  bool TakeLocked(std::unique_lock<std::mutex>& lock, Entry& out, std::chrono::milliseconds limit);
  void Finish(std::uint64_t ticket);

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Entry> entries_;
  std::uint64_t nextTicket_ = 1;
  std::uint64_t lastHandled_ = 0;
  bool closed_ = false;
};

}  // namespace velmora
