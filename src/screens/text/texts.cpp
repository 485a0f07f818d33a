/*
 * Turns the built-in language files into catalogues, with one string for each entry of kTextKeys,
 * and hands out references into them. A catalogue is parsed on the first request for its code,
 * under a lock, and later requests find it in a map. One atomic pointer selects the catalogue that
 * Text() reads: UseLanguage() moves it, and the first read sets it to the reference language if
 * nothing was chosen before.
 */
#include "screens/text/texts.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>

#include "screens/text/language_files.h"

namespace velmora::screens {

namespace {

struct Catalogue {
  std::string code;
  std::array<std::string, kTextKeys.size()> texts;
};

const LanguageFile* FindFile(std::string_view code) {
  for (const LanguageFile& file : LanguageFiles()) {
    if (file.code == code) return &file;
  }
  return nullptr;
}

std::map<std::string, std::string, std::less<>> TextsOf(std::string_view code) {
  const LanguageFile* file = FindFile(code);
  return file ? ParseLanguageFile(file->content).texts : std::map<std::string, std::string, std::less<>>{};
}

// Each catalogue is made once and kept for the whole run, so that a text handed out stays valid.
class Catalogues {
 public:
  const Catalogue* Get(std::string_view code) {
    std::lock_guard lock(mutex_);
    if (const auto found = made_.find(code); found != made_.end()) return found->second.get();
    if (!FindFile(code)) return nullptr;
    auto catalogue = std::make_unique<Catalogue>();
    catalogue->code = code;
    const auto own = TextsOf(code);
    const auto reference = TextsOf(kReferenceLanguage);
    // A text missing in this language is taken from the reference language; one missing there too
    // stays an empty string. The order is that of kTextKeys, so TextKey::index() finds a text
    // without a search.
    for (std::size_t i = 0; i < kTextKeys.size(); ++i) {
      if (const auto text = own.find(kTextKeys[i]); text != own.end()) {
        catalogue->texts[i] = text->second;
      } else if (const auto shown = reference.find(kTextKeys[i]); shown != reference.end()) {
        catalogue->texts[i] = shown->second;
      }
    }
    return made_.emplace(std::string(code), std::move(catalogue)).first->second.get();
  }

 private:
  std::mutex mutex_;
  // The map owns each catalogue through a pointer, so adding a language moves no text that a
  // caller still refers to.
  std::map<std::string, std::unique_ptr<Catalogue>, std::less<>> made_;
};

Catalogues& AllCatalogues() {
  static Catalogues catalogues;
  return catalogues;
}

std::atomic<const Catalogue*> current{nullptr};

const Catalogue& Current() {
  const Catalogue* catalogue = current.load();
  if (!catalogue) {
    // Get() gives null for a code without a file and the result is dereferenced unchecked, so a
    // file for kReferenceLanguage has to be built in.
    catalogue = AllCatalogues().Get(kReferenceLanguage);
    current.store(catalogue);
  }
  return *catalogue;
}

}  // namespace

std::vector<std::string> AvailableLanguages() {
  std::vector<std::string> codes;
  for (const LanguageFile& file : LanguageFiles()) codes.emplace_back(file.code);
  return codes;
}

std::string LanguageCodeList() {
  std::string list;
  for (const std::string& code : AvailableLanguages()) list += (list.empty() ? "" : ", ") + code;
  return list;
}

bool HasLanguage(std::string_view code) { return FindFile(code) != nullptr; }

bool UseLanguage(std::string_view code) {
  const Catalogue* catalogue = AllCatalogues().Get(code);
  if (!catalogue) return false;
  current.store(catalogue);
  return true;
}

std::string CurrentLanguage() { return Current().code; }

const std::string& Text(TextKey key) { return Current().texts[key.index()]; }

const std::string& TextIn(std::string_view code, TextKey key) {
  const Catalogue* catalogue = AllCatalogues().Get(code);
  return (catalogue ? *catalogue : *AllCatalogues().Get(kReferenceLanguage)).texts[key.index()];
}

std::string Text(TextKey key, std::initializer_list<TextArgument> arguments) {
  return FillPlaceholders(Text(key), arguments);
}

}  // namespace velmora::screens
