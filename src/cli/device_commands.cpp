// read, apply and reset: the commands that talk to the keyboard. Each runs the main window's own
// core steps over the same keyboard link as the GUI.
#include <chrono>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/command_table.h"
#include "cli/exit_status.h"
#include "cli/help_text.h"
#include "cli/host_state.h"
#include "cli/keyboard_session.h"
#include "cli/udev_advice.h"
#include "cli/udev_rule.h"
#include "core/device/link_commands.h"
#include "core/device/sync.h"
#include "core/device/update_program.h"
#include "core/macro/macro_slots.h"
#include "core/model/utf8_path.h"
#include "screens/text/texts.h"

namespace velmora::cli {

namespace {

// How long `read` waits for the start-up reader to hand over its result: far longer than the
// read itself (well under a second), so only a stuck keyboard reaches it.
constexpr std::chrono::seconds kStartupReadLimit{30};

// Not found, or found without access to it: the usual reason for the second on Linux is a
// missing udev rule, and the message says how to add it.
int NoKeyboard(const Console& io, const DeviceLink::ConnectResult& connected) {
  if (connected.featureUnopenable) {
    io.err << "velmora-cli: the keyboard was found but cannot be opened: you have no access to its hidraw\n"
           << "device, because the udev rule " << kUdevRuleFileName << " is missing. Install it once, as root,\n"
           << "then unplug the keyboard and plug it in again:\n"
           << "  " << UdevRuleInstallLine() << "\n"
           << "  " << UdevReloadLine() << "\n"
           << "(An installed copy brings the rule along in lib/udev/rules.d/.)\n";
    return kNoKeyboard;
  }
  io.err << "velmora-cli: the keyboard was not found (" << screens::Text("shell.no_keyboard.text") << ")\n";
  return kNoKeyboard;
}

// read, apply and reset take no arguments.
std::optional<ArgumentError> NoArguments(std::string_view command, std::span<const std::string> args) {
  if (args.empty()) return std::nullopt;
  return ArgumentError{UsageOf(command), "unexpected argument '" + args[0] + "'"};
}

// The session for a command without arguments, or the exit status that ends the command.
std::unique_ptr<KeyboardSession> OpenSession(const CommandContext& ctx, int& status) {
  status = kSuccess;
  if (const auto bad = NoArguments(ctx.invocation.command, ctx.args)) {
    status = BadArgument(ctx.io, *bad);
    return nullptr;
  }
  KeyboardSession::OpenError error;
  std::string message;
  auto session = KeyboardSession::Create(ctx.invocation, ctx.transport, error, message);
  if (!session) status = BadArgument(ctx.io, kGlobalUsage, message);
  return session;
}

// The keyboard's memory file is written after the command, whatever its outcome.
int FinishSession(const CommandContext& ctx, KeyboardSession& session, int status) {
  if (!session.Finish() && status == kSuccess) {
    return Failure(ctx.io, "could not write the simulated keyboard file " + PathToUtf8(*ctx.invocation.simFile));
  }
  return status;
}

// Opens both interfaces and starts the listener that sees the keyboard's acknowledgements;
// featureOpened is false when the configuration interface could not be opened.
DeviceLink::ConnectResult ConnectWithListener(KeyboardSession& session) {
  DeviceLink& link = session.Link();
  const DeviceLink::ConnectResult connected = link.Connect();
  if (connected.featureOpened) link.StartListener(session.Queue());
  return connected;
}

std::string VersionText(std::uint8_t major, std::uint8_t minor) {
  return std::to_string(major) + "." + std::to_string(minor);
}

}  // namespace

std::optional<ArgumentError> CheckReadArguments(std::span<const std::string> args) { return NoArguments("read", args); }
std::optional<ArgumentError> CheckApplyArguments(std::span<const std::string> args) {
  return NoArguments("apply", args);
}
std::optional<ArgumentError> CheckResetArguments(std::span<const std::string> args) {
  return NoArguments("reset", args);
}

// The start-up read and what the main window does when it is handed over (lParam 0).
int RunRead(const CommandContext& ctx) {
  int status;
  auto session = OpenSession(ctx, status);
  if (!session) return status;
  auto state = LoadHostState(ctx);
  if (!state) return kFailure;
  Configuration& config = state->config;

  const DeviceLink::ConnectResult connected = ConnectAtStartup(session->Link(), config, session->Queue());
  if (!connected.featureOpened) return FinishSession(ctx, *session, NoKeyboard(ctx.io, connected));

  bool handled = false;
  bool complete = false;
  SyncedOutcome outcome;
  const auto deadline = std::chrono::steady_clock::now() + kStartupReadLimit;
  while (!handled && std::chrono::steady_clock::now() < deadline) {
    session->Queue().ProcessOne(
        [&](const UiEvent& event) {
          // Key events are for host-side actions, which the command line does not run.
          if (event.kind != UiEvent::Kind::ConfigurationRead || event.read == nullptr) return;
          handled = true;
          complete = InstallStartupRead(config, *event.read);
          if (complete) outcome = HandleDeviceSynced(session->Link(), config, state->home, SyncedSource::KeyboardRead);
        },
        std::chrono::milliseconds(100));
  }
  if (!handled) return FinishSession(ctx, *session, Failure(ctx.io, "the keyboard's configuration was not read"));
  if (!complete) {
    return FinishSession(ctx, *session,
                         Failure(ctx.io, "the keyboard went away or did not answer during the read; keymap.bin was "
                                         "left as it was; check the keyboard's cable and run read again"));
  }

  ctx.io.out << "firmware " << VersionText(config.deviceVersion.major, config.deviceVersion.minor) << "\n";
  if (outcome.offerFirmwareUpdate) {
    ctx.io.out << screens::Text("firmware.caption") << ": " << screens::Text("cli.firmware_mismatch") << " (expected "
               << VersionText(config.expectedVersion.major, config.expectedVersion.minor)
               << "); run " << kUpdateProgramName << " to update the keyboard\n";
  }
  if (!outcome.keymapSaved) {
    return FinishSession(ctx, *session, Failure(ctx.io, "could not write keymap.bin: " + outcome.saveProblem));
  }
  ctx.io.out << "configuration read into keymap.bin\n";
  // A macro change cut short before keymap.bin held a configuration: its slots follow the library.
  switch (RecoverMacroCommit(state->home)) {
    case MacroCommitRecovery::Finished:
      ctx.io.out << "the macro change that was cut short is finished: the macro slots follow MacroDefine.bin\n";
      break;
    case MacroCommitRecovery::WaitsForConfiguration:
    case MacroCommitRecovery::Failed:
      ctx.io.err << "velmora-cli: a macro change that was cut short could not be finished yet; it is finished "
                    "at the next command\n";
      break;
    case MacroCommitRecovery::NothingPending:
      break;
  }
  return FinishSession(ctx, *session, kSuccess);
}

// keymap.bin is the live image; the keyboard's present configuration, read first, is the synced
// copy; then the apply command of the main window.
int RunApply(const CommandContext& ctx) {
  int status;
  auto session = OpenSession(ctx, status);
  if (!session) return status;
  auto state = LoadHostState(ctx);
  if (!state) return kFailure;
  Configuration& config = state->config;

  const DeviceLink::ConnectResult connected = ConnectWithListener(*session);
  if (!connected.featureOpened) return FinishSession(ctx, *session, NoKeyboard(ctx.io, connected));
  DeviceLink& link = session->Link();
  // Nothing is sent that nobody read or set (opening the interfaces sent nothing yet).
  if (const int refused = RefuseWithoutConfiguration(ctx.io, *state)) return FinishSession(ctx, *session, refused);

  DeviceImage present = config.image;  // the bytes the keyboard does not report stay the file's
  if (!ReadAll(link, present)) {
    return FinishSession(ctx, *session, Failure(ctx.io, "the keyboard's configuration could not be read"));
  }
  config.syncedImage = present;

  const ApplyOutcome outcome = ApplyConfiguration(link, config, state->home);
  if (!outcome.Applied()) {
    ctx.io.err << "velmora-cli: the keyboard did not acknowledge a write; keymap.bin was left as it was\n";
    return FinishSession(ctx, *session, kNotAcknowledged);
  }
  ctx.io.out << (outcome.write == WriteResult::NothingChanged ? "nothing to send: the keyboard already holds it\n"
                                                               : "configuration sent to the keyboard\n");
  if (!outcome.keymapSaved) {
    return FinishSession(ctx, *session,
                         Failure(ctx.io, "the keyboard holds the configuration, but keymap.bin could not be written: " +
                                             outcome.saveProblem));
  }
  return FinishSession(ctx, *session, kSuccess);
}

// The factory-reset command of the main window, without its question.
int RunReset(const CommandContext& ctx) {
  int status;
  auto session = OpenSession(ctx, status);
  if (!session) return status;
  auto state = LoadHostState(ctx);
  if (!state) return kFailure;

  const DeviceLink::ConnectResult connected = ConnectWithListener(*session);
  if (!connected.featureOpened) return FinishSession(ctx, *session, NoKeyboard(ctx.io, connected));
  DeviceLink& link = session->Link();

  const FactoryResetOutcome outcome = RestoreFactoryConfiguration(link, state->config, state->home);
  switch (outcome.result) {
    case FactoryResetResult::NotTaken:
      ctx.io.err << "velmora-cli: the keyboard did not acknowledge the factory reset; keymap.bin was left as "
                    "it was; check the keyboard and run reset again\n";
      return FinishSession(ctx, *session, kNotAcknowledged);
    case FactoryResetResult::NotReadBack:
      return FinishSession(
          ctx, *session,
          Failure(ctx.io, std::string("the keyboard took the factory reset but could not be read back; the key "
                                      "assignments in keymap.bin ") +
                              (outcome.keymapSaved ? "were reset" : "could not be reset (" + outcome.saveProblem + ")") +
                              "; run `velmora-cli read` to take the keyboard's configuration"));
    case FactoryResetResult::Done:
      break;
  }
  if (outcome.acknowledgementLost) {
    ctx.io.out << "the keyboard's acknowledgement of the reset was lost, but reading it back shows the factory "
                  "keys and every key enabled: it was reset\n";
  }
  if (!outcome.keymapSaved) {
    return FinishSession(ctx, *session,
                         Failure(ctx.io, "the keyboard was reset to its factory settings, but keymap.bin could not be "
                                         "written (" + outcome.saveProblem + "); keymap.bin still holds the old "
                                         "configuration: once it can be written (room on the disk, a file you may "
                                         "replace), run `velmora-cli read` to store the keyboard's configuration"));
  }
  ctx.io.out << "factory settings restored; keymap.bin reset\n";
  return FinishSession(ctx, *session, kSuccess);
}

}  // namespace velmora::cli
