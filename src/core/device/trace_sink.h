#pragma once
// Where a trace of the keyboard exchanges goes. One line per exchange step:
//   set <9 bytes>     a feature report sent
//   get <9 bytes>     a feature report's reply as filled in
//   write <65 bytes>  an output report
//   read <65 bytes>   an input report
//   sleep <N>         a fixed pause of the protocol in ms (0 = a yield)
//   event <4 bytes>   a report seen on the event interface
// Bytes are two-digit lower-case hexadecimal separated by single spaces. Nothing else is written,
// except that a timed trace starts each line with the milliseconds since the sink was made
// ("12.345 set 00 80 ..."), so that the time each step took can be set against the pauses.
// Lines from several threads never mix; each line is flushed as it is written.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace velmora {

// "0a ff 00": lower-case, single spaces.
std::string FormatHexBytes(std::span<const std::uint8_t> bytes);

enum class TraceTiming { None, SinceStart };

class TraceSink {
 public:
  // `out` is not owned and must outlive the sink.
  explicit TraceSink(std::ostream& out, TraceTiming timing = TraceTiming::None);
  // A sink writing to a new (truncated) file; null when the file cannot be opened.
  static std::unique_ptr<TraceSink> OpenFile(const std::filesystem::path& file,
                                             TraceTiming timing = TraceTiming::None);

  void Bytes(std::string_view tag, std::span<const std::uint8_t> bytes);
  void Sleep(std::chrono::milliseconds duration);

 private:
  TraceSink(std::unique_ptr<std::ofstream> file, TraceTiming timing);
  void Line(const std::string& line);

  std::mutex mutex_;
  std::unique_ptr<std::ofstream> file_;
  std::ostream* out_;
  TraceTiming timing_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace velmora
