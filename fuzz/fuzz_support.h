#pragma once
// What the fuzz targets share.
//
// The data-file targets load their input the way the program does: from a file in a folder.
// Each fuzzing process has a folder of its own under $TMPDIR, made on first use and removed
// when the process ends.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace velmora::fuzz {

const std::filesystem::path& FuzzFolder();

// Writes `bytes` as FuzzFolder()/name, replacing what was there, and returns its path.
std::filesystem::path PutFile(std::string_view name, std::span<const std::uint8_t> bytes);

// A property every input must keep: when it does not, the condition is printed and the process
// aborts, which libFuzzer reports as a crash with the input.
void Expect(bool condition, const char* what);
#define VELMORA_FUZZ_EXPECT(condition) ::velmora::fuzz::Expect((condition), #condition)

}  // namespace velmora::fuzz
