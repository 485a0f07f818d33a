#pragma once
// <windows.h> without the macros that would rename the program's own functions (Canvas::DrawText
// would become DrawTextW in every file that sees them). Call the wide functions by their W names.
#include <windows.h>

#undef DrawText
