#ifdef _WIN32
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <iostream>
#include <streambuf>
#include <string_view>

#include "cli/process_text.h"
#include "cli/utf8_chunks.h"
#include "core/model/this_process.h"
#include "core/model/utf16.h"

namespace velmora::cli {

namespace {

std::vector<std::string> CommandLineUtf8() {
  int count = 0;
  LPWSTR* list = CommandLineToArgvW(GetCommandLineW(), &count);
  if (list == nullptr) return {};
  std::vector<std::string> args;
  for (int i = 0; i < count; ++i) args.push_back(Utf16ToUtf8(reinterpret_cast<const char16_t*>(list[i])));
  LocalFree(list);
  return args;
}

// A console shows what it is given in UTF-16; UTF-8 bytes would be read in the console's code
// page. Whole characters are converted; a sequence split between two writes waits for its rest.
class ConsoleBuffer final : public std::streambuf {
 public:
  explicit ConsoleBuffer(HANDLE console) : console_(console) { setp(chunk_, chunk_ + sizeof chunk_); }
  ~ConsoleBuffer() override { sync(); }

 protected:
  int_type overflow(int_type c) override {
    Send();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }

  int sync() override {
    Send();
    return 0;
  }

 private:
  void Send() {
    pending_.append(pbase(), pptr());
    setp(chunk_, chunk_ + sizeof chunk_);
    const std::size_t whole = WholeUtf8Length(pending_);
    const std::u16string text = Utf8ToUtf16(std::string_view(pending_).substr(0, whole));
    pending_.erase(0, whole);
    const auto* units = reinterpret_cast<const wchar_t*>(text.data());
    std::size_t left = text.size();
    while (left > 0) {
      DWORD written = 0;
      const DWORD now = static_cast<DWORD>(left < 4096 ? left : 4096);
      if (!WriteConsoleW(console_, units, now, &written, nullptr) || written == 0) return;
      units += written;
      left -= written;
    }
  }

  HANDLE console_;
  char chunk_[1024];
  std::string pending_;
};

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

// The console's stream when the handle is a console, else the C++ stream (a file or a pipe
// receives the UTF-8 bytes).
std::ostream& StreamFor(DWORD which, std::ostream& plain) {
  const HANDLE handle = GetStdHandle(which);
  if (!IsConsole(handle)) return plain;
  plain.flush();
  auto* buffer = new ConsoleBuffer(handle);  // lives for the whole run, flushed at each output
  auto* stream = new std::ostream(buffer);
  *stream << std::unitbuf;
  return *stream;
}

}  // namespace

std::vector<std::string> ProgramArguments(int, char**) {
  std::vector<std::string> args = CommandLineUtf8();
  if (!args.empty()) args.erase(args.begin());
  return args;
}

std::string ProgramName(int, char**) {
  const std::vector<std::string> args = CommandLineUtf8();
  return args.empty() ? std::string() : args.front();
}

std::ostream& StandardOutput() {
  static std::ostream& stream = StreamFor(STD_OUTPUT_HANDLE, std::cout);
  return stream;
}

std::ostream& StandardError() {
  static std::ostream& stream = StreamFor(STD_ERROR_HANDLE, std::cerr);
  return stream;
}

std::string SystemLocale() { return UserInterfaceLocale(); }

}  // namespace velmora::cli
#endif
