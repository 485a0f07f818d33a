/*
 * Creates one scratch folder per process and puts fuzz inputs into it as real files. PutFile gets
 * its path from FuzzFolder, whose first call makes the folder and registers its removal at exit.
 * Failed setup, failed writes and unmet conditions all end in abort.
 */
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

namespace velmora::fuzz {

namespace fs = std::filesystem;

namespace {

fs::path MakeFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/velmora-fuzz.XXXXXX";
  // mkdtemp replaces the six X characters in place, so pattern holds the real folder name
  // afterwards.
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("velmora fuzz: mkdtemp");
    std::abort();
  }
  return pattern;
}

}  // namespace

const fs::path& FuzzFolder() {
  // Never destroyed, so that the removal at exit still finds it.
  static const fs::path* const folder = [] {
    const auto* made = new fs::path(MakeFolder());
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(FuzzFolder(), ec);
    });
    return made;
  }();
  return *folder;
}

fs::path PutFile(std::string_view name, std::span<const std::uint8_t> bytes) {
  const fs::path file = FuzzFolder() / name;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Flushing here brings out write errors that the stream's destructor would swallow.
  if (!out.flush()) {
    std::perror("velmora fuzz: writing the input file");
    std::abort();
  }
  return file;
}

void Expect(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "velmora fuzz: expected %s\n", what);
  std::abort();
}

}  // namespace velmora::fuzz
