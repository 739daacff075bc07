/*
 * Turns an engine::Json tree into JSON text, with the UTF-8 and number helpers kept beside the
 * writer. Dump and DumpPretty start an empty string, and Write recurses through the tree,
 * appending to that one string. String text is decoded one code point at a time and leaves as
 * plain ASCII with escapes. Floating-point values are rounded to a fixed number of significant
 * digits on the way out.
 */
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/json/Json.h"

namespace engine {
namespace {

const char kHex[] = "0123456789abcdef";

void AppendU16Escape(std::string& out, uint32_t unit) {
  out += "\\u";
  out += kHex[(unit >> 12) & 0xF];
  out += kHex[(unit >> 8) & 0xF];
  out += kHex[(unit >> 4) & 0xF];
  out += kHex[unit & 0xF];
}

void AppendNumber(std::string& out, double value, int digits) {
  // A document holding NaN or infinity could never be read back (the analytics cache
  // would be lost whole), so those values are written as null.
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  out += FormatGeneral(value, digits);
}

// depth is the level of this value's own closing bracket, and its children sit at depth + 1. An
// indent of zero or less leaves out line breaks and the space after a colon.
void Write(std::string& out, const Json& value, int indent, int depth) {
  auto newline = [&](int level) {
    if (indent <= 0) return;
    out += '\n';
    out.append(static_cast<std::size_t>(indent * level), ' ');
  };
  switch (value.kind()) {
    case Json::Kind::Null: out += "null"; break;
    case Json::Kind::Bool: out += value.AsBool() ? "true" : "false"; break;
    case Json::Kind::Int32: out += std::to_string(value.AsInt32()); break;
    case Json::Kind::UInt32: out += std::to_string(value.AsUInt32()); break;
    case Json::Kind::Int64: out += std::to_string(value.AsInt64()); break;
    case Json::Kind::UInt64: out += std::to_string(value.AsUInt64()); break;
    // The float is widened to double on the way, and 7 digits hide the tail this exposes: 0.1f
    // would show as 0.100000001490116 with 15 digits but gives 0.1 here.
    case Json::Kind::Float: AppendNumber(out, value.AsFloat(), 7); break;
    case Json::Kind::Double: AppendNumber(out, value.AsDouble(), 15); break;
    case Json::Kind::String: AppendJsonString(out, value.AsString()); break;
    case Json::Kind::Char: {
      char16_t c = value.AsChar();
      out += '"';
      if (c >= 32 && c <= 126 && c != '"' && c != '\\')
        out += static_cast<char>(c);
      else if (c == '"' || c == '\\') {
        out += '\\';
        out += static_cast<char>(c);
      } else
        AppendU16Escape(out, c);
      out += '"';
      break;
    }
    case Json::Kind::Array: {
      const auto& items = value.AsArray();
      out += '[';
      for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) out += ',';
        newline(depth + 1);
        Write(out, items[i], indent, depth + 1);
      }
      // Skipped for an empty array, which stays [] even when indented.
      if (!items.empty()) newline(depth);
      out += ']';
      break;
    }
    case Json::Kind::Object: {
      const auto& entries = value.AsObject().entries();
      out += '{';
      for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i) out += ',';
        newline(depth + 1);
        AppendJsonString(out, entries[i].first);
        out += ':';
        if (indent > 0) out += ' ';
        Write(out, entries[i].second, indent, depth + 1);
      }
      if (!entries.empty()) newline(depth);
      out += '}';
      break;
    }
  }
}

}  // namespace

