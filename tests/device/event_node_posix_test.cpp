// The event interface's node read with a wake pipe: reports, time-outs, waking, a vanished node.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <thread>

#include "core/device/event_node.h"

namespace velmora {
namespace {

using Clock = std::chrono::steady_clock;

// A pipe stands in for the device node: the test plays the keyboard by writing to one end, and the
// EventNode reads the other. The struct closes only the write end; the read end's descriptor is
// handed to the EventNode.
struct PipeNode {
  int writeEnd = -1;
  std::unique_ptr<EventNode> node;
  PipeNode() {
    int ends[2];
    EXPECT_EQ(::pipe(ends), 0);
    writeEnd = ends[1];
    node = std::make_unique<EventNode>(ends[0]);
  }
  ~PipeNode() {
    // A test that closes this end itself sets it to -1, so it is not closed twice.
    if (writeEnd >= 0) ::close(writeEnd);
  }
};

TEST(EventNode, ReadsAReportThatIsWaiting) {
  PipeNode pipe;
  const std::uint8_t report[] = {4, 0xAA, 0x30, 0};
  ASSERT_EQ(::write(pipe.writeEnd, report, sizeof report), 4);
  std::array<std::uint8_t, 65> buffer{};
  ASSERT_EQ(pipe.node->Read(buffer, 1000), 4);
  EXPECT_EQ(buffer[1], 0xAA);
}

TEST(EventNode, TimesOutWithNothing) {
  PipeNode pipe;
  std::array<std::uint8_t, 65> buffer{};
  // Zero means that no report came; a wake gives the same result.
  EXPECT_EQ(pipe.node->Read(buffer, 20), 0);
}

TEST(EventNode, AWakeEndsAnUnlimitedWaitAndOneMadeBeforeTheWaitIsKept) {
  PipeNode pipe;
  std::array<std::uint8_t, 65> buffer{};
  pipe.node->Wake();
  pipe.node->Wake();
  // The time-out of -1 sets no limit, so a forgotten wake would leave this read hanging.
  EXPECT_EQ(pipe.node->Read(buffer, -1), 0) << "a wake before the read ends it";
  EXPECT_EQ(pipe.node->Read(buffer, 20), 0) << "and only that one read";

  const auto start = Clock::now();
  std::thread waker([&] {
    // The pause lets the main thread normally reach its wait first.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    pipe.node->Wake();
  });
  EXPECT_EQ(pipe.node->Read(buffer, -1), 0);
  // Joined before `pipe`, which the thread uses by reference, goes out of scope.
  waker.join();
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
}

TEST(EventNode, AVanishedNodeFails) {
  PipeNode pipe;
  ::close(pipe.writeEnd);
  pipe.writeEnd = -1;
  std::array<std::uint8_t, 65> buffer{};
  EXPECT_EQ(pipe.node->Read(buffer, 1000), -1);
}

}  // namespace
}  // namespace velmora
