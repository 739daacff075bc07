/*
 * Turns a JSON value into text with one switch over its kind, and compares two strings byte by
 * byte, folding only the letters A to Z.
 */
#include "base/collections/TextForm.h"

#include "base/text/TextEncoding.h"

namespace Zorvo {

std::string TextOf(const engine::Json& value) {
  using Kind = engine::Json::Kind;
  switch (value.kind()) {
    case Kind::Null: return {};
    case Kind::Bool: return value.AsBool() ? "True" : "False";
    case Kind::Int32: return std::to_string(value.AsInt32());
    case Kind::UInt32: return std::to_string(value.AsUInt32());
    case Kind::Int64: return std::to_string(value.AsInt64());
    case Kind::UInt64: return std::to_string(value.AsUInt64());
    case Kind::Float: return engine::FormatGeneral(value.AsFloat(), 7);
    case Kind::Double: return engine::FormatGeneral(value.AsDouble(), 15);
    case Kind::String: return value.AsString();
    // The single UTF-16 unit is wrapped in a string of length one for the encoder.
    case Kind::Char: return TextEncoding::ToUtf8(std::u16string(1, value.AsChar()));
    case Kind::Array:
    case Kind::Object: return value.Dump();
  }
  return {};
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Bytes outside A to Z pass through unchanged, so multi-byte UTF-8 characters must match
  // exactly: "É" and "é" count as different.
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

}  // namespace Zorvo
