/*
 * Puts HID interfaces around the firmware model and adds locking, event delivery, faults and
 * plugging. The keyboard object and its opened interfaces share one State, whose mutex guards
 * everything but the plug observer. A request or bulk block goes to the firmware, and Take turns
 * the Outcome into a save and an acknowledgement on the event queue, where ReadEvent finds it. A
 * generation number ties each interface to the plugged-in spell it was opened in. The observer has
 * its own mutex and is called with the state mutex released.
 */
#include "core/sim/simulated_keyboard.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <span>

#include "core/device/discovery.h"
#include "core/device/feature_report.h"
#include "core/model/key_tables.h"
#include "core/sim/firmware_model.h"
#include "core/sim/sim_memory_file.h"

namespace velmora::sim {

namespace {

using Clock = std::chrono::steady_clock;

// Reports nobody reads are lost after this many, as a real device's input buffer overflows.
constexpr std::size_t kEventBacklog = 32;
constexpr std::uint8_t kKeyEventKind = 0;

// The top-level collections of the event interface, in descriptor order; the fourth carries the
// acknowledgements and key events.
struct Collection {
  std::uint16_t usagePage;
  std::uint16_t usage;
};
constexpr Collection kEventCollections[] = {{0x0001, 0x0080}, {0x000C, 0x0001}, {0x0001, 0x0006}, {0xFF00, 0x0001}};
constexpr Collection kConfigurationCollection = {0xFF02, 0x0001};

// A report descriptor with these top-level collections, each with one input report whose id is
// its position (1, 2, ...); the keyboard collection holds a nested collection, as real ones do.
std::vector<std::uint8_t> DescriptorOf(std::span<const Collection> collections) {
  std::vector<std::uint8_t> d;
  std::uint8_t id = 0;
  for (const Collection& c : collections) {
    // Descriptor values go low byte first: 0x000C becomes 0x0C, 0x00.
    const auto lo = [](std::uint16_t v) { return static_cast<std::uint8_t>(v & 0xFF); };
    const auto hi = [](std::uint16_t v) { return static_cast<std::uint8_t>(v >> 8); };
    d.insert(d.end(), {0x06, lo(c.usagePage), hi(c.usagePage), 0x09, lo(c.usage), 0xA1, 0x01, 0x85, ++id});
    if (c.usagePage == 0x0001 && c.usage == 0x0006) d.insert(d.end(), {0x05, 0x08, 0x09, 0x01, 0xA1, 0x02, 0xC0});
    d.insert(d.end(), {0x75, 0x08, 0x95, 0x03, 0x81, 0x02, 0xC0});
  }
  return d;
}

}  // namespace

struct SimulatedKeyboard::State {
  struct PendingEvent {
    EventReport bytes{};
    std::size_t length = 0;
    // The earliest time ReadEvent may deliver it. Only the front of the queue is looked at, so a
    // delayed event also holds back those behind it.
    Clock::time_point due;
  };

  std::mutex mutex;
  std::condition_variable eventsChanged;
  FirmwareModel firmware;
  bool plugged = true;
  std::uint64_t generation = 1;  // interfaces opened before the last unplug are dead
  int openEventInterfaces = 0;
  std::deque<PendingEvent> events;
  // The counting faults are used up in place, so this holds what is left of them.
  Faults faults;
  Stats stats;
  std::optional<std::filesystem::path> persistFile;

  // Held while the observer runs, so SetPlugObserver on another thread waits for the call to end.
  // It is recursive so that an observer calling back on its own thread does not block itself.
  std::recursive_mutex observerMutex;
  std::function<void(bool)> observer;

  explicit State(const KeyboardMemory& memory) : firmware(memory) {}

  // The following run with `mutex` held.
  void SendEvent(const EventReport& bytes, std::chrono::milliseconds delay) {
    if (!plugged || openEventInterfaces == 0) return;  // nobody listens: the report is lost
    // With 32 reports unread, the next one pushes out the oldest.
    if (events.size() >= kEventBacklog) {
      events.pop_front();
      ++stats.eventsDropped;
    }
    PendingEvent e;
    e.bytes = bytes;
    // Fixed when the event is queued, so a later SetFaults does not change it. A length of 0
    // becomes 1.
    e.length = std::clamp<std::size_t>(faults.eventReportLength, 1, kEventReportSize);
    e.due = Clock::now() + delay;
    events.push_back(e);
    eventsChanged.notify_all();
  }