// Reads the code point at i and moves i past it; i must be below text.size(). Malformed input
// yields U+FFFD and still advances i by at least one byte, so a caller's loop ends.
uint32_t DecodeUtf8(std::string_view text, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char b0 = byte(i);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int length = (b0 & 0xE0) == 0xC0 ? 2 : (b0 & 0xF0) == 0xE0 ? 3 : (b0 & 0xF8) == 0xF0 ? 4 : 0;
  if (length == 0 || i + length > text.size()) {
    ++i;
    return 0xFFFD;
  }
  // Keeps the payload bits of the lead byte: 5, 4 or 3 for lengths 2, 3 and 4. For C3 A9 that is
  // 3, and (3 << 6) | 0x29 gives U+00E9.
  uint32_t cp = b0 & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    unsigned char b = byte(i + k);
    if ((b & 0xC0) != 0x80) {
      // Steps over the lead byte alone, so the byte that broke the sequence is decoded afresh and
      // a valid character there survives.
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  // Smallest code point each length may carry, indexed by length. C0 80 decodes to 0, below 0x80,
  // so this overlong form is replaced, with both bytes consumed.
  static const uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  i += length;
  if (cp < kMin[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
  return cp;
}

// Surrogates and values past U+10FFFF become U+FFFD, so the bytes appended are valid UTF-8.
// U+20AC, for example, becomes E2 82 AC.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  std::size_t i = 0;
  while (i < text.size()) {
    uint32_t cp = DecodeUtf8(text, i);
    // Each continue goes on with the outer while loop, skipping the general handling below the
    // switch.
    switch (cp) {
      case '"': out += "\\\""; continue;
      case '\\': out += "\\\\"; continue;
      case '\b': out += "\\b"; continue;
      case '\f': out += "\\f"; continue;
      case '\n': out += "\\n"; continue;
      case '\r': out += "\\r"; continue;
      case '\t': out += "\\t"; continue;
      default: break;
    }
    if (cp >= 32 && cp <= 126) {
      out += static_cast<char>(cp);
    } else if (cp < 0x10000) {
      AppendU16Escape(out, cp);
    } else {
      // Splits the code point into a surrogate pair: U+1F600 leaves 0xF600, whose top bits 0x3D
      // give d83d and low ten bits 0x200 give de00.
      cp -= 0x10000;
      AppendU16Escape(out, 0xD800 + (cp >> 10));
      AppendU16Escape(out, 0xDC00 + (cp & 0x3FF));
    }
  }
  out += '"';
}

// Gives the shortest of the rounded digits, without trailing zeros, in plain or exponent form.
// Negative zero also returns "0".
std::string FormatGeneral(double value, int significantDigits) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0) return "0";
  // Round to the significant digits first; the exponent after rounding decides the form.
  char buffer[64];
  // One digit stands before the point, hence the minus one. With 7 digits, 9.9999999 rounds to
  // 1.000000e+01, so the exponent used below is 1 and the result is 10.
  std::snprintf(buffer, sizeof buffer, "%.*e", significantDigits - 1, value);
  std::string text(buffer);
  bool negative = text[0] == '-';
  std::size_t start = negative ? 1 : 0;
  std::size_t e = text.find('e');
  int exponent = std::atoi(text.c_str() + e + 1);
  std::string digits;
  for (std::size_t k = start; k < e; ++k)  // skips the decimal separator, whatever the locale
    if (text[k] >= '0' && text[k] <= '9') digits += text[k];
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = negative ? "-" : "";
  // With 15 digits, 1e15 has exponent 15 and becomes 1E+15, while 0.00012 has exponent -4 and
  // stays plain.
  if (exponent <= -5 || exponent >= significantDigits) {
    out += digits[0];
    if (digits.size() > 1) {
      out += '.';
      out.append(digits, 1, std::string::npos);
    }
    out += 'E';
    out += exponent < 0 ? '-' : '+';
    int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
    return out;
  }
  if (exponent < 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out += digits;
    return out;
  }
  // For 1234.5 the digits are 12345 and the exponent is 3, so four digits precede the point. For
  // 1200 the digits are only 12, and two zeros fill the integer part.
  std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
  if (digits.size() <= integerDigits) {
    out += digits;
    out.append(integerDigits - digits.size(), '0');
  } else {
    out.append(digits, 0, integerDigits);
    out += '.';
    out.append(digits, integerDigits, std::string::npos);
  }
  return out;
}

std::string Json::Dump() const {
  std::string out;
  Write(out, *this, 0, 0);
  return out;
}

std::string Json::DumpPretty(int indent) const {
  std::string out;
  Write(out, *this, indent, 0);
  return out;
}

}  // namespace engine
