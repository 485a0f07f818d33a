/*
 * Writes JSON straight to the stream, with no check that the calls nest properly. Each value and
 * key passes through BeforeValue, which places commas using first_, a stack with one entry per
 * open container. Callers must pair every Begin with its End and follow each Key with one value.
 */
#include "cli/json_writer.h"

#include <cstdio>

namespace velmora::cli {

namespace {

void WriteQuoted(std::ostream& out, std::string_view text) {
  out << '"';
  for (char c : text) {
    switch (c) {
      case '"': out << "\\\""; break;
      case '\\': out << "\\\\"; break;
      case '\n': out << "\\n"; break;
      case '\r': out << "\\r"; break;
      case '\t': out << "\\t"; break;
      default:
        // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and be
        // escaped one by one.
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
          out << buf;
        } else {
          out << c;
        }
    }
  }
  out << '"';
}

}  // namespace

void JsonWriter::BeforeValue() {
  // The value after a key takes no comma: in {"a":1,"b":2} the comma comes from Key("b").
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!first_.empty()) {
    if (!first_.back()) out_ << ',';
    first_.back() = false;
  }
}

void JsonWriter::BeginObject() {
  BeforeValue();
  out_ << '{';
  first_.push_back(true);
}

void JsonWriter::EndObject() {
  first_.pop_back();
  out_ << '}';
}

void JsonWriter::BeginArray() {
  BeforeValue();
  out_ << '[';
  first_.push_back(true);
}

void JsonWriter::EndArray() {
  first_.pop_back();
  out_ << ']';
}

void JsonWriter::Key(std::string_view key) {
  BeforeValue();
  WriteQuoted(out_, key);
  out_ << ':';
  afterKey_ = true;
}

void JsonWriter::String(std::string_view utf8) {
  BeforeValue();
  WriteQuoted(out_, utf8);
}

void JsonWriter::Number(long long value) {
  BeforeValue();
  out_ << value;
}

void JsonWriter::Bool(bool value) {
  BeforeValue();
  out_ << (value ? "true" : "false");
}

void JsonWriter::Bytes(std::span<const std::uint8_t> bytes) {
  BeginArray();
  for (std::uint8_t b : bytes) Number(b);
  EndArray();
}

}  // namespace velmora::cli