  void Acknowledge() {
    if (faults.noAck) return;
    // With loseAck = 2 the first acknowledgement lowers it to 1 and is sent, the second reaches 0
    // and is lost, and later ones find 0 and are sent. A lost one takes its preceding key event
    // with it.
    if (faults.loseAck > 0 && --faults.loseAck == 0) return;
    if (faults.keyEventBeforeAck) {
      SendEvent({event_layout::kReportIdPreset, kKeyEventKind, *faults.keyEventBeforeAck, 0}, std::chrono::milliseconds(0));
    }
    SendEvent({event_layout::kReportIdPreset, event_layout::kKindAck, 0, 0}, faults.ackDelay);
    ++stats.acknowledgements;
  }

  // The file is written with the mutex held, so saves happen in the order of the changes.
  void Persist() {
    if (persistFile) SaveMemoryFile(*persistFile, firmware.memory());
  }

  void Take(const FirmwareModel::Outcome& outcome) {
    // The two are independent: a middle block of a bulk write changes memory without an
    // acknowledgement, and a write of no blocks does the reverse.
    if (outcome.memoryChanged) Persist();
    if (outcome.acknowledge) Acknowledge();
  }

  void PullOut() {
    plugged = false;
    ++generation;
    openEventInterfaces = 0;
    events.clear();
    firmware = FirmwareModel(firmware.memory());  // an unfinished transfer is lost, the memory kept
    // Readers asleep in ReadEvent must wake to see that their interface is dead.
    eventsChanged.notify_all();
  }

  // Call this without `mutex`: the observer may call back into the keyboard, which would then lock
  // it a second time.
  void Notify(bool nowPlugged) {
    std::lock_guard lock(observerMutex);
    if (observer) observer(nowPlugged);
  }
};

namespace {

// One opened interface of the simulated keyboard.
class SimInterface final : public HidDevice {
 public:
  SimInterface(std::shared_ptr<SimulatedKeyboard::State> state, std::uint64_t generation, bool events)
      : state_(std::move(state)), generation_(generation), events_(events) {}

  ~SimInterface() override {
    std::lock_guard lock(state_->mutex);
    // PullOut already wrote off the interfaces of earlier generations by zeroing the count;
    // lowering it for them again would miscount those opened since.
    if (events_ && Alive()) --state_->openEventInterfaces;
  }

  bool SendFeatureReport(const FeatureReport& request) override {
    std::lock_guard lock(state_->mutex);
    if (events_ || !Alive()) return false;
    auto& s = *state_;
    FeatureReport arriving = request;
    if (s.faults.corruptRequests > 0) {
      --s.faults.corruptRequests;
      arriving[feature_layout::kChecksum] ^= 0xFF;
    }
    const auto outcome = s.firmware.Request(arriving);
    ++(outcome.accepted ? s.stats.requestsAccepted : s.stats.requestsIgnored);
    if (s.faults.unplugAfterRequests > 0 && --s.faults.unplugAfterRequests == 0) {
      // Take is bypassed on this path, so the save it would have made has to happen here.
      if (outcome.memoryChanged) s.Persist();
      s.PullOut();  // taken, but pulled out before it could acknowledge
      // The request did arrive, so this call succeeds; the next one on this interface is the first
      // to fail.
      return true;
    }
    s.Take(outcome);
    return true;
  }

  bool GetFeatureReport(FeatureReport& reply) override {
    std::lock_guard lock(state_->mutex);
    if (events_ || !Alive()) return false;
    // The firmware keeps its reply when a get fails, so a retry can still fetch it.
    if (state_->faults.failGets > 0) {
      --state_->faults.failGets;
      return false;
    }
    reply = state_->firmware.Reply();
    return true;
  }

  bool Write(const BulkReport& report) override {
    std::lock_guard lock(state_->mutex);
    if (events_ || !Alive()) return false;
    // A block that no bulk write is waiting for is ignored, yet the write still returns true; the
    // host can tell only by the missing acknowledgement.
    state_->Take(state_->firmware.Output(report));
    return true;
  }

