// VER.bin: the input is the file, read as at start-up; the firmware check then compares the
// version it names with the keyboard's.
#include <cstddef>
#include <cstdint>

#include "core/device/link_commands.h"
#include "core/model/data_files.h"
#include "core/model/program_folders.h"
#include "fuzz_support.h"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::PutFile(kVersionFileName, {data, size});
  ProgramFolders folders;
  folders.data = folders.assets = fuzz::FuzzFolder();
  const ExpectedVersion version = ReadExpectedVersion(folders);
  if (size < 8) {
    VELMORA_FUZZ_EXPECT(version.major == 0 && version.minor == 0);
  } else {
    VELMORA_FUZZ_EXPECT(version.major == static_cast<std::uint8_t>(data[5] - '0'));
    VELMORA_FUZZ_EXPECT(version.minor == static_cast<std::uint8_t>(data[7] - '0'));
  }
  // The keyboard that leaves nothing to update, and one older than every release.
  VELMORA_FUZZ_EXPECT(!NeedsFirmwareUpdate({0xFF, 0xFF}, version));
  VELMORA_FUZZ_EXPECT(NeedsFirmwareUpdate({0, 0}, version) == (version.major != 0 || version.minor != 0));
  return 0;
}
