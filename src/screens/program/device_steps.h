#pragma once
// The keyboard's arrival and the start-up reader's hand-over, as every window program takes them:
// what is installed in the configuration, when the keyboard counts as gone again, and when the
// window runs its "configuration read" steps (sliders, keymap.bin, repaint, version check).
#include "core/device/link_commands.h"
#include "core/device/ui_sink.h"
#include "screens/program_state.h"

namespace velmora::screens {

// The start-up reader's read. False when the keyboard went away or stopped answering during it:
// it then counts as absent (the next arrival connects and reads again), and half a configuration
// is never shown or saved. True: the window runs its read steps.
bool TakeStartupRead(ProgramState& program, const StartupReadResult& read);

// After an arrival's pause (the start-up reader has ended). What the window does next.
struct ArrivalSteps {
  bool moveSliders = false;   // the configuration was read again
  bool readSteps = false;     // the event interface reopened: the window runs its read steps
};
ArrivalSteps ReconnectAfterArrival(ProgramState& program, UiSink& sink);

}  // namespace velmora::screens
