// "启动程序" accepts only programs: on Linux a regular file with the execute bit, on Windows an
// .exe file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/keymap/program_file.h"
#include "temp_folder_test.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

class ProgramFile : public test_files::TempFolderTest {
 protected:
  fs::path Make(const char* name, bool executable) {
    const fs::path file = folder / name;
    std::ofstream(file) << "#!/bin/sh\n";
    if (executable) fs::permissions(file, fs::perms::owner_exec, fs::perm_options::add);
    return file;
  }
};

TEST_F(ProgramFile, OnlyARunnableFileIsAProgram) {
  fs::create_directory(folder / "tools.exe");
  struct Case {
    fs::path path;
    bool program;
  } cases[] = {
#ifdef _WIN32
      {Make("run.exe", false), true},
      {Make("RUN.EXE", false), true},
      {Make("run.bat", true), false},
      {Make("notes.txt", false), false},
#else
      {Make("run", true), true},
      {Make("run.exe", false), false},  // no execute bit: not a program, whatever its name
      {Make("notes.txt", false), false},
#endif
      {folder / "tools.exe", false},  // a folder
      {folder / "missing.exe", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsProgramFile(c.path), c.program) << c.path;
}

}  // namespace
}  // namespace velmora
