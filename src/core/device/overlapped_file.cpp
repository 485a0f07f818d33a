/*
 * Runs reads and writes with a time limit on an overlapped handle, each with its own record, event
 * and buffer. A transfer is started, its event is waited for, and Finish then collects the
 * outcome, cancelling first when the wait ended early. Only a read may stay pending between calls;
 * readPending carries that over to the next Read and to the destructor. Wake ends a waiting Read
 * through a separate event and has no effect on Write.
 */
#ifdef _WIN32
#include "core/device/overlapped_file.h"

#include <windows.h>

#include <algorithm>
#include <vector>

namespace velmora {

namespace {

// A negative time-out becomes 0 and a huge one stops at 0x7FFFFFFF, below INFINITE (0xFFFFFFFF),
// so no wait is endless.
DWORD Milliseconds(std::chrono::milliseconds timeout) {
  return static_cast<DWORD>(std::clamp<std::chrono::milliseconds::rep>(timeout.count(), 0, 0x7FFFFFFF));
}

}  // namespace

struct OverlappedFile::State {
  HANDLE handle = INVALID_HANDLE_VALUE;
  OVERLAPPED read{};
  HANDLE readDone = nullptr;  // manual reset, as the overlapped record's event must be
  bool readPending = false;
  std::vector<std::uint8_t> readBuffer;
  std::size_t readLength = 0;
  HANDLE wake = nullptr;  // auto reset: one wake-up ends one wait
  OVERLAPPED write{};
  HANDLE writeDone = nullptr;
  std::vector<std::uint8_t> writeBuffer;

  // Ends a transfer that is still pending. The system writes into the buffer until it reports
  // the transfer finished, so this waits for that; a transfer that completed meanwhile counts.
  Result Finish(OVERLAPPED& record, bool cancel) {
    if (cancel) CancelIoEx(handle, &record);
    DWORD length = 0;
    if (GetOverlappedResult(handle, &record, &length, TRUE)) return {Status::Done, length};
    return {cancel ? Status::TimedOut : Status::Failed, 0};
  }
};

OverlappedFile::OverlappedFile(void* handle) : state_(std::make_unique<State>()) {
  state_->handle = static_cast<HANDLE>(handle);
  state_->readDone = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  state_->writeDone = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  state_->wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
}

OverlappedFile::~OverlappedFile() {
  if (state_->readPending) state_->Finish(state_->read, true);
  CloseHandle(state_->handle);
  for (HANDLE event : {state_->readDone, state_->writeDone, state_->wake}) {
    if (event != nullptr) CloseHandle(event);
  }
}

void* OverlappedFile::Handle() const { return state_->handle; }

std::span<const std::uint8_t> OverlappedFile::Data() const {
  return std::span(state_->readBuffer).first(state_->readLength);
}

OverlappedFile::Result OverlappedFile::Read(std::size_t capacity, std::chrono::milliseconds timeout,
                                            bool keepPending) {
  State& s = *state_;
  if (s.readDone == nullptr || s.wake == nullptr) return {};
  // A read kept pending is taken up again with its old buffer, and this call's capacity is
  // ignored; reassigning the buffer would pull it from under the system.
  if (!s.readPending) {
    s.readBuffer.assign(capacity, 0);
    s.readLength = 0;
    s.read = OVERLAPPED{};
    s.read.hEvent = s.readDone;
    ResetEvent(s.readDone);
    if (!ReadFile(s.handle, s.readBuffer.data(), static_cast<DWORD>(capacity), nullptr, &s.read) &&
        GetLastError() != ERROR_IO_PENDING) {
      return {};
    }
    s.readPending = true;  // completed at once or not: the record tells, below
  }
  // With both events set the lower index wins, so a finished report is delivered first and the
  // wake-up stays set for the next Read.
  const HANDLE waitFor[] = {s.readDone, s.wake};
  const DWORD waited = WaitForMultipleObjects(2, waitFor, FALSE, Milliseconds(timeout));
  Result result;
  if (waited == WAIT_OBJECT_0) {
    result = s.Finish(s.read, false);
  } else if (waited == WAIT_OBJECT_0 + 1 || waited == WAIT_TIMEOUT) {
    // The buffer stays with the system and readLength is still 0, so Data is empty until a later
    // call completes the read.
    if (keepPending) return {Status::TimedOut, 0};
    result = s.Finish(s.read, true);
  } else {
    // The wait itself failed. The read is still cancelled to free the buffer, and a report that
    // completed meanwhile is kept; otherwise the caller sees Failed, not TimedOut.
    result = s.Finish(s.read, true);
    if (result.status != Status::Done) result.status = Status::Failed;
  }
  s.readPending = false;
  if (result.status == Status::Done) s.readLength = std::min(result.length, s.readBuffer.size());
  return result;
}

OverlappedFile::Result OverlappedFile::Write(std::span<const std::uint8_t> bytes, std::chrono::milliseconds timeout) {
  State& s = *state_;
  if (s.writeDone == nullptr) return {};
  s.writeBuffer.assign(bytes.begin(), bytes.end());
  s.write = OVERLAPPED{};
  s.write.hEvent = s.writeDone;
  ResetEvent(s.writeDone);
  if (!WriteFile(s.handle, s.writeBuffer.data(), static_cast<DWORD>(s.writeBuffer.size()), nullptr, &s.write) &&
      GetLastError() != ERROR_IO_PENDING) {
    return {};
  }
  const bool done = WaitForSingleObject(s.writeDone, Milliseconds(timeout)) == WAIT_OBJECT_0;
  return s.Finish(s.write, !done);
}

void OverlappedFile::Wake() {
  if (state_->wake != nullptr) SetEvent(state_->wake);
}

}  // namespace velmora
#endif
