// The device listener: acknowledgements versus key events, short and failed reads, stopping.
#include <gtest/gtest.h>

#include <deque>
#include <thread>

#include "core/device/device_listener.h"
#include "core/device/ui_event_queue.h"
#include "core/model/key_tables.h"
#include "wire_log.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Plays a script of reads, then reports nothing (each further read waits a little and times out).
class ScriptedEvents final : public HidDevice {
 public:
  // One scripted read. ReadEvent reports bytes.size() as the length, so {4, 0} plays a two-byte
  // report and leaves the rest of the caller's buffer as it was.
  struct Step {
    EventRead::Status status;
    std::vector<std::uint8_t> bytes;  // what the report carried (may be short)
  };
  explicit ScriptedEvents(std::deque<Step> script, bool failForever = false)
      : script_(std::move(script)), failForever_(failForever) {}

  // The feature and bulk calls fail at once: these tests drive the listener through ReadEvent
  // alone.
  bool SendFeatureReport(const FeatureReport&) override { return false; }
  bool GetFeatureReport(FeatureReport&) override { return false; }
  bool Write(const BulkReport&) override { return false; }
  bool Read(BulkReport&) override { return false; }
  // Runs on the listener thread while the test thread polls Done, Calls and Waits, so the shared
  // members are touched under the mutex.
  EventRead ReadEvent(EventReport& report, std::chrono::milliseconds timeout) override {
    std::lock_guard lock(mutex_);
    ++calls_;
    waits_.push_back(timeout);
    if (script_.empty()) {
      // Set on the read after the last step, not on the last step itself: the listener has come
      // back for more, so it has finished with the last scripted report.
      done_ = true;
      // Returns without sleeping, so nothing but the listener itself can slow the loop down.
      if (failForever_) return {EventRead::Status::Failed, 0};
      std::this_thread::sleep_for(1ms);
      return {EventRead::Status::TimedOut, 0};
    }
    const Step step = script_.front();
    script_.pop_front();
    // Copies without a bounds check, so a step must not hold more bytes than an EventReport.
    std::ranges::copy(step.bytes, report.begin());
    return {step.status, step.bytes.size()};
  }
  bool Done() {
    std::lock_guard lock(mutex_);
    return done_;
  }
  int Calls() {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  std::vector<std::chrono::milliseconds> Waits() {
    std::lock_guard lock(mutex_);
    return waits_;
  }

 private:
  std::mutex mutex_;
  std::deque<Step> script_;
  bool failForever_;
  bool done_ = false;
  int calls_ = 0;
  std::vector<std::chrono::milliseconds> waits_;
};

// Keeps key codes in the order they arrive. The listener thread posts them, hence the lock and the
// copy returned by Codes.
class RecordingSink final : public UiSink {
 public:
  void ConfigurationRead(const StartupReadResult&) override {}
  void PostKeyEvent(std::uint8_t code) override {
    std::lock_guard lock(mutex_);
    codes_.push_back(code);
  }
  std::vector<std::uint8_t> Codes() {
    std::lock_guard lock(mutex_);
    return codes_;
  }

