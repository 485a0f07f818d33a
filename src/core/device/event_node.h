#pragma once
// POSIX: the event interface's node (a hidraw device on Linux) read with poll(), beside a wake
// pipe, so that an idle listener sleeps until a report comes or it is told to stop, instead of
// waking at every read time-out. hidapi's own reads cannot be woken.
#ifndef _WIN32
#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace velmora {

class EventNode {
 public:
  // Opens the node for reading; nothing when it cannot be opened.
  static std::unique_ptr<EventNode> Open(const std::string& path);
  // Takes ownership of a readable file descriptor (a pipe in the tests).
  explicit EventNode(int fd);
  ~EventNode();
  EventNode(const EventNode&) = delete;
  EventNode& operator=(const EventNode&) = delete;

  // Reads one report into buffer, waiting at most timeoutMs (negative: no limit). Returns the
  // byte count, 0 on time-out or when woken, -1 when the node failed (the device is gone).
  int Read(std::span<std::uint8_t> buffer, int timeoutMs);
  // Makes a Read that is waiting, or the next one, return 0 at once. Safe from any thread.
  void Wake();

 private:
  int fd_;
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
};

}  // namespace velmora
#endif
