/*
 * Assembles what one command needs to reach a keyboard: a device source, optional tracing wrappers
 * and the DeviceLink on top. Create prefers a given transport, then the simulation file, then the
 * system backend, and gives up with an error before any link exists. Finish takes the link down
 * first and saves the simulated memory after it, and the destructor runs Finish when no one else
 * has.
 */
#include "cli/keyboard_session.h"

#include <cstdlib>
#include <system_error>

#include "core/sim/fault_spec.h"
#include "core/sim/sim_memory_file.h"
#include "core/model/utf8_path.h"

namespace velmora::cli {

namespace fs = std::filesystem;

std::unique_ptr<KeyboardSession> KeyboardSession::Create(const Invocation& invocation, KeyboardTransport* transport,
                                                         OpenError& error, std::string& message,
                                                         TraceSink* trace) {
  // The constructor is private, so std::make_unique could not call it.
  std::unique_ptr<KeyboardSession> session(new KeyboardSession());
  error = OpenError::None;

  if (transport != nullptr) {
    session->enumerator_ = &transport->enumerator;
    session->opener_ = &transport->opener;
  } else if (invocation.simFile) {
    // The file keeps the simulated keyboard's memory; anything else at that path is left alone.
    std::error_code ec;
    // A mistyped folder must not quietly become a new keyboard that is then never saved.
    const fs::path folder = invocation.simFile->parent_path();
    // A bare file name has an empty parent path and skips this check.
    if (!folder.empty() && !fs::is_directory(folder, ec)) {
      error = OpenError::BadSimFile;
      message = "no such folder for the simulated keyboard file: " + PathToUtf8(folder);
      return nullptr;
    }
    session->simulated_ = std::make_unique<sim::SimulatedKeyboard>();
    // A path with no file yet is accepted: the simulated keyboard keeps its initial memory, and
    // Finish creates the file.
    if (fs::exists(*invocation.simFile, ec)) {
      const auto memory = sim::LoadMemoryFile(*invocation.simFile);
      if (!memory) {
        error = OpenError::BadSimFile;
        message = "not a simulated keyboard file: " + PathToUtf8(*invocation.simFile);
        return nullptr;
      }
      session->simulated_->SetMemory(*memory);
    }
    // Faults asked for in the environment, so that shell tests and bug reports reproduce them.
    if (const char* spec = std::getenv(sim::kFaultsVariable); spec != nullptr) {
      std::string problem;
      const auto faults = sim::ParseFaults(spec, problem);
      if (!faults) {
        error = OpenError::BadSimFile;
        message = std::string(sim::kFaultsVariable) + ": " + problem;
        return nullptr;
      }
      session->simulated_->SetFaults(*faults);
    }
    // Set only once the file and the faults were accepted. An earlier return destroys the session,
    // whose destructor calls Finish, and with simFile_ still empty nothing overwrites the rejected
    // file.
    session->simFile_ = invocation.simFile;
    session->enumerator_ = session->simulated_.get();
    session->opener_ = session->simulated_.get();
  } else {
    session->system_ = std::make_unique<SystemHidBackend>();
    session->enumerator_ = session->system_.get();
    session->opener_ = session->system_.get();
  }

  // Taken before the tracing wrapper replaces opener_ below.
  session->untracedOpener_ = session->opener_;
  Pauser* pauser = &session->realPauser_;
  if (trace == nullptr && invocation.traceFile) {
    // Appended to, as the user chose it; opened as a file, never through a shell.
    session->traceFile_.open(*invocation.traceFile, std::ios::out | std::ios::app | std::ios::binary);
    if (!session->traceFile_) {
      error = OpenError::BadTraceFile;
      message = "cannot open the trace file " + PathToUtf8(*invocation.traceFile);
      return nullptr;
    }
    session->trace_ = std::make_unique<TraceSink>(session->traceFile_);
    trace = session->trace_.get();
  }
  if (trace != nullptr) {
    session->tracingOpener_ = std::make_unique<TracingHidOpener>(*session->opener_, *trace);
    session->opener_ = session->tracingOpener_.get();
    session->tracingPauser_ = std::make_unique<TracingPauser>(session->realPauser_, *trace);
    pauser = session->tracingPauser_.get();
  }
  session->link_ = std::make_unique<DeviceLink>(*session->enumerator_, *session->opener_, *pauser);
  return session;
}

bool KeyboardSession::Finish() {
  finished_ = true;
  queue_.Close();
  // Destroying the link stops its threads, so the memory saved below is final. Link() must not be
  // called after this.
  link_.reset();
  if (!simulated_ || !simFile_) return true;
  return simulated_->SaveToFile(*simFile_);
}

KeyboardSession::~KeyboardSession() {
  // The result is dropped here, so a caller that must report a failed save has to call Finish
  // itself.
  if (!finished_) Finish();
}

}  // namespace velmora::cli
