#include "core/device/trace_sink.h"

namespace velmora {

std::string FormatHexBytes(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 3);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0) text += ' ';
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 0x0F];
  }
  return text;
}

TraceSink::TraceSink(std::ostream& out) : out_(&out) {}

TraceSink::TraceSink(std::unique_ptr<std::ofstream> file) : file_(std::move(file)), out_(file_.get()) {}

std::unique_ptr<TraceSink> TraceSink::OpenFile(const std::filesystem::path& file) {
  auto stream = std::make_unique<std::ofstream>(file, std::ios::out | std::ios::trunc);
  if (!*stream) return nullptr;
  return std::unique_ptr<TraceSink>(new TraceSink(std::move(stream)));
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
  *out_ << line << '\n';
  out_->flush();
}

}  // namespace velmora
