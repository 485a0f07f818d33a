#pragma once
// The desktop program's entry. One copy per user; the program ends when its main
// window ends.
namespace velmora::gui {

// Runs the program; returns the process's exit status.
int RunVelmora(int& argc, char** argv);

}  // namespace velmora::gui
