#pragma once
// Test helpers: a trace captured in memory and read back as lines, and a keyboard link wired to a
// simulated keyboard through the tracing decorators, with pauses recorded instead of slept.
#include <chrono>
#include <mutex>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include "core/device/device_link.h"
#include "core/device/recording_pauser.h"
#include "core/device/trace_sink.h"
#include "core/device/tracing_hid_device.h"
#include "core/device/tracing_pauser.h"
#include "core/device/ui_event_queue.h"
#include "core/sim/simulated_keyboard.h"

namespace velmora::test {

// The trace is written by the listener's thread too: keep the text behind a lock.
class WireLog {
 public:
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::istringstream in(buffer_.Text());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // Only the lines that start with this tag ("set", "set 00 11", "event", ...).
  std::vector<std::string> Tagged(const std::string& tag) const {
    std::vector<std::string> result;
    for (const auto& line : Lines()) {
      if (line.rfind(tag + " ", 0) == 0) result.push_back(line);
    }
    return result;
  }
  std::size_t Count(const std::string& tag) const { return Tagged(tag).size(); }
  void Clear() { buffer_.Clear(); }
  TraceSink& sink() { return sink_; }

 private:
  class LockedBuffer final : public std::streambuf {
   public:
    std::string Text() const {
      std::lock_guard lock(mutex_);
      return text_;
    }
    void Clear() {
      std::lock_guard lock(mutex_);
      text_.clear();
    }

   protected:
    int_type overflow(int_type c) override {
      if (c != traits_type::eof()) {
        std::lock_guard lock(mutex_);
        text_ += static_cast<char>(c);
      }
      return c;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
      std::lock_guard lock(mutex_);
      text_.append(s, static_cast<std::size_t>(n));
      return n;
    }

   private:
    mutable std::mutex mutex_;
    std::string text_;
  };

  LockedBuffer buffer_;
  std::ostream out_{&buffer_};
  TraceSink sink_{out_};
};

// "set 00 08 01 ..." -> "08", the command byte.
inline std::string CommandOf(const std::string& setLine) { return setLine.substr(7, 2); }

struct SimLink {
  sim::SimulatedKeyboard keyboard;
  WireLog wire;
  RecordingPauser pauses;
  TracingPauser pauser{pauses, wire.sink()};
  TracingHidOpener opener{keyboard, wire.sink()};
  UiEventQueue ui;
  DeviceLink link{keyboard, opener, pauser};

  // Pulling the keyboard out ends the listener's pending read at once, so the link's teardown does
  // not wait out the listener's 200 ms read.
  ~SimLink() {
    ui.Close();
    keyboard.Unplug();
  }

  // Connected with the listener running; what the connection did is forgotten.
  void ConnectAndListen() {
    link.Connect();
    link.StartListener(ui);
    Forget();
  }
  // Lets the listener take every report the keyboard has sent, then forgets the wire and pauses,
  // so that a trailing acknowledgement of an earlier step cannot show up in the next one.
  void Forget() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (link.ListenerRunning() && keyboard.GetStats().eventsPending > 0 && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The listener writes its trace line right after taking a report: let it finish.
    const auto delivered = keyboard.GetStats().eventsDelivered;
    while (link.ListenerRunning() && traced_ + wire.Count("event") < delivered &&
           std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    traced_ += wire.Count("event");
    wire.Clear();
    pauses.Clear();
  }
  // The command byte of every request sent, in order.
  std::vector<std::string> Commands() const {
    std::vector<std::string> codes;
    for (const auto& line : wire.Tagged("set")) codes.push_back(CommandOf(line));
    return codes;
  }

 private:
  std::size_t traced_ = 0;  // event lines forgotten so far
};

}  // namespace velmora::test
