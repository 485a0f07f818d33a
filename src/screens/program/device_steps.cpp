#include "screens/program/device_steps.h"

namespace velmora::screens {

bool TakeStartupRead(ProgramState& program, const StartupReadResult& read) {
  if (!InstallStartupRead(program.config, read)) {
    if (program.link) HandleRemoval(*program.link);
    return false;
  }
  program.configurationRead = true;
  return true;
}

ArrivalSteps ReconnectAfterArrival(ProgramState& program, UiSink& sink) {
  ArrivalSteps steps;
  if (!program.link) return steps;
  const ArrivalOutcome outcome = HandleArrival(*program.link, program.config, sink);
  if (outcome.readFailed) return steps;  // disconnected again: nothing half-read is installed or saved
  if (outcome.configurationReread) {
    program.configurationRead = true;
    steps.moveSliders = true;
  }
  // Only a reopened event interface finishes the read.
  steps.readSteps = outcome.eventInterfaceOpened;
  return steps;
}

}  // namespace velmora::screens
