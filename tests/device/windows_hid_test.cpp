// The Windows HID transport. Discovery runs against the system's own HID class (under wine, or on
// a machine without the keyboard, it finds nothing). The transfers run on a message pipe in the
// place of a HID collection: like a collection it delivers whole reports, and a read waits until
// one comes.
#ifdef _WIN32
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/device/device_link.h"
#include "core/device/discovery.h"
#include "core/device/recording_pauser.h"
#include "core/device/ui_event_queue.h"
#include "core/device/windows_hid_backend.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST(WindowsHidBackend, FindsNoKeyboardWhereThereIsNone) {
  WindowsHidBackend backend;
  const auto interfaces = backend.Enumerate();
  for (const auto& info : interfaces) {
    EXPECT_FALSE(info.vendorId == kKeyboardVendorId && info.productId == kKeyboardProductId) << info.path;
  }
  EXPECT_FALSE(FindDeviceInterface(interfaces, KeyboardInterface::Configuration));
  EXPECT_FALSE(FindDeviceInterface(interfaces, KeyboardInterface::Event));

  RecordingPauser pauser;
  DeviceLink link(backend, backend, pauser);
  const auto connected = link.Connect();
  EXPECT_FALSE(connected.featureOpened || connected.inputOpened || connected.featureUnopenable);
  EXPECT_FALSE(link.HasFeature());
  EXPECT_FALSE(link.HasInput());
}

TEST(WindowsHidBackend, AnInterfaceThatIsNotThereDoesNotOpen) {
  WindowsHidBackend backend;
  EXPECT_EQ(backend.Open(R"(\\?\hid#vid_04d9&pid_a123&mi_03#7&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030})"),
            nullptr);
  EXPECT_EQ(backend.Open(""), nullptr);
}

// A pipe whose client end is the HidDevice under test and whose server end plays the keyboard.
class PipeKeyboard : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> counter{0};
    const std::wstring name = L"\\\\.\\pipe\\velmora-hid-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                              std::to_wstring(counter++);
    keyboard_ = CreateNamedPipeW(name.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT,
                                 1, 4096, 4096, 0, nullptr);
    ASSERT_NE(keyboard_, INVALID_HANDLE_VALUE);
    HANDLE host = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_FLAG_OVERLAPPED, nullptr);
    ASSERT_NE(host, INVALID_HANDLE_VALUE);
    DWORD mode = PIPE_READMODE_MESSAGE;
    ASSERT_TRUE(SetNamedPipeHandleState(host, &mode, nullptr, nullptr));
    device_ = MakeWindowsHidDevice(host);
  }
  void TearDown() override {
    device_.reset();
    if (keyboard_ != INVALID_HANDLE_VALUE) CloseHandle(keyboard_);
  }

  // The keyboard sends one report.
  void Send(std::vector<std::uint8_t> report) {
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(keyboard_, report.data(), static_cast<DWORD>(report.size()), &written, nullptr));
  }
  // What the host wrote, one report.
  std::vector<std::uint8_t> Received() {
    std::vector<std::uint8_t> bytes(256);
    DWORD read = 0;
    if (!ReadFile(keyboard_, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr)) return {};
    bytes.resize(read);
    return bytes;
  }

  HANDLE keyboard_ = INVALID_HANDLE_VALUE;
  std::unique_ptr<HidDevice> device_;
};

TEST_F(PipeKeyboard, AnEventReadWaitsForItsReportAndKeepsWhatCameLate) {
  EventReport report{4, 0, 0, 0};
  EXPECT_EQ(device_->ReadEvent(report, 50ms).status, EventRead::Status::TimedOut);
  // The report arrives between two waits: the read that stayed pending takes it.
  Send({4, 0, 0x70, 9});
  EventRead read = device_->ReadEvent(report, 2000ms);
  ASSERT_EQ(read.status, EventRead::Status::Report);
  EXPECT_EQ(read.length, 4u);
  EXPECT_EQ(report, (EventReport{4, 0, 0x70, 9}));

  // A short report stores only its own bytes.
  report = {4, 0xEE, 0, 0xEE};
  Send({4, 4});
  read = device_->ReadEvent(report, 2000ms);
  ASSERT_EQ(read.status, EventRead::Status::Report);
  EXPECT_EQ(read.length, 2u);
  EXPECT_EQ(report, (EventReport{4, 4, 0, 0xEE}));
}

