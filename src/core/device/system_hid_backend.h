#pragma once
// The HID transport of the system the program runs on: the Windows HID API on Windows, hidapi
// (hidraw) elsewhere.
#ifdef _WIN32
#include "core/device/windows_hid_backend.h"
namespace velmora {
using SystemHidBackend = WindowsHidBackend;
}
#else
#include "core/device/hidapi_backend.h"
namespace velmora {
using SystemHidBackend = HidapiBackend;
}
#endif
