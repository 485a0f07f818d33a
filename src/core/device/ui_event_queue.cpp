/*
 * Producer threads append entries under one mutex, and the consuming thread takes them from the
 * front and runs the handler. A configuration read carries a ticket its sender waits on; a key
 * event carries 0 and nobody waits. Closing wakes both sides.
 */
#include "core/device/ui_event_queue.h"

namespace velmora {

UiEventQueue::~UiEventQueue() { Close(); }

void UiEventQueue::ConfigurationRead(const StartupReadResult& read) {
  std::unique_lock lock(mutex_);
  if (closed_) return;
  // Drawn under the same lock as the push, so ticket order is queue order.
  const std::uint64_t ticket = nextTicket_++;
  entries_.push_back({UiEvent{UiEvent::Kind::ConfigurationRead, 0, &read}, ticket});
  changed_.notify_all();
  // Tickets are handled in queue order, so the last handled one tells whether ours is done.
  changed_.wait(lock, [&] { return closed_ || lastHandled_ >= ticket; });
}

void UiEventQueue::PostKeyEvent(std::uint8_t code) {
  {
    std::lock_guard lock(mutex_);
    if (closed_) return;
    entries_.push_back({UiEvent{UiEvent::Kind::KeyEvent, code, nullptr}, 0});
  }
  changed_.notify_all();
}

bool UiEventQueue::TakeLocked(std::unique_lock<std::mutex>& lock, Entry& out, std::chrono::milliseconds limit) {
  changed_.wait_for(lock, limit, [&] { return closed_ || !entries_.empty(); });
  // Empty here means the limit ran out or the queue was closed.
  if (entries_.empty()) return false;
  out = entries_.front();
  entries_.pop_front();
  return true;
}

void UiEventQueue::Finish(std::uint64_t ticket) {
  if (ticket == 0) return;
  {
    std::lock_guard lock(mutex_);
    lastHandled_ = ticket;
  }
  changed_.notify_all();
}

bool UiEventQueue::ProcessOne(const Handler& handler, std::chrono::milliseconds limit) {
  Entry entry;
  {
    std::unique_lock lock(mutex_);
    if (!TakeLocked(lock, entry, limit)) return false;
  }
  // Runs without the mutex, so a handler may post events. The ticket is finished only afterwards,
  // because the event points at the sender's own object.
  handler(entry.event);
  Finish(entry.ticket);
  return true;
}

std::size_t UiEventQueue::ProcessPending(const Handler& handler) {
  std::size_t handled = 0;
  while (ProcessOne(handler, std::chrono::milliseconds(0))) ++handled;
  return handled;
}

void UiEventQueue::Close() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
    entries_.clear();
  }
  changed_.notify_all();
}

}  // namespace velmora
