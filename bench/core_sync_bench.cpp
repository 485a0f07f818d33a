// The keyboard link against the simulated keyboard with real pauses: the start-up read and a
// one-key apply, each reported as the ratio of its wall time to the protocol's own floor (the sum
// of the fixed pauses it asked for). Target: ratio <= 1.05.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>

#include "core/device/device_link.h"
#include "core/device/real_pauser.h"
#include "core/device/sync.h"
#include "core/device/ui_event_queue.h"
#include "core/model/configuration.h"
#include "core/model/key_tables.h"
#include "core/sim/simulated_keyboard.h"

namespace velmora {
namespace {

using Clock = std::chrono::steady_clock;

// Sleeps for real and adds up what it was asked for.
class FloorPauser final : public Pauser {
 public:
  void Pause(std::chrono::milliseconds duration) override {
    floorMs_ += duration.count();
    real_.Pause(duration);
  }
  long long FloorMs() const { return floorMs_.load(); }

 private:
  RealPauser real_;
  std::atomic<long long> floorMs_{0};
};

struct Bench {
  sim::SimulatedKeyboard keyboard;
  FloorPauser pauser;
  UiEventQueue ui;
  DeviceLink link{keyboard, keyboard, pauser};

  Bench() {
    link.Connect();
    link.StartListener(ui);
  }
  ~Bench() {
    ui.Close();
    keyboard.Unplug();  // ends the listener's pending read
  }
};

void Report(benchmark::State& state, double wallMs, long long floorMs) {
  state.counters["floor_ms"] = benchmark::Counter(static_cast<double>(floorMs) / state.iterations());
  state.counters["ratio"] = floorMs > 0 ? wallMs / static_cast<double>(floorMs) : 0.0;
}

void BM_StartupRead(benchmark::State& state) {
  Bench bench;
  DeviceImage image;
  DeviceVersion version;
  double wallMs = 0;
  const long long floorBefore = bench.pauser.FloorMs();
  for (auto _ : state) {
    const auto start = Clock::now();
    ReadAllForStartup(bench.link, image, version);
    const std::chrono::duration<double, std::milli> took = Clock::now() - start;
    wallMs += took.count();
    state.SetIterationTime(took.count() / 1000.0);
  }
  Report(state, wallMs, bench.pauser.FloorMs() - floorBefore);
}
BENCHMARK(BM_StartupRead)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_OneKeyApply(benchmark::State& state) {
  Bench bench;
  Configuration config;
  ReadAll(bench.link, config.image);
  config.TakeSyncedCopies();
  double wallMs = 0;
  long long floorMs = 0;
  for (auto _ : state) {
    KeyEntryOf(config.image, 63)[2] ^= 0x01;  // one key changes at every apply
    const long long floorBefore = bench.pauser.FloorMs();
    const auto start = Clock::now();
    const WriteResult result = WriteAll(bench.link, config.image, config.syncedImage);
    const std::chrono::duration<double, std::milli> took = Clock::now() - start;
    if (result != WriteResult::Written) state.SkipWithError("the apply was not acknowledged");
    floorMs += bench.pauser.FloorMs() - floorBefore;
    wallMs += took.count();
    state.SetIterationTime(took.count() / 1000.0);
  }
  Report(state, wallMs, floorMs);
}
BENCHMARK(BM_OneKeyApply)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace velmora