 private:
  std::mutex mutex_;
  std::vector<std::uint8_t> codes_;
};

struct Outcome {
  bool ack;
  std::vector<std::uint8_t> keyEvents;
};

// Runs the listener over the whole script on its own thread, waits for Done, then stops it and
// gathers what it produced.
Outcome Listen(std::deque<ScriptedEvents::Step> script) {
  ScriptedEvents device(std::move(script));
  AckFlag ack;
  RecordingSink sink;
  std::atomic<bool> stop{false};
  std::thread listener([&] { RunDeviceListener(device, stop, ack, sink, 20ms); });
  while (!device.Done()) std::this_thread::sleep_for(1ms);
  stop = true;
  listener.join();
  // Read after the join, when the listener can no longer change either of them.
  return {ack.IsSet(), sink.Codes()};
}

using S = EventRead::Status;

// Byte 1 of a report is its kind and byte 2 its code. Kind 4 sets the flag and posts nothing; {4,
// 7, 0x33, 0} posts 0x33. In the short case {4, 0} follows a report with code 0x70 and must post
// 0x00, so no byte may carry over from one read to the next.
TEST(Listener, TellsAcknowledgementsFromKeyEvents) {
  struct Case {
    const char* name;
    std::deque<ScriptedEvents::Step> script;
    bool ack;
    std::vector<std::uint8_t> keyEvents;
  };
  const std::vector<Case> cases = {
      {"kind 4 acknowledges whatever byte 2 holds", {{S::Report, {4, 4, 0x70, 0}}}, true, {}},
      {"kind 0 is a key event", {{S::Report, {4, 0, 0x70, 0}}}, false, {0x70}},
      {"any other kind is a key event too", {{S::Report, {4, 7, 0x33, 0}}}, false, {0x33}},
      {"a short report keeps the preset code 0",
       {{S::Report, {4, 0, 0x70, 0}}, {S::Report, {4, 0}}},
       false,
       {0x70, 0x00}},
      {"a report without its kind is dropped, not taken for the previous kind",
       {{S::Report, {4, 0, 0x70, 0}}, {S::Report, {4}}},
       false,
       {0x70}},
      {"failed and empty reads are skipped",
       {{S::Failed, {}}, {S::TimedOut, {}}, {S::Report, {4, 0, 0x21, 0}}, {S::Report, {4, 4, 0, 0}}},
       true,
       {0x21}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome outcome = Listen(c.script);
    EXPECT_EQ(outcome.ack, c.ack);
    EXPECT_EQ(outcome.keyEvents, c.keyEvents);
  }
}

TEST(Listener, WaitsAtMostTheListenerWaitBetweenLooksAtTheStopFlag) {
  ScriptedEvents device({});
  AckFlag ack;
  RecordingSink sink;
  std::atomic<bool> stop{false};
  std::thread listener([&] { RunDeviceListener(device, stop, ack, sink, DeviceLink::kListenerWait); });
  while (device.Calls() < 3) std::this_thread::sleep_for(1ms);
  stop = true;
  listener.join();
  // At least three reads were made before the stop, so this loop has waits to check.
  for (auto wait : device.Waits()) EXPECT_EQ(wait, DeviceLink::kListenerWait);
}

TEST(Listener, AFailingInterfaceIsNotPolledInATightLoop) {
  ScriptedEvents device({}, /*failForever=*/true);
  AckFlag ack;
  RecordingSink sink;
  std::atomic<bool> stop{false};
  const auto start = Clock::now();
  std::thread listener([&] { RunDeviceListener(device, stop, ack, sink, 20ms); });
  std::this_thread::sleep_for(100ms);
  stop = true;
  listener.join();
  const auto elapsedMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
  // The limit is one read per 10 ms plus two, about 12 for the 100 ms run. The time is taken after
  // the join, so a slow machine raises the limit along with the possible reads.
  EXPECT_LE(device.Calls(), elapsedMs / 10 + 2);
}

TEST(Listener, StartsOnceAndAgainAfterItWasStopped) {
  test::SimLink sim;
  EXPECT_FALSE(sim.link.StartListener(sim.ui)) << "no event interface yet";
  sim.link.Connect();
  EXPECT_TRUE(sim.link.StartListener(sim.ui));
  // A second start is refused while the first listener is still running.
  EXPECT_FALSE(sim.link.StartListener(sim.ui));
  sim.keyboard.Unplug();  // ends the pending read at once
  sim.link.StopListener();
  EXPECT_FALSE(sim.link.ListenerRunning());
  sim.keyboard.Plug();
  // Plugging back in does not revive the interfaces opened before the unplug, so the link has to
  // drop them and connect again before a listener can work.
  sim.link.Disconnect();
  sim.link.Connect();
  EXPECT_TRUE(sim.link.StartListener(sim.ui));
  EXPECT_TRUE(sim.link.ListenerRunning());
}

TEST(Listener, AKeyPressReachesTheUiAsItsEventCode) {
  test::SimLink sim;
  auto memory = sim.keyboard.Memory();
  // The third byte of a host event entry is the code the key sends. For key 0 that is its default
  // virtual key, Esc, which is the 27 expected below.
  const KeyEntry hostEvent = {static_cast<std::uint8_t>(EntryKind::HostEvent), 0, kKeys[0].defaultVk, 0};
  std::ranges::copy(hostEvent, memory.keyTable.begin() + kKeys[0].entryOffset);
  sim.keyboard.SetMemory(memory);
  sim.ConnectAndListen();
  ASSERT_TRUE(sim.keyboard.PressKey(0));
  std::vector<UiEvent> events;
  // The event comes from the listener thread, so this waits for it, up to 5 s, and runs the
  // handler here.
  ASSERT_TRUE(sim.ui.ProcessOne([&](const UiEvent& e) { events.push_back(e); }, 5s));
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, UiEvent::Kind::KeyEvent);
  EXPECT_EQ(events[0].code, 27);
}

TEST(AckFlag, WaitEndsAsSoonAsTheFlagIsSetOrWhenTheLimitPasses) {
  AckFlag ack;
  EXPECT_FALSE(ack.WaitFor(10ms));
  ack.Set();
  EXPECT_TRUE(ack.WaitFor(0ms));
  // Without this the wait below could succeed on the earlier set and prove nothing about being
  // woken.
  ack.Clear();
  std::thread setter([&] {
    std::this_thread::sleep_for(5ms);
    ack.Set();
  });
  const auto start = Clock::now();
  EXPECT_TRUE(ack.WaitFor(10s));
  EXPECT_LT(Clock::now() - start, 5s);  // woken by the set, not by the limit
  setter.join();
}

TEST(UiEventQueue, AConfigurationReadWaitsUntilHandledOrClosed) {
  for (const bool handle : {true, false}) {
    UiEventQueue queue;
    StartupReadResult read;
    read.version = {1, 2};
    std::atomic<bool> returned{false};
    std::thread worker([&] {
      queue.ConfigurationRead(read);
      returned = true;
    });
    queue.PostKeyEvent(0x41);  // may be queued before or after the read
    std::this_thread::sleep_for(20ms);
    // Nobody has processed the queue yet, so the worker must still be blocked inside
    // ConfigurationRead.
    EXPECT_FALSE(returned);
    if (handle) {
      int reads = 0;
      // ProcessOne may deliver the key event first, so the loop goes on until the read itself has
      // been handled.
      while (reads == 0) {
        queue.ProcessOne(
            [&](const UiEvent& e) {
              if (e.kind != UiEvent::Kind::ConfigurationRead) return;
              EXPECT_EQ(e.read->version.minor, 2);
              EXPECT_FALSE(returned) << "released only after the handler";
              ++reads;
            },
            5s);
      }
    } else {
      // The other way out: closing releases the worker although its read was never handled, so a
      // shutdown cannot leave it waiting.
      queue.Close();
    }
    worker.join();
    EXPECT_TRUE(returned);
  }
}

TEST(UiEventQueue, AfterCloseNothingIsQueued) {
  UiEventQueue queue;
  queue.PostKeyEvent(1);
  queue.Close();
  queue.PostKeyEvent(2);
  StartupReadResult read;
  queue.ConfigurationRead(read);  // returns at once
  // Zero covers the event posted before the close as well: what was still queued is not delivered
  // either.
  EXPECT_EQ(queue.ProcessPending([](const UiEvent&) {}), 0u);
}

}  // namespace
}  // namespace velmora
