/*
 * Turns exchange steps into text lines on a stream. Bytes and Sleep each build a whole line first
 * and pass it to Line, which alone writes to the stream, under the mutex.
 */
#include "core/device/trace_sink.h"

#include <cstdio>

namespace velmora {

std::string FormatHexBytes(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 3);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0) text += ' ';
    // The high digit comes first: 0xA5 gives 'a', then '5'.
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 0x0F];
  }
  return text;
}

TraceSink::TraceSink(std::ostream& out, TraceTiming timing) : out_(&out), timing_(timing) {}

// file_ is declared before out_ and so is initialised first; out_ can then take its pointer.
TraceSink::TraceSink(std::unique_ptr<std::ofstream> file, TraceTiming timing)
    : file_(std::move(file)), out_(file_.get()), timing_(timing) {}

std::unique_ptr<TraceSink> TraceSink::OpenFile(const std::filesystem::path& file, TraceTiming timing) {
  auto stream = std::make_unique<std::ofstream>(file, std::ios::out | std::ios::trunc);
  if (!*stream) return nullptr;
  return std::unique_ptr<TraceSink>(new TraceSink(std::move(stream), timing));
}

void TraceSink::Bytes(std::string_view tag, std::span<const std::uint8_t> bytes) {
  std::string line(tag);
  line += ' ';
  line += FormatHexBytes(bytes);
  Line(line);
}

void TraceSink::Sleep(std::chrono::milliseconds duration) { Line("sleep " + std::to_string(duration.count())); }

void TraceSink::Line(const std::string& line) {
  std::lock_guard lock(mutex_);
  if (timing_ == TraceTiming::SinceStart) {
    // Taken under the lock, so stamps never run backwards in the output. 12005 microseconds print
    // as "12.005", the remainder padded to three digits.
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%lld.%03lld ", static_cast<long long>(us.count() / 1000),
                  static_cast<long long>(us.count() % 1000));
    *out_ << stamp;
  }
  *out_ << line << '\n';
  out_->flush();
}

}  // namespace velmora
