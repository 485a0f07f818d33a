// doctor: a field check a user runs and attaches to a bug report. It looks at the program, the
// keyboard on the bus, access to it, the data files and the desktop, and with --read reads the
// keyboard as `read` does (without storing anything), with a timed trace of every exchange.
// It changes nothing in the data folder but the trace file.
#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>

#include "cli/command_table.h"
#include "cli/doctor_checks.h"
#include "cli/doctor_report.h"
#include "cli/exit_status.h"
#include "cli/help_text.h"
#include "cli/keyboard_session.h"
#include "cli/udev_rule.h"
#include "core/device/sync.h"
#include "core/model/data_files.h"
#include "core/model/utf8_path.h"

#ifndef VELMORA_VERSION
#define VELMORA_VERSION "1.0"
#endif
#ifndef VELMORA_BUILD
#define VELMORA_BUILD "unknown build"
#endif

namespace velmora::cli {

namespace {

namespace fs = std::filesystem;

// The trace of --read, in the data folder unless --trace names a file.
constexpr const char* kDoctorTraceName = "doctor-trace.txt";

struct DoctorOptions {
  bool read = false;
  bool json = false;
};

std::optional<ArgumentError> ParseDoctorArguments(std::span<const std::string> args, DoctorOptions* options) {
  DoctorOptions parsed;
  for (const std::string& arg : args) {
    if (arg == "--read") {
      parsed.read = true;
    } else if (arg == "--json") {
      parsed.json = true;
    } else {
      return ArgumentError{UsageOf("doctor"), "unexpected argument '" + arg + "'"};
    }
  }
  if (options) *options = parsed;
  return std::nullopt;
}

ProgramFacts GatherProgramFacts(const Invocation& invocation, const FolderLock& lock) {
  ProgramFacts facts;
  facts.version = VELMORA_VERSION;
  facts.build = VELMORA_BUILD;
  facts.folders = invocation.folders;
  std::error_code ec;
  facts.skinPresent = fs::is_directory(invocation.folders.skin(), ec);
  facts.versionFilePresent = fs::is_regular_file(invocation.folders.assets / kVersionFileName, ec);
  facts.dataWritable = FolderRequestFromEnvironment({}, std::nullopt).writable(invocation.folders.data);
  facts.lock = lock.status();
  facts.lockProblem = lock.problem();
  return facts;
}

AccessFacts GatherAccessFacts(const KeyboardOnBus& bus, HidOpener& opener) {
  AccessFacts facts;
  auto add = [&](const char* role, const std::optional<std::string>& path) {
    if (!path) return;
    InterfaceAccess access{role, *path, InspectDeviceNode(*path)};
    access.opened = opener.Open(*path) != nullptr;  // opening sends nothing to the keyboard
    facts.interfaces.push_back(std::move(access));
  };
  add("configuration interface", bus.configuration);
  add("event interface", bus.event);
  facts.systemHasUdev = SystemHasUdev();
  if (facts.systemHasUdev) facts.udevRules = FindUdevRuleFiles(kUdevRuleFileName);
  return facts;
}

// The start-up read (game mode on, then reads only) over the session's link; the keyboard's
// acknowledgement of game mode is waited for; nothing is stored.
void ReadKeyboard(KeyboardSession& session, LinkFacts& facts) {
  DeviceLink& link = session.Link();
  link.Connect();
  facts.configurationOpened = link.HasFeature();
  facts.eventOpened = link.HasInput();
  if (!facts.configurationOpened) return;
  if (facts.eventOpened) link.StartListener(session.Queue());
  DeviceImage image;
  facts.readWhole = ReadAllForStartup(link, image, facts.version);
  link.Ack().SettleUnawaited();
}

}  // namespace

std::optional<ArgumentError> CheckDoctorArguments(std::span<const std::string> args) {
  return ParseDoctorArguments(args, nullptr);
}

int RunDoctor(const CommandContext& ctx) {
  DoctorOptions options;
  if (const auto bad = ParseDoctorArguments(ctx.args, &options)) return BadArgument(ctx.io, *bad);
  const Invocation& invocation = ctx.invocation;
  const fs::path& home = invocation.folders.data;

  // Shared: the files are seen as one program left them, and a writer that holds the folder is
  // named instead of waited for. Nothing is recovered here: what a killed run left is reported.
  const FolderLock lock = FolderLock::Acquire(home, LockMode::Shared, std::chrono::milliseconds(0));

  // The trace is written as it goes, so that a run that hangs still leaves it.
  LinkFacts link;
  link.asked = options.read;
  std::ofstream traceFile;
  std::ostringstream traceInMemory;
  std::unique_ptr<TraceSink> sink;
  std::error_code ec;
  const fs::path tracePath = fs::absolute(invocation.traceFile ? *invocation.traceFile : home / kDoctorTraceName, ec);
  if (options.read) {
    traceFile.open(tracePath, std::ios::out | std::ios::trunc | std::ios::binary);
    if (traceFile) {
      link.trace = PathToUtf8(tracePath);
      sink = std::make_unique<TraceSink>(traceFile, TraceTiming::SinceStart);
    } else {
      link.traceProblem = "cannot create " + PathToUtf8(tracePath);
      sink = std::make_unique<TraceSink>(traceInMemory, TraceTiming::SinceStart);
    }
  }
  KeyboardSession::OpenError error;
  std::string message;
  auto session = KeyboardSession::Create(invocation, ctx.transport, error, message, sink.get());
  if (!session) return BadArgument(ctx.io, kGlobalUsage, message);

  DoctorReport report;
  report.checks.push_back(CheckProgram(GatherProgramFacts(invocation, lock)));

  const KeyboardOnBus bus = FindKeyboardOnBus(session->Enumerator().Enumerate());
  report.keyboardFound = bus.Found();
  report.checks.push_back(CheckKeyboard(bus));
  report.checks.push_back(CheckAccess(GatherAccessFacts(bus, session->UntracedOpener())));

  if (options.read && bus.configuration) {
    link.expected = ReadExpectedVersion(invocation.folders);
    ReadKeyboard(*session, link);
  }
  link.simulatedSaved = session->Finish();  // every thread of the link has ended: the trace is whole
  if (sink && traceFile.is_open()) {
    traceFile.close();
    std::ifstream written(tracePath, std::ios::binary);
    link.timeline = ReadTraceTimeline(written);
    report.trace = link.trace;
  } else if (sink) {
    std::istringstream kept(traceInMemory.str());
    link.timeline = ReadTraceTimeline(kept);
  }
  report.checks.push_back(CheckLink(link));

  report.checks.push_back(CheckDataFiles(InspectDataFiles(home), lock.held()));
  report.checks.push_back(CheckDesktop(ThisDesktopSession()));

  if (options.json) {
    PrintDoctorJson(ctx.io.out, report);
  } else {
    PrintDoctorText(ctx.io.out, report);
  }
  return DoctorStatus(report);
}

}  // namespace velmora::cli