  bool Read(BulkReport& report) override {
    std::lock_guard lock(state_->mutex);
    if (events_ || !Alive()) return false;
    return state_->firmware.Input(report);  // nothing pending: the read times out
  }

  std::size_t DiscardPendingInput() override {
    std::lock_guard lock(state_->mutex);
    if (events_ || !Alive()) return 0;
    return state_->firmware.DiscardInputs();
  }

  // Loops until the front event is due, the time is up, WakeReader was called or the interface is
  // dead. The wait releases the mutex, so all of these are tested again after each wake-up.
  EventRead ReadEvent(EventReport& report, std::chrono::milliseconds timeout) override {
    std::unique_lock lock(state_->mutex);
    auto& s = *state_;
    const auto deadline = Clock::now() + timeout;
    for (;;) {
      if (!events_ || !Alive()) return {EventRead::Status::Failed, 0};
      const auto now = Clock::now();
      // Tested before the deadline, so a timeout of 0 still collects an event that is already due.
      if (!s.events.empty() && s.events.front().due <= now) {
        const auto e = s.events.front();
        s.events.pop_front();
        ++s.stats.eventsDelivered;
        // Bytes of `report` beyond the event's length keep what the caller had in them.
        std::copy_n(e.bytes.begin(), e.length, report.begin());
        return {EventRead::Status::Report, e.length};
      }
      // The flag also catches a WakeReader call made before the wait began. It ends one read and
      // is then cleared; if an event is due, that is returned first and the flag waits for the
      // next read.
      if (now >= deadline || wakeRequested_) {
        wakeRequested_ = false;
        return {EventRead::Status::TimedOut, 0};
      }
      // With a timeout of 1000 ms and an acknowledgement due in 200 ms, this sleeps 200 ms and the
      // next round delivers it.
      const auto wake = s.events.empty() ? deadline : std::min(deadline, s.events.front().due);
      s.eventsChanged.wait_until(lock, wake);
    }
  }

  void WakeReader() override {
    std::lock_guard lock(state_->mutex);
    wakeRequested_ = true;
    // Readers of other interfaces wake too, find their own flag unset and go back to waiting.
    state_->eventsChanged.notify_all();
  }

 private:
  // Needs the mutex held. `plugged` alone is not enough: an interface opened in generation 1 must
  // stay dead after an unplug raises it to 2 and Plug sets `plugged` again.
  bool Alive() const { return state_->plugged && state_->generation == generation_; }

