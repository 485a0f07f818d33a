/*
 * Lets a thread wait for an acknowledgement signalled by another, with one mutex guarding all
 * state. Replies nobody waits for are announced with a deadline, and Set uses up one such entry
 * before it raises the flag. WaitFor does not lower the flag, so Clear it before a new exchange.
 */
#include "core/device/ack_flag.h"

namespace velmora {

void AckFlag::Set() {
  {
    std::lock_guard lock(mutex_);
    const auto now = Clock::now();
    while (!unawaited_.empty() && unawaited_.front() < now) unawaited_.pop_front();
    if (!unawaited_.empty()) {
      unawaited_.pop_front();
    } else {
      set_ = true;
    }
  }
  changed_.notify_all();
}

void AckFlag::Clear() {
  std::lock_guard lock(mutex_);
  set_ = false;
}

bool AckFlag::IsSet() const {
  std::lock_guard lock(mutex_);
  return set_;
}

bool AckFlag::WaitFor(std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  changed_.wait_for(lock, limit, [this] { return set_ || interfaceFailed_; });
  // An interface failure ends the wait early but does not count as an acknowledgement.
  return set_;
}

void AckFlag::ExpectUnawaited(std::chrono::milliseconds limit) {
  std::lock_guard lock(mutex_);
  unawaited_.push_back(Clock::now() + limit);
}

void AckFlag::WithdrawUnawaited() {
  std::lock_guard lock(mutex_);
  // Takes back the latest announcement; earlier ones still await their replies.
  if (!unawaited_.empty()) unawaited_.pop_back();
}

void AckFlag::SettleUnawaited() {
  std::unique_lock lock(mutex_);
  for (;;) {
    const auto now = Clock::now();
    while (!unawaited_.empty() && unawaited_.front() <= now) unawaited_.pop_front();
    if (unawaited_.empty() || interfaceFailed_) return;
    changed_.wait_until(lock, unawaited_.front());
  }
}

void AckFlag::SetInterfaceFailed(bool failed) {
  {
    std::lock_guard lock(mutex_);
    if (interfaceFailed_ == failed) return;
    interfaceFailed_ = failed;
  }
  changed_.notify_all();
}

void AckFlag::Reset() {
  std::lock_guard lock(mutex_);
  set_ = false;
  interfaceFailed_ = false;
  unawaited_.clear();
}

}  // namespace velmora
