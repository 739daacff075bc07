/*
 * Reads typed values out of JSON objects, parses and writes JSON text, and converts between CSV
 * text and rows of fields. The getters differ in how they treat a missing key, a null and a value
 * of another kind, so choose one by its fallback as well as its type. DictionaryFromJson and
 * ArrayListFromJson absorb syntax faults, while ReadDictionary and ReadArrayList let them through
 * and insist on the root's kind. CSV passes through CSVContainer: ParseCSV fills it from lines of
 * text, and GetCSVRows and ToString write it out again.
 */
#include "base/collections/CollectionsExtensions.h"

#include "base/system/ResourceUtils.h"
#include "engine/io/Files.h"

namespace Zorvo {

using engine::Json;
using engine::JsonArray;
using engine::JsonObject;

// ---- getters over a JSON object ----

namespace {

/// The getters' fault under a key; the message starts with the key.
engine::JsonError KeyError(std::string_view key, const std::string& message) {
  return engine::JsonError(engine::JsonError::Kind::Access, "JSON key \"" + std::string(key) + "\": " + message,
                           std::nullopt, std::string(key));
}

}  // namespace

// Callers rely on this not returning: UnsafeGetVector2 uses its pointer right after the null check
// that calls it.
void CollectionsExtensions::Fail(std::string_view key, const std::string& message) { throw KeyError(key, message); }

CollectionsExtensions::Dictionary CollectionsExtensions::GetDictionary(JsonDictionaryArg dic, std::string_view key) {
  const Json* value = Find(dic, key);
  return value ? value->SharedObject() : nullptr;
}

CollectionsExtensions::List CollectionsExtensions::GetList(JsonDictionaryArg dic, std::string_view key) {
  const Json* value = Find(dic, key);
  return value ? value->SharedArray() : nullptr;
}

// A missing key gives defaultValue but a null under the key throws, unlike in GetLong, which
// treats both as missing.
std::string CollectionsExtensions::GetString(JsonDictionaryArg dic, std::string_view key, std::string defaultValue) {
  const Json* value = Find(dic, key);
  if (!value) return defaultValue;
  if (value->is_null()) Fail(key, "GetString needs a value, not null");
  return TextOf(*value);
}

// Falls back in two ways: a missing key or a null gives defaultValue, but when the parser finds no
// integer in the value's text the result is 0, whatever the default.
int64_t CollectionsExtensions::GetLong(JsonDictionaryArg dic, std::string_view key, int64_t defaultValue) {
  const Json* value = Find(dic, key);
  if (!value || value->is_null()) return defaultValue;
  if (value->is_int64()) return value->AsInt64();
  return InvariantNumbers::ParseInt64(TextOf(*value), NumberStyles::Integer).value_or(0);
}

// Numbers out of range wrap around and raise no error: 4294967297 gives 1 and 2147483648 gives
// -2147483648.
int32_t CollectionsExtensions::GetIntFromJson(JsonDictionaryArg dic, std::string_view key, int32_t defaultValue) {
  // The low 32 bits, as a two's-complement narrowing keeps them.
  return static_cast<int32_t>(static_cast<uint32_t>(GetLong(dic, key, defaultValue)));
}

// Wraps as GetIntFromJson does, so -1 under the key gives 4294967295.
uint32_t CollectionsExtensions::GetUintFromJson(JsonDictionaryArg dic, std::string_view key, uint32_t defaultValue) {
  return static_cast<uint32_t>(GetLong(dic, key, static_cast<int64_t>(defaultValue)));
}

// Converts numbers and does not parse text: "1.5" in quotes gives defaultValue, as a null does. A
// whole number beyond 2^24 may be rounded, so 16777217 becomes 16777216.
float CollectionsExtensions::CastFloatFromJson(const Json& value, float defaultValue) {
  switch (value.kind()) {
    case Json::Kind::Double: return static_cast<float>(value.AsDouble());
    case Json::Kind::Int64: return static_cast<float>(value.AsInt64());
    case Json::Kind::Float: return value.AsFloat();
    default: return defaultValue;
  }
}

float CollectionsExtensions::GetFloatFromJson(JsonDictionaryArg dic, std::string_view key, float defaultValue) {
  const Json* value = Find(dic, key);
  return value ? CastFloatFromJson(*value, defaultValue) : defaultValue;
}

// Text that is not a boolean gives false and not defaultValue, which stands in for a missing key
// alone.
bool CollectionsExtensions::GetBool(JsonDictionaryArg dic, std::string_view key, bool defaultValue) {
  const Json* value = Find(dic, key);
  if (!value) return defaultValue;
  if (value->is_null()) Fail(key, "GetBool needs a value, not null");
  return InvariantNumbers::ParseBool(TextOf(*value)).value_or(false);
}

std::vector<std::string> CollectionsExtensions::TextForms(const JsonArray& array, std::string_view key) {
  std::vector<std::string> texts;
  texts.reserve(array.size());
  for (std::size_t i = 0; i < array.size(); ++i) {
    // One null element fails the whole list; the message gives its position counted from 0.
    if (array[i].is_null()) Fail(key, "element " + std::to_string(i) + " is null, not a value");
    texts.push_back(TextOf(array[i]));
  }
  return texts;
}

std::vector<std::string> CollectionsExtensions::GetStringList(JsonDictionaryArg dic, std::string_view key) {
  List list = GetList(dic, key);
  return list ? TextForms(*list, key) : std::vector<std::string>{};
}

namespace {

/// The array under the key, which the array getters need to be there.
const JsonArray& RequiredArray(const JsonObject& dic, std::string_view key, const char* getter) {
  // Absence and a wrong kind both throw, so the array getters have no default to fall back on. The
  // result refers into `dic` and must not outlive it.
  const Json* value = dic.Find(key);
  if (!value) throw KeyError(key, std::string(getter) + " needs the key to be present");
  if (!value->is_array()) throw KeyError(key, std::string(getter) + " needs an array, not " + value->kindName());
  return value->AsArray();
}

}  // namespace

std::vector<float> CollectionsExtensions::GetFloatArray(JsonDictionaryArg dic, std::string_view key) {
  const JsonArray& array = RequiredArray(*dic, key, "GetFloatArray");
  std::vector<float> result;
  result.reserve(array.size());
  // An element that is not a number becomes 0 and keeps its place, so the result is as long as the
  // array.
  for (const Json& element : array) result.push_back(CastFloatFromJson(element, 0));
  return result;
}

std::vector<int32_t> CollectionsExtensions::GetIntArray(JsonDictionaryArg dic, std::string_view key) {
  const JsonArray& array = RequiredArray(*dic, key, "GetIntArray");
  std::vector<int32_t> result;
  result.reserve(array.size());
  for (std::size_t i = 0; i < array.size(); ++i) {
    // Stricter than GetFloatArray: an element of another kind throws, and as InvalidCastError, not
    // as the JsonError that RequiredArray throws.
    if (!array[i].is_int64())
      throw InvalidCastError("JSON key \"" + std::string(key) + "\": element " + std::to_string(i) + " is " +
                             array[i].kindName() + ", not an integer");
    result.push_back(static_cast<int32_t>(static_cast<uint32_t>(array[i].AsInt64())));
  }
  return result;
}

engine::Vector2 CollectionsExtensions::GetVector2(JsonDictionaryArg dic, std::string_view key) {
  return GetVector2(dic, key, engine::Vector2{});
}

engine::Vector2 CollectionsExtensions::GetVector2(JsonDictionaryArg dic, std::string_view key,
                                                  engine::Vector2 defaultValue) {
  // The default covers a missing key alone: a value that is there but is no object throws in
  // UnsafeGetVector2.
  if (!Find(dic, key)) return defaultValue;
  return UnsafeGetVector2(dic, key);
}

engine::Vector2 CollectionsExtensions::UnsafeGetVector2(JsonDictionaryArg dic, std::string_view key) {
  const Json* value = Find(dic, key);
  if (!value) Fail(key, "GetVector2 needs the key to be present");
  if (!value->is_object()) Fail(key, std::string("GetVector2 needs an object, not ") + value->kindName());
  const JsonObject& object = value->AsObject();
  // A coordinate that is missing or not a number becomes 0: {"x": 3} gives (3, 0).
  return {GetFloatFromJson(object, "x", 0), GetFloatFromJson(object, "y", 0)};
}

CollectionsExtensions::Dictionary CollectionsExtensions::GetDictionaryAtPath(const Dictionary& dic,
                                                                             const std::vector<std::string>& keys) {
  // With no keys the result is `dic` itself.
  Dictionary current = dic;
  for (const std::string& key : keys) {
    // Catches a null `dic` as well as a step that gave no object. Nothing checks the section under
    // the last key, so callers must expect null from there too.
    if (!current) return nullptr;
    // `value` points into `current`, so the next section has to be complete before `current` is
    // replaced; the single assignment below keeps that order.
    const Json* value = current->Find(key);
    if (!value) return nullptr;
    // A section stored as JSON text inside the document is read on the way down.
    current = value->is_string() ? DictionaryFromJson(value->AsString()) : value->SharedObject();
  }
  return current;
}

// ---- parsing and writing ----

namespace {

/// The parsed document; null for null text or text that is not JSON. Number faults
/// (engine::JsonError of kind Number) reach the caller.
Json ParseOrNull(NullableText json, const engine::Json::ParseOptions& options) {
  if (json.IsNull()) return Json();
  try {
    return Json::Parse(*json.optional(), options);
  } catch (const engine::JsonError& e) {
    if (e.kind() != engine::JsonError::Kind::Syntax) throw;
    return Json();
  }
}

}  // namespace

CollectionsExtensions::Dictionary CollectionsExtensions::DictionaryFromJson(NullableText json) {
  return ParseOrNull(json, READS_DOCUMENTS).SharedObject();
}

CollectionsExtensions::Dictionary CollectionsExtensions::DictionaryFromJson(NullableText json,
                                                                            const engine::Json::ParseOptions& options) {
  return ParseOrNull(json, options).SharedObject();
}

CollectionsExtensions::List CollectionsExtensions::ArrayListFromJson(NullableText json) {
  return ParseOrNull(json, READS_DOCUMENTS).SharedArray();
}

CollectionsExtensions::List CollectionsExtensions::ArrayListFromJson(NullableText json,
                                                                     const engine::Json::ParseOptions& options) {
  return ParseOrNull(json, options).SharedArray();
}

// Unlike DictionaryFromJson, lets syntax faults reach the caller and refuses a root of another
// kind.
CollectionsExtensions::Dictionary CollectionsExtensions::ReadDictionary(std::string_view json,
                                                                        const engine::Json::ParseOptions& options) {
  Json root = Json::Parse(json, options);
  if (!root.is_object())
    throw engine::JsonError(engine::JsonError::Kind::Access,
                            std::string("the JSON root is ") + root.kindName() + ", not an object");
  return root.SharedObject();
}

CollectionsExtensions::List CollectionsExtensions::ReadArrayList(std::string_view json,
                                                                 const engine::Json::ParseOptions& options) {
  Json root = Json::Parse(json, options);
  if (!root.is_array())
    throw engine::JsonError(engine::JsonError::Kind::Access,
                            std::string("the JSON root is ") + root.kindName() + ", not an array");
  return root.SharedArray();
}

// Absent text and text that is not JSON both come out of ParseOrNull as a null document, so the
// result does not tell a missing file from a malformed one.
CollectionsExtensions::Dictionary CollectionsExtensions::LoadJsonConfig(std::string_view path) {
  return DictionaryFromJson(ResourceUtils::ReadTextFromFile(path));
}

std::string CollectionsExtensions::ToJson(const JsonObject& obj) {
  std::string out = "{";
  bool first = true;
  for (const auto& [key, value] : obj) {
    if (!first) out += ',';
    first = false;
    // Keys need escaping as values do: a bare quote inside one would end the string early.
    engine::AppendJsonString(out, key);
    out += ':';
    out += value.Dump();
  }
  out += '}';
  return out;
}

std::string CollectionsExtensions::ToJson(const JsonArray& obj) {
  std::string out = "[";
  for (std::size_t i = 0; i < obj.size(); ++i) {
    if (i) out += ',';
    out += obj[i].Dump();
  }
  out += ']';
  return out;
}

std::string CollectionsExtensions::ToJson(const Json& obj) { return obj.Dump(); }

std::string CollectionsExtensions::ToJson(const std::vector<std::string>& obj) {
  std::string out = "[";
  for (std::size_t i = 0; i < obj.size(); ++i) {
    if (i) out += ',';
    engine::AppendJsonString(out, obj[i]);
  }
  out += ']';
  return out;
}

// Works in three steps: comments go, then whitespace before line ends, then doubled line breaks.
// The pattern matches quoted strings too, so that "a//b" is consumed whole and its slashes are not
// taken for a comment. Singleline lets '.' cross line breaks, which a block comment over several
// lines needs.
std::string CollectionsExtensions::StripComments(std::string_view input) {
  static const Regex kComments(R"re(/\*(.*?)\*/|//(.*?)\r?\n|"((\\[^\n]|[^"\n])*)"|@("[^"]*")+)re", Regex::Singleline);
  static const Regex kTrailingSpace(R"re((\s+)\r?\n)re");
  std::string text = kComments.Replace(input, [](const Regex::Match& m) -> std::string {
    if (m.value.starts_with("/*")) return "";
    // The match took the line end with it, so one is put back; otherwise the next line would be
    // joined to this one.
    if (m.value.starts_with("//")) return "\n";
    return std::string(m.value);  // a quoted string stays as it is
  });
  // \s matches line breaks too, so blank lines go with the trailing spaces: "a\n\n\nb" becomes
  // "a\nb".
  text = kTrailingSpace.Replace(text, "\n");
  // A pass drops the second newline of a pair and moves on past it, so a run of four becomes two
  // in the first pass and one in the second.
  for (int pass = 0; pass < 2; ++pass) {
    std::string joined;
    joined.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
      joined += text[i];
      if (text[i] == '\n' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    text = std::move(joined);
  }
  return text;
}

// ---- CSV text ----

const Regex CollectionsExtensions::CSV_REGEX{std::string(CSV_REGEX_PATTERN)};

// Newlines become a backslash and an n, because ParseCSV cuts the text at line breaks before it
// looks at fields. Quotes are added, and inner ones doubled, when the text holds a comma: a,"b"
// becomes "a,""b""" while a"b stays as it is.
std::string CollectionsExtensions::CSVContainer::EscapeForCSV(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    if (c == '\n')
      escaped += "\\n";
    else
      escaped += c;
  }
  if (escaped.find(',') == std::string::npos) return escaped;
  std::string quoted = "\"";
  for (char c : escaped) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

namespace {

std::string JoinEscaped(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i) line += ',';
    line += CollectionsExtensions::CSVContainer::EscapeForCSV(fields[i]);
  }
  return line;
}

}  // namespace

std::vector<std::string> CollectionsExtensions::CSVContainer::GetCSVRows() const {
  std::vector<std::string> lines;
  lines.reserve(csvRows.size() + 1);
  // The header line goes in even when there are no attributes, so the list is not empty; ToString
  // relies on that when it takes front().
  lines.push_back(JoinEscaped(attributes));
  for (const auto& row : csvRows) lines.push_back(JoinEscaped(row));
  return lines;
}

std::string CollectionsExtensions::CSVContainer::ToString() const {
  std::vector<std::string> lines = GetCSVRows();
  std::string text = lines.front();
  for (std::size_t i = 1; i < lines.size(); ++i) {
    text += '\n';
    text += lines[i];
  }
  return text;
}

// Undoes the escapes in two passes. The first reads quotes in pairs, so three in a row give two.
// The second turns a backslash followed by n into a newline and leaves a backslash before another
// character alone.
std::vector<std::string> CollectionsExtensions::ToStringArray(const std::vector<Regex::Match>& matches) {
  std::vector<std::string> fields;
  fields.reserve(matches.size());
  for (const Regex::Match& match : matches) {
    std::string field;
    field.reserve(match.value.size());
    for (std::size_t i = 0; i < match.value.size(); ++i) {
      field += match.value[i];
      if (match.value[i] == '"' && i + 1 < match.value.size() && match.value[i + 1] == '"') ++i;
    }
    std::string unescaped;
    unescaped.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
      if (field[i] == '\\' && i + 1 < field.size() && field[i + 1] == 'n') {
        unescaped += '\n';
        ++i;
      } else {
        unescaped += field[i];
      }
    }
    fields.push_back(std::move(unescaped));
  }
  return fields;
}

// Empty text gives no container, whereas a header line alone gives one without rows. Quotes do not
// protect a line break, since lines are cut before their fields are matched.
std::optional<CollectionsExtensions::CSVContainer> CollectionsExtensions::ParseCSV(std::string_view text) {
  if (text.empty()) return std::nullopt;
  CSVContainer container;
  bool first = true;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
    std::vector<std::string> fields = ToStringArray(CSV_REGEX.Matches(line));
    if (first)
      container.attributes = std::move(fields);
    else
      container.csvRows.push_back(std::move(fields));
    first = false;
    if (end == std::string_view::npos) break;
    // Counts "\r\n" as one line end. In "a,b\r\n1,2\n" the first line ends at 3 and the next
    // starts at 5; after the last newline `start` is 9, the text's size, so the loop stops without
    // an extra row.
    start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
  return container;
}

std::optional<CollectionsExtensions::CSVContainer> CollectionsExtensions::LoadCSVResource(
    std::string_view resourcePath) {
  std::optional<std::string> text = ResourceUtils::ReadTextFromFile(resourcePath);
  // A missing resource throws, while an empty one reaches ParseCSV and gives no container.
  if (!text) throw ArgumentNullError("There is no CSV text resource at \"" + std::string(resourcePath) + "\"");
  return ParseCSV(*text);
}

std::optional<CollectionsExtensions::CSVContainer> CollectionsExtensions::LoadCSV(
    const std::filesystem::path& assetPath) {
  return ParseCSV(engine::Files::ReadAll(assetPath));
}

}  // namespace Zorvo
