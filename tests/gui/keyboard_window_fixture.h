/*
 * Puts a recording wrapper between the device link and the simulated keyboard, so that a test can
 * see what the window really sent. The link opens its devices through the wrapper, which copies
 * outgoing feature requests under a lock and passes the traffic on unchanged. OpenConnected() has
 * to come first: it connects, starts the listener, reads the device image, writes it to the keymap
 * file, opens the window and empties the log. After that Commands() covers only what followed, and
 * KeymapFile() can be compared with Bytes().
 */
#pragma once
// A main window over a connected simulated keyboard, read once as at start-up, with a log of every
// feature request that crossed the wire.
#include <fstream>
#include <iterator>
#include <mutex>
#include <utility>
#include <vector>

#include "core/device/device_link.h"
#include "core/device/feature_report.h"
#include "core/device/recording_pauser.h"
#include "core/device/sync.h"
#include "core/device/ui_event_queue.h"
#include "core/keymap/recording_launcher.h"
#include "core/sim/simulated_keyboard.h"
#include "main_window_fixture.h"

namespace velmora::gui::testing {

// Keeps every feature request sent to the keyboard, in order.
class RequestLog final : public HidOpener {
 public:
  explicit RequestLog(HidOpener& inner) : inner_(inner) {}

  // A failed open stays a null pointer and is not wrapped. The wrapper keeps a reference to this
  // log, so the log has to outlive the devices it hands out.
  std::unique_ptr<HidDevice> Open(const std::string& path) override {
    auto device = inner_.Open(path);
    if (!device) return nullptr;
    return std::make_unique<Logged>(std::move(device), *this);
  }

  std::vector<FeatureReport> Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    requests_.clear();
  }

 private:
  class Logged final : public HidDevice {
   public:
    Logged(std::unique_ptr<HidDevice> inner, RequestLog& log) : inner_(std::move(inner)), log_(log) {}
    bool SendFeatureReport(const FeatureReport& request) override {
      {
        // Recorded before it is forwarded, so a request the device refuses is in the log too. The
        // lock ends with this block and is not held during the send.
        std::lock_guard lock(log_.mutex_);
        log_.requests_.push_back(request);
      }
      return inner_->SendFeatureReport(request);
    }
    bool GetFeatureReport(FeatureReport& reply) override { return inner_->GetFeatureReport(reply); }
    bool Write(const BulkReport& report) override { return inner_->Write(report); }
    bool Read(BulkReport& report) override { return inner_->Read(report); }
    EventRead ReadEvent(EventReport& report, std::chrono::milliseconds timeout) override {
      return inner_->ReadEvent(report, timeout);
    }

   private:
    std::unique_ptr<HidDevice> inner_;
    RequestLog& log_;
  };

  HidOpener& inner_;
  mutable std::mutex mutex_;
  std::vector<FeatureReport> requests_;
};

// A main window over a connected simulated keyboard, read once as at start-up.
class KeyboardWindow : public MainWindowFixture {
 public:
  KeyboardWindow() : log(keyboard), link(keyboard, log, pauser) {
    ctx.link = &link;
    ctx.launcher = &launcher;
    ctx.hideMainWindow = [this] {
      ++hides;
      window->hide();
    };
  }
  ~KeyboardWindow() {
    // The window goes first, while the link and launcher that ctx points to still exist. The
    // disconnect cannot be left to the members' own destruction, because events is declared after
    // link and would be gone before it.
    window.reset();
    link.Disconnect();
  }

  void OpenConnected() {
    link.SetAckTimeout(std::chrono::milliseconds(200));
    const DeviceLink::ConnectResult connected = link.Connect();
    QVERIFY(connected.featureOpened && connected.inputOpened);
    QVERIFY(link.StartListener(events));
    QVERIFY(ReadAll(link, ctx.config.image));
    SaveKeymap(ctx.programFolder, ctx.config.image, ctx.config.table);
    Open();
    log.Clear();
  }

  // Command code and parameter byte 2 of every request since the last Clear.
  std::vector<std::pair<int, int>> Commands() const {
    std::vector<std::pair<int, int>> out;
    for (const FeatureReport& r : log.Requests()) {
      out.emplace_back(r[feature_layout::kCommand], r[feature_layout::kParams]);
    }
    return out;
  }

  std::vector<char> KeymapFile() const {
    std::ifstream in(ctx.programFolder / kKeymapFileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The image bytes followed by the table's raw memory, in the order KeymapFile() is expected to
  // read them back.
  static std::vector<char> Bytes(const DeviceImage& image, const KeyActionTable& table) {
    std::vector<char> out(image.bytes.begin(), image.bytes.end());
    const auto* t = reinterpret_cast<const char*>(table.data());
    out.insert(out.end(), t, t + sizeof(KeyActionTable));
    return out;
  }

  sim::SimulatedKeyboard keyboard;
  RequestLog log;
  RecordingPauser pauser;
  DeviceLink link;
  UiEventQueue events;
  RecordingLauncher launcher;
  int hides = 0;
};

}  // namespace velmora::gui::testing
