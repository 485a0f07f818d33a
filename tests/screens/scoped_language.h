#pragma once
// A language for one test: the program's own language (Chinese) is back when it ends, for the
// tests that follow.
#include <string_view>

#include "screens/text/texts.h"

namespace velmora::screens {

class ScopedLanguage {
 public:
  explicit ScopedLanguage(std::string_view code) : used_(UseLanguage(code)) {}
  ~ScopedLanguage() { UseLanguage(kReferenceLanguage); }
  ScopedLanguage(const ScopedLanguage&) = delete;
  ScopedLanguage& operator=(const ScopedLanguage&) = delete;
  bool used() const { return used_; }

 private:
  bool used_;
};

}  // namespace velmora::screens