TEST_F(PipeKeyboard, WakingTheReaderEndsItsWaitAtOnce) {
  EventReport report{};
  std::thread waker([this] {
    std::this_thread::sleep_for(100ms);
    device_->WakeReader();
  });
  const auto start = Clock::now();
  EXPECT_EQ(device_->ReadEvent(report, 30s).status, EventRead::Status::TimedOut);
  EXPECT_LT(Clock::now() - start, 10s);
  waker.join();

  // A wake-up that comes before the wait ends the next wait; the pending read still gets the
  // next report.
  device_->WakeReader();
  EXPECT_EQ(device_->ReadEvent(report, 30s).status, EventRead::Status::TimedOut);
  Send({4, 4, 0, 0});
  EXPECT_EQ(device_->ReadEvent(report, 2000ms).status, EventRead::Status::Report);
}

TEST_F(PipeKeyboard, ClosingWithAReadPendingNeitherHangsNorTakesALaterReport) {
  EventReport report{};
  EXPECT_EQ(device_->ReadEvent(report, 10ms).status, EventRead::Status::TimedOut);
  device_.reset();  // the cancelled read must be over before its buffer goes
  DWORD written = 0;
  const std::uint8_t late[] = {4, 4, 0, 0};
  EXPECT_FALSE(WriteFile(keyboard_, late, sizeof late, &written, nullptr));  // nobody reads any more
}

TEST_F(PipeKeyboard, BulkReportsGoBothWaysAndAMissingOneTimesOut) {
  BulkReport out{};
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<std::uint8_t>(i);
  ASSERT_TRUE(device_->Write(out));
  EXPECT_EQ(Received(), std::vector<std::uint8_t>(out.begin(), out.end()));

  BulkReport in{};
  const auto start = Clock::now();
  EXPECT_FALSE(device_->Read(in));  // nothing comes: the read gives up instead of blocking
  EXPECT_LT(Clock::now() - start, 10s);

  // The cancelled read took nothing: the next report goes to the next read whole.
  std::vector<std::uint8_t> reply(kBulkReportSize, 0xA5);
  reply[0] = 0;
  Send(reply);
  ASSERT_TRUE(device_->Read(in));
  EXPECT_EQ(std::vector<std::uint8_t>(in.begin(), in.end()), reply);
}

TEST_F(PipeKeyboard, TheListenerTakesAcknowledgementsAndKeyEventsAndStopsWhenAsked) {
  // The link finds this pipe as the keyboard's event interface.
  struct PipeTransport final : HidEnumerator, HidOpener {
    std::unique_ptr<HidDevice> device;
    std::vector<HidInterfaceInfo> Enumerate() override {
      HidInterfaceInfo info;
      info.path = R"(\\?\hid#vid_04d9&pid_a123&mi_01&col04#7&1&0003#{4d1e55b2-f16f-11cf-88cb-001111000030})";
      info.vendorId = kKeyboardVendorId;
      info.productId = kKeyboardProductId;
      return {info};
    }
    std::unique_ptr<HidDevice> Open(const std::string&) override { return std::move(device); }
  } transport;
  transport.device = std::move(device_);
  RecordingPauser pauser;
  UiEventQueue queue;
  DeviceLink link(transport, transport, pauser);
  ASSERT_TRUE(link.Connect().inputOpened);
  ASSERT_TRUE(link.StartListener(queue));

  Send({4, 4, 0x33, 0});
  EXPECT_TRUE(link.Ack().WaitFor(5s));
  Send({4, 0, 0x70, 0});
  std::vector<std::uint8_t> codes;
  EXPECT_TRUE(queue.ProcessOne([&](const UiEvent& e) { codes.push_back(e.code); }, 5s));
  EXPECT_EQ(codes, std::vector<std::uint8_t>{0x70});

  link.StopListener();
  EXPECT_FALSE(link.ListenerRunning());
  queue.Close();
}

}  // namespace
}  // namespace velmora
#endif
