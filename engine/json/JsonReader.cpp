// Reads JSON text into engine::Json through nlohmann-json's SAX interface. The number
// rules are ours: a token with a point is a double; a token without one is a 64-bit
// integer or a failure. The lenient number forms, which nlohmann rejects, are rewritten
// to JSON's own only after a strict read fails, so a document without them is read once.
#include <algorithm>
#include <cstddef>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/Json.h"

namespace engine {
namespace {

class Builder final : public nlohmann::json_sax<nlohmann::json> {
 public:
  explicit Builder(const Json::ParseOptions& options) : options_(options) {}

  bool null() override { return Add(Json()); }
  bool boolean(bool v) override { return Add(Json(v)); }
  bool number_integer(number_integer_t v) override { return Add(Json(static_cast<int64_t>(v))); }
  bool number_unsigned(number_unsigned_t v) override {
    if (v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
      throw JsonError(JsonError::Kind::Number,
                      "JSON number " + std::to_string(v) + " is beyond the 64-bit integer range");
    return Add(Json(static_cast<int64_t>(v)));
  }
  bool number_float(number_float_t v, const string_t& token) override {
    if (token.find('.') != string_t::npos) return Add(Json(static_cast<double>(v)));
    bool exponent = token.find_first_of("eE") != string_t::npos;
    if (exponent && options_.exponentWithoutPointIsDouble) return Add(Json(static_cast<double>(v)));
    if (exponent)
      throw JsonError(JsonError::Kind::Number, "JSON number " + token + " has no decimal point and is not an integer");
    throw JsonError(JsonError::Kind::Number, "JSON number " + token + " is beyond the 64-bit integer range");
  }
  bool string(string_t& v) override { return Add(Json(std::move(v))); }
  bool binary(binary_t&) override { return false; }

  bool start_object(std::size_t) override { return Open(Json::Object()); }
  bool key(string_t& k) override {
    key_ = std::move(k);
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(Json::Array()); }
  bool end_array() override { return Close(); }

  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
    std::string message = ex.what();
    // nlohmann's text starts with its own error id ("[json.exception.parse_error.101] ").
    if (auto bracket = message.find("] "); bracket != std::string::npos) message = message.substr(bracket + 2);
    throw JsonError(JsonError::Kind::Syntax, "invalid JSON: " + message, position == 0 ? 0 : position - 1);
  }

  Json TakeRoot() { return std::move(root_); }

 private:
  bool Add(Json value) {
    if (stack_.empty()) {
      root_ = std::move(value);
      return true;
    }
    Json& top = stack_.back();
    if (top.is_array())
      top.AsArray().push_back(std::move(value));
    else
      top.AsObject().Set(std::move(key_), std::move(value));
    return true;
  }
  bool Open(Json container) {
    if (stack_.size() >= options_.maxDepth)
      throw JsonError(JsonError::Kind::Syntax,
                      "invalid JSON: nesting deeper than " + std::to_string(options_.maxDepth) + " levels");
    std::string key = std::move(key_);
    if (stack_.empty()) {
      root_ = container;
    } else if (stack_.back().is_array()) {
      stack_.back().AsArray().push_back(container);
    } else {
      stack_.back().AsObject().Set(std::move(key), container);
    }
    stack_.push_back(std::move(container));
    return true;
  }
  bool Close() {
    stack_.pop_back();
    return true;
  }

  const Json::ParseOptions& options_;
  Json root_;
  std::vector<Json> stack_;  // shares the open containers with the tree
  std::string key_;
};

Json ParseStrict(std::string_view text, const Json::ParseOptions& options) {
  Builder builder(options);
  nlohmann::json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json, true, false);
  return builder.TakeRoot();
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

/// A text with its lenient number forms rewritten, and the way back to the original's offsets.
class RewrittenNumbers {
 public:
  /// Rewrites every number token outside strings: leading zeros go ("007" to "7", "-01"
  /// to "-1", "00.5" to "0.5") and a point without digits after it gets one ("1." to
  /// "1.0"). Nothing when the text has no such token. Anything else is copied as it is.
  static std::optional<RewrittenNumbers> Of(std::string_view text) {
    RewrittenNumbers out;
    out.text.reserve(text.size() + 16);
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
      const char c = text[i];
      if (c == '"') {
        // A string literal, through its closing quote: its characters are no numbers.
        std::size_t j = i + 1;
        while (j < n && text[j] != '"') j += text[j] == '\\' ? 2 : 1;
        j = std::min(j + 1, n);
        out.text.append(text.substr(i, j - i));
        i = j;
      } else if (c == '-' || IsDigit(c)) {
        i = out.Number(text, i);
      } else {
        out.text += c;
        ++i;
      }
    }
    if (out.shifts_.empty()) return std::nullopt;
    return out;
  }

