#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class Json;

/// JSON that is not what the code expected: text that is not JSON, a number token the
/// reader cannot hold, or a value asked for a key or a kind it does not have. The message
/// names what was wrong; offset() and key() say where, when the thrower knows it.
class JsonError : public std::runtime_error {
 public:
  enum class Kind : uint8_t {
    Syntax,  // the text is not JSON (or nests deeper than the reader allows)
    Number,  // a number token without a point that is not a 64-bit integer
    Access,  // a value read as a kind it does not hold, or a key that is missing
  };

  /// `what()` is `message` unchanged; `offset` is a byte offset into the text, `key` the
  /// object key the fault was met under (empty for none).
  JsonError(Kind kind, const std::string& message, std::optional<std::size_t> offset = std::nullopt,
            std::string key = {})
      : std::runtime_error(message), kind_(kind), offset_(offset), key_(std::move(key)) {}
  /// Which of the faults above this is.
  Kind kind() const { return kind_; }
  /// The byte offset in the text where the reader stopped; nothing when the fault has no place in text.
  std::optional<std::size_t> offset() const { return offset_; }
  /// The object key the fault was met under; empty when there is none.
  const std::string& key() const { return key_; }

 private:
  Kind kind_;
  std::optional<std::size_t> offset_;
  std::string key_;
};

/// An insertion-ordered JSON object. Setting a key that is present keeps its place and
/// replaces its value.
class JsonObject {
 public:
  using Entry = std::pair<std::string, Json>;

  // The members that touch the entries are defined below Json, which they need whole.
  std::size_t size() const;
  bool empty() const;
  bool Contains(std::string_view key) const;
  /// The value under the key, or nullptr when the key is absent.
  Json* Find(std::string_view key);
  const Json* Find(std::string_view key) const;
  /// The value under the key; throws JsonError (Access) naming the key when it is absent.
  Json& At(std::string_view key);
  const Json& At(std::string_view key) const;
  /// Adds or replaces; returns the stored value.
  Json& Set(std::string key, Json value);
  /// The value under the key, added as null when absent.
  Json& operator[](std::string_view key);
  bool Remove(std::string_view key);
  void Clear();

  std::vector<Entry>::iterator begin();
  std::vector<Entry>::iterator end();
  std::vector<Entry>::const_iterator begin() const;
  std::vector<Entry>::const_iterator end() const;
  const std::vector<Entry>& entries() const;

 private:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);
  static constexpr std::size_t kIndexThreshold = 12;
  std::size_t IndexOf(std::string_view key) const;
  void RebuildIndex();

  std::vector<Entry> entries_;
  // Built only for larger objects; small ones are searched linearly.
  std::unordered_map<std::string, std::size_t> index_;
};

using JsonArray = std::vector<Json>;

/// The program's one JSON value type: null, bool, 64-bit integer, double, text, array or
/// insertion-ordered object, plus the fixed-width kinds that code may put into values it
/// writes (32-bit and unsigned integers, floats, single characters). Arrays and objects
/// are shared by reference, like the documents they mirror: copying a Json that holds
/// one shares it; Clone() copies deeply. Text is UTF-8.
class Json {
 public:
  enum class Kind : uint8_t { Null, Bool, Int32, UInt32, Int64, UInt64, Float, Double, String, Char, Array, Object };

  Json() = default;
  Json(std::nullptr_t) {}                                                     // NOLINT
  Json(bool v) : value_(v) {}                                                 // NOLINT
  Json(int32_t v) : value_(v) {}                                              // NOLINT
  Json(uint32_t v) : value_(v) {}                                             // NOLINT
  Json(int64_t v) : value_(v) {}                                              // NOLINT
  Json(long long v) : value_(static_cast<int64_t>(v)) {}                      // NOLINT
  Json(uint64_t v) : value_(v) {}                                             // NOLINT
  Json(unsigned long long v) : value_(static_cast<uint64_t>(v)) {}            // NOLINT
  Json(float v) : value_(v) {}                                                // NOLINT
  Json(double v) : value_(v) {}                                               // NOLINT
  Json(std::string v) : value_(std::move(v)) {}                               // NOLINT
  Json(std::string_view v) : value_(std::string(v)) {}                        // NOLINT
  Json(const char* v) : value_(std::string(v)) {}                             // NOLINT
  Json(char16_t c) : value_(CharValue{c}) {}                                  // NOLINT
  Json(JsonArray v) : value_(std::make_shared<JsonArray>(std::move(v))) {}    // NOLINT
  Json(JsonObject v) : value_(std::make_shared<JsonObject>(std::move(v))) {}  // NOLINT
  Json(std::shared_ptr<JsonArray> v);   // NOLINT: a null pointer gives a JSON null
  Json(std::shared_ptr<JsonObject> v);  // NOLINT: a null pointer gives a JSON null

  static Json Object() { return Json(JsonObject{}); }
  static Json Array() { return Json(JsonArray{}); }

