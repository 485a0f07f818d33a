#pragma once
// AckFlag: set by the device listener when the keyboard acknowledges a write on its event
// interface, cleared by WriteAll before each command, waited for by WriteAll. The wait wakes as
// soon as the flag is set and gives up after a bounded time, or at once while the event
// interface fails (the keyboard was pulled out: no acknowledgement can come).
//
// The keyboard's acknowledgement does not say which command it answers. The commands that it
// acknowledges but nobody waits for (game mode on at the start of a read and in the reset, the
// apply's last lighting command) are announced before they are sent, and a sequence that waits
// for acknowledgements first lets their acknowledgements come in (or their time run out), so
// that a late one is never taken for the next command's.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace velmora {

class AckFlag {
 public:
  using Clock = std::chrono::steady_clock;

  // An acknowledgement: it answers the oldest announced command still due, else sets the flag.
  void Set();
  void Clear();
  bool IsSet() const;
  // True as soon as the flag is set (at once if it already is); false when `limit` passes first
  // or the event interface fails.
  bool WaitFor(std::chrono::milliseconds limit);

  // A command the keyboard acknowledges without anyone waiting for it is about to be sent: its
  // acknowledgement, if it comes within `limit`, is taken as that command's. Announce it before
  // sending; withdraw the announcement when the send failed.
  void ExpectUnawaited(std::chrono::milliseconds limit);
  void WithdrawUnawaited();
  // Returns once every announced acknowledgement has come or run out of time (at once while the
  // event interface fails).
  void SettleUnawaited();

  // Told by the listener: its reads fail (the interface is gone), or work again.
  void SetInterfaceFailed(bool failed);
  // A new connection: nothing from an earlier one is set or due, and the interface works.
  void Reset();

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool set_ = false;
  bool interfaceFailed_ = false;
  std::deque<Clock::time_point> unawaited_;  // deadlines of the announced commands, oldest first
};

}  // namespace velmora
