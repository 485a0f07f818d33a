#include "core/device/event_node.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace velmora {

std::unique_ptr<EventNode> EventNode::Open(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  return std::make_unique<EventNode>(fd);
}

EventNode::EventNode(int fd) : fd_(fd) {
  int ends[2];
  if (::pipe(ends) == 0) {
    wakeRead_ = ends[0];
    wakeWrite_ = ends[1];
    for (int end : ends) {
      ::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK);
      ::fcntl(end, F_SETFD, FD_CLOEXEC);
    }
  }
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
}

EventNode::~EventNode() {
  for (int fd : {fd_, wakeRead_, wakeWrite_}) {
    if (fd >= 0) ::close(fd);
  }
}

int EventNode::Read(std::span<std::uint8_t> buffer, int timeoutMs) {
  pollfd fds[2] = {{fd_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
  const nfds_t count = wakeRead_ >= 0 ? 2 : 1;
  for (;;) {
    const int ready = ::poll(fds, count, timeoutMs < 0 ? -1 : timeoutMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return -1;
    if (ready == 0) return 0;
    break;
  }
  if (count == 2 && (fds[1].revents & POLLIN)) {
    // Empty the pipe: one wake ends one wait, however often Wake was called before it.
    std::uint8_t drained[64];
    while (::read(wakeRead_, drained, sizeof drained) > 0) {
    }
    return 0;
  }
  if (fds[0].revents & POLLIN) {
    const ssize_t n = ::read(fd_, buffer.data(), buffer.size());
    if (n > 0) return static_cast<int>(n);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return 0;
    return -1;  // end of file: the node went away
  }
  return -1;  // POLLERR, POLLHUP or POLLNVAL without data: the device is gone
}

void EventNode::Wake() {
  if (wakeWrite_ < 0) return;
  const std::uint8_t one = 1;
  [[maybe_unused]] const ssize_t n = ::write(wakeWrite_, &one, 1);  // a full pipe is awake already
}

}  // namespace velmora
