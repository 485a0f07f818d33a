#pragma once
// Windows: transfers with a time-out on a handle opened for overlapped I/O. The keyboard's
// interfaces are HID handles; the tests use pipes, which behave the same for these calls.
#ifdef _WIN32
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace velmora {

class OverlappedFile {
 public:
  // Takes ownership of a handle opened with FILE_FLAG_OVERLAPPED (a HANDLE).
  explicit OverlappedFile(void* handle);
  // Cancels a transfer still pending, waits until the system has let go of its buffer, closes.
  ~OverlappedFile();
  OverlappedFile(const OverlappedFile&) = delete;
  OverlappedFile& operator=(const OverlappedFile&) = delete;

  enum class Status { Done, TimedOut, Failed };
  struct Result {
    Status status = Status::Failed;
    std::size_t length = 0;  // bytes transferred, for Done
  };

  // Reads one report of at most `capacity` bytes, waiting at most `timeout`. When the time runs
  // out and `keepPending` is set, the read stays pending and the next call goes on waiting for
  // it, so a report that arrives in between is not lost; otherwise it is cancelled. One reader
  // at a time.
  Result Read(std::size_t capacity, std::chrono::milliseconds timeout, bool keepPending);
  // The bytes of the last read that completed (valid until the next Read).
  std::span<const std::uint8_t> Data() const;

  // Writes the bytes, waiting at most `timeout`; a write that does not complete is cancelled.
  Result Write(std::span<const std::uint8_t> bytes, std::chrono::milliseconds timeout);

  // Makes a Read that is waiting, or the next one, return TimedOut at once. Safe from any thread.
  void Wake();

  void* Handle() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace velmora
#endif
