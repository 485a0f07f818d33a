#pragma once
// A small JSON writer for `show --json`: it places the commas and escapes strings.
#include <cstdint>
#include <ostream>
#include <span>
#include <string_view>
#include <vector>

namespace velmora::cli {

class JsonWriter {
 public:
  explicit JsonWriter(std::ostream& out) : out_(out) {}

  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  void Key(std::string_view key);  // inside an object, before its value
  void String(std::string_view utf8);
  void Number(long long value);
  void Bool(bool value);
  void Bytes(std::span<const std::uint8_t> bytes);  // an array of numbers

 private:
  void BeforeValue();
  std::ostream& out_;
  std::vector<bool> first_;  // per open container: nothing written in it yet
  bool afterKey_ = false;
};

}  // namespace velmora::cli