  std::shared_ptr<SimulatedKeyboard::State> state_;
  std::uint64_t generation_;
  bool events_;
  bool wakeRequested_ = false;  // guarded by state_->mutex
};

}  // namespace

SimulatedKeyboard::SimulatedKeyboard() : SimulatedKeyboard(FactoryMemory()) {}

SimulatedKeyboard::SimulatedKeyboard(const KeyboardMemory& memory) : state_(std::make_shared<State>(memory)) {}

// Waits for a running observer call to end. The State itself lives on while opened interfaces
// still hold it.
SimulatedKeyboard::~SimulatedKeyboard() { SetPlugObserver(nullptr); }

std::vector<HidInterfaceInfo> SimulatedKeyboard::Enumerate() {
  std::lock_guard lock(state_->mutex);
  std::vector<HidInterfaceInfo> list;
  if (!state_->plugged) return list;
  auto entry = [](const char* path, int number, Collection c, std::span<const Collection> all) {
    return HidInterfaceInfo{path, kKeyboardVendorId, kKeyboardProductId, number, c.usagePage, c.usage, DescriptorOf(all)};
  };
  // The four entries share one path and one full descriptor and differ only in usage page and
  // usage.
  for (const auto& c : kEventCollections) list.push_back(entry(kEventPath, kEventInterface, c, kEventCollections));
  list.push_back(entry(kConfigurationPath, kConfigurationInterface, kConfigurationCollection,
                       std::span(&kConfigurationCollection, 1)));
  return list;
}

std::unique_ptr<HidDevice> SimulatedKeyboard::Open(const std::string& path) {
  std::lock_guard lock(state_->mutex);
  if (!state_->plugged) return nullptr;
  if (path == kConfigurationPath) return std::make_unique<SimInterface>(state_, state_->generation, false);
  if (path == kEventPath) {
    // SendEvent drops reports while this count is 0, so the host must open the event interface
    // before a write whose acknowledgement it wants to see.
    ++state_->openEventInterfaces;
    return std::make_unique<SimInterface>(state_, state_->generation, true);
  }
  return nullptr;
}

void SimulatedKeyboard::Plug() {
  {
    std::lock_guard lock(state_->mutex);
    // Already plugged in: the observer is not told again.
    if (state_->plugged) return;
    state_->plugged = true;
  }
  state_->Notify(true);
}

void SimulatedKeyboard::Unplug() {
  {
    std::lock_guard lock(state_->mutex);
    if (!state_->plugged) return;
    state_->PullOut();
  }
  state_->Notify(false);
}

bool SimulatedKeyboard::IsPlugged() const {
  std::lock_guard lock(state_->mutex);
  return state_->plugged;
}

KeyboardMemory SimulatedKeyboard::Memory() const {
  std::lock_guard lock(state_->mutex);
  return state_->firmware.memory();
}

void SimulatedKeyboard::SetMemory(const KeyboardMemory& memory) {
  std::lock_guard lock(state_->mutex);
  // Replaces the memory alone; queued input reports, a pending bulk write and waiting events carry
  // on.
  state_->firmware.memory() = memory;
  state_->Persist();
}

void SimulatedKeyboard::SetFirmwareVersion(std::uint8_t major, std::uint8_t minor) {
  std::lock_guard lock(state_->mutex);
  state_->firmware.memory().versionMajor = major;
  state_->firmware.memory().versionMinor = minor;
  state_->Persist();
}

bool SimulatedKeyboard::PressKey(std::size_t key) {
  std::lock_guard lock(state_->mutex);
  auto& s = *state_;
  if (!s.plugged || key >= kKeyCount) return false;
  const auto& m = s.firmware.memory();
  const std::size_t offset = kKeys[key].entryOffset;
  const std::size_t entry = offset / 4;
  // The mask holds six entries per byte, lowest bit first: table offset 80 is entry 20, found in
  // byte 3, bit 2.
  const bool enabled = (m.keyEnableMask[entry / 6] >> (entry % 6)) & 1;
  if (!enabled || m.keyTable[offset] != static_cast<std::uint8_t>(EntryKind::HostEvent)) return false;
  // Byte 2 of the key's 4-byte entry is the event byte to send.
  s.SendEvent({event_layout::kReportIdPreset, kKeyEventKind, m.keyTable[offset + 2], 0}, std::chrono::milliseconds(0));
  ++s.stats.keyEvents;
  return true;
}

bool SimulatedKeyboard::SaveToFile(const std::filesystem::path& file) const {
  // Memory returns a copy and releases the mutex, so the file is written without blocking other
  // calls.
  return SaveMemoryFile(file, Memory());
}

bool SimulatedKeyboard::LoadFromFile(const std::filesystem::path& file) {
  const auto memory = LoadMemoryFile(file);
  if (!memory) return false;
  // Also saves to the file given to PersistTo, if there is one.
  SetMemory(*memory);
  return true;
}

bool SimulatedKeyboard::PersistTo(const std::filesystem::path& file) {
  std::lock_guard lock(state_->mutex);
  // A file with the wrong size or magic counts as holding no memory and is overwritten below.
  if (const auto memory = LoadMemoryFile(file)) {
    state_->firmware.memory() = *memory;
  } else if (!SaveMemoryFile(file, state_->firmware.memory())) {
    return false;
  }
  // Set only after a successful load or save, so a failure leaves the earlier file in use.
  state_->persistFile = file;
  return true;
}

void SimulatedKeyboard::SetFaults(const Faults& faults) {
  std::lock_guard lock(state_->mutex);
  // Replaces every fault and restarts the countdowns; events already queued keep their due time
  // and length.
  state_->faults = faults;
}

SimulatedKeyboard::Stats SimulatedKeyboard::GetStats() const {
  std::lock_guard lock(state_->mutex);
  Stats stats = state_->stats;
  // Taken from the queue at the moment of the call, so it needs no upkeep elsewhere.
  stats.eventsPending = state_->events.size();
  return stats;
}

void SimulatedKeyboard::SetPlugObserver(std::function<void(bool plugged)> observer) {
  std::lock_guard lock(state_->observerMutex);
  state_->observer = std::move(observer);
}

}  // namespace velmora::sim