  Kind kind() const { return static_cast<Kind>(value_.index()); }
  static const char* KindName(Kind kind);
  const char* kindName() const { return KindName(kind()); }

  bool is_null() const { return kind() == Kind::Null; }
  bool is_bool() const { return kind() == Kind::Bool; }
  bool is_int64() const { return kind() == Kind::Int64; }
  bool is_double() const { return kind() == Kind::Double; }
  bool is_string() const { return kind() == Kind::String; }
  bool is_array() const { return kind() == Kind::Array; }
  bool is_object() const { return kind() == Kind::Object; }
  /// Any integer kind, of any width.
  bool is_integer() const;
  /// Any number kind: integers, floats and doubles.
  bool is_number() const;

  bool AsBool() const;
  int32_t AsInt32() const;
  uint32_t AsUInt32() const;
  int64_t AsInt64() const;
  uint64_t AsUInt64() const;
  float AsFloat() const;
  double AsDouble() const;
  char16_t AsChar() const;
  const std::string& AsString() const;
  /// Any integer kind as a 64-bit signed value; JsonError (Access) when out of range or not an integer.
  int64_t IntegerValue() const;
  /// Any number kind as a double.
  double NumberValue() const;

  JsonArray& AsArray();
  const JsonArray& AsArray() const;
  JsonObject& AsObject();
  const JsonObject& AsObject() const;
  /// The shared array or object itself, or nullptr for another kind.
  std::shared_ptr<JsonArray> SharedArray() const;
  std::shared_ptr<JsonObject> SharedObject() const;

  /// A copy that shares nothing with this value.
  Json Clone() const;
  /// Structural equality (same kinds, same values, objects in the same order).
  bool operator==(const Json& other) const;

  struct ParseOptions {
    /// Reads number tokens in exponent form without a point (such as "1E-05", which the
    /// writer produces) as doubles instead of failing.
    bool exponentWithoutPointIsDouble = false;
    /// Reads number tokens with leading zeros ("007", "-01", "00.5") or a point without
    /// digits after it ("1.") as the numbers they spell instead of failing.
    bool lenientNumberForms = false;
    /// Deeper nesting fails instead of exhausting the stack on hostile input.
    std::size_t maxDepth = 512;
  };
  /// Parses one JSON document. Throws JsonError: Syntax (with the byte offset) for text
  /// that is not JSON, Number for a number token that is not a 64-bit integer and has no point.
  /// With lenientNumberForms, offsets and the line and column of a message are the text's own.
  static Json Parse(std::string_view text, const ParseOptions& options);
  static Json Parse(std::string_view text) { return Parse(text, ParseOptions{}); }

  /// The compact text form: no white space, keys in insertion order, ASCII only
  /// (other characters as \u escapes of their UTF-16 code units).
  std::string Dump() const;
  /// An indented form for files people read; same escapes.
  std::string DumpPretty(int indent = 2) const;

 private:
  struct CharValue {
    char16_t c;
    bool operator==(const CharValue&) const = default;
  };
  using Value = std::variant<std::monostate, bool, int32_t, uint32_t, int64_t, uint64_t, float, double, std::string,
                             CharValue, std::shared_ptr<JsonArray>, std::shared_ptr<JsonObject>>;
  [[noreturn]] void ThrowKind(const char* wanted) const;

  Value value_;
};

inline std::size_t JsonObject::size() const { return entries_.size(); }
inline bool JsonObject::empty() const { return entries_.empty(); }
inline bool JsonObject::Contains(std::string_view key) const { return IndexOf(key) != npos; }
inline std::vector<JsonObject::Entry>::iterator JsonObject::begin() { return entries_.begin(); }
inline std::vector<JsonObject::Entry>::iterator JsonObject::end() { return entries_.end(); }
inline std::vector<JsonObject::Entry>::const_iterator JsonObject::begin() const { return entries_.begin(); }
inline std::vector<JsonObject::Entry>::const_iterator JsonObject::end() const { return entries_.end(); }
inline const std::vector<JsonObject::Entry>& JsonObject::entries() const { return entries_; }

/// The general decimal form of a number with at most `significantDigits` significant
/// digits, as the JSON writer and text forms use it: no trailing zeros, exponent form
/// ("1E-05", "1E+20") when the decimal exponent is -5 or less or at least the number of
/// significant digits. Never depends on the machine's locale.
std::string FormatGeneral(double value, int significantDigits);

/// Appends `text` as a JSON string literal (quotes included) with the writer's escapes.
void AppendJsonString(std::string& out, std::string_view text);

/// Decodes the UTF-8 sequence at text[i] and advances i past it; an invalid sequence
/// (stray byte, overlong form, surrogate, beyond U+10FFFF) gives U+FFFD and one byte.
uint32_t DecodeUtf8(std::string_view text, std::size_t& i);

/// Appends a code point as UTF-8; a surrogate or a value beyond U+10FFFF becomes U+FFFD.
void AppendUtf8(std::string& out, uint32_t codePoint);

}  // namespace engine