  /// The offset in the original text of an offset in the rewritten one.
  std::size_t OriginalOffset(std::size_t offset) const {
    std::ptrdiff_t shift = 0;
    for (const auto& [from, value] : shifts_) {
      if (offset < from) break;
      shift = value;
    }
    return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(offset) + shift);
  }

  std::string text;

 private:
  // Copies the number token at source[i] (a sign, digits, a fraction, an exponent; what is
  // not a number stops it) with the rewrites; returns where it ends.
  std::size_t Number(std::string_view source, std::size_t i) {
    const std::size_t n = source.size();
    if (source[i] == '-') text += source[i++];
    std::size_t zeros = i;
    while (zeros < n && source[zeros] == '0') ++zeros;
    if (zeros > i) {
      // Keep one zero unless another digit follows them.
      const std::size_t keep = zeros < n && IsDigit(source[zeros]) ? zeros : zeros - 1;
      if (keep > i) Shift(static_cast<std::ptrdiff_t>(keep - i));
      i = keep;
    }
    const std::size_t integerStart = i;
    while (i < n && IsDigit(source[i])) text += source[i++];
    if (i == integerStart) return i;
    if (i < n && source[i] == '.') {
      text += source[i++];
      if (i < n && IsDigit(source[i])) {
        while (i < n && IsDigit(source[i])) text += source[i++];
      } else {
        text += '0';
        Shift(-1);
      }
    }
    if (i < n && (source[i] == 'e' || source[i] == 'E')) {
      text += source[i++];
      if (i < n && (source[i] == '+' || source[i] == '-')) text += source[i++];
      while (i < n && IsDigit(source[i])) text += source[i++];
    }
    return i;
  }

  // From the end of the rewritten text on, the original is `bytes` longer than before.
  void Shift(std::ptrdiff_t bytes) {
    const std::ptrdiff_t previous = shifts_.empty() ? 0 : shifts_.back().second;
    shifts_.emplace_back(text.size(), previous + bytes);
  }

  // From each rewritten offset on (ascending): original offset minus rewritten offset.
  std::vector<std::pair<std::size_t, std::ptrdiff_t>> shifts_;
};

/// The message with nlohmann's "line L, column C" set to the place of `offset` in `text`.
std::string WithPlace(std::string message, std::string_view text, std::size_t offset) {
  const std::size_t at = message.find("at line ");
  if (at == std::string::npos) return message;
  const std::size_t end = message.find(':', at);
  if (end == std::string::npos) return message;
  offset = std::min(offset, text.size());
  const std::string_view before = text.substr(0, offset);
  const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
  const std::size_t lineStart = before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
  message.replace(at, end - at,
                  "at line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1));
  return message;
}

}  // namespace

Json Json::Parse(std::string_view text, const ParseOptions& options) {
  try {
    return ParseStrict(text, options);
  } catch (const JsonError& e) {
    if (!options.lenientNumberForms || e.kind() != JsonError::Kind::Syntax || !e.offset()) throw;
    std::optional<RewrittenNumbers> rewritten = RewrittenNumbers::Of(text);
    if (!rewritten) throw;
    try {
      return ParseStrict(rewritten->text, options);
    } catch (const JsonError& again) {
      if (!again.offset()) throw;
      const std::size_t offset = rewritten->OriginalOffset(*again.offset());
      throw JsonError(again.kind(), WithPlace(again.what(), text, offset), offset, again.key());
    }
  }
}

}  // namespace engine
