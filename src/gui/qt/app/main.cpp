/*
 * Process entry point; the status RunVelmora returns becomes the exit status.
 */
#include "gui/qt/app/application.h"

int main(int argc, char** argv) { return velmora::gui::RunVelmora(argc, argv); }
