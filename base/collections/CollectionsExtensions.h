#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "base/collections/CollectionErrors.h"
#include "base/collections/EnumUtils.h"
#include "base/collections/LinkedList.h"
#include "base/collections/TextForm.h"
#include "base/text/InvariantNumbers.h"
#include "base/text/Regex.h"
#include "engine/core/Enum.h"
#include "engine/json/Json.h"
#include "engine/math/Vector.h"

namespace Zorvo {

/// The JSON object that a getter reads: a JsonObject, a shared one (ArgumentNullError
/// when null) or a Json holding one (engine::JsonError otherwise). Transient: for one call.
class JsonDictionaryArg {
 public:
  JsonDictionaryArg(const engine::JsonObject& object) : object_(&object) {}                       // NOLINT
  JsonDictionaryArg(const std::shared_ptr<engine::JsonObject>& object) : object_(object.get()) {  // NOLINT
    if (!object_) throw ArgumentNullError("The JSON dictionary is null");
  }
  JsonDictionaryArg(const engine::Json& value) : object_(&value.AsObject()) {}  // NOLINT
  const engine::JsonObject& operator*() const { return *object_; }
  const engine::JsonObject* operator->() const { return object_; }

 private:
  const engine::JsonObject* object_;
};

/// A map from text keys to texts, which may be null (std::optional): menu and element
/// parameters.
template <class M>
concept StringMap =
    requires {
      typename M::key_type;
      typename M::mapped_type;
    } && std::is_constructible_v<typename M::key_type, std::string_view> &&
    (std::is_same_v<typename M::mapped_type, std::string> ||
     std::is_same_v<typename M::mapped_type, std::optional<std::string>>);

/// A map from text keys to values of any one type.
template <class M>
concept TextKeyedMap = requires {
  typename M::key_type;
  typename M::mapped_type;
} && std::is_constructible_v<typename M::key_type, std::string_view>;

/// The framework's access layer over outside data: typed getters over JSON objects and
/// over text parameter maps with fixed rules for a missing key, a null, a value of
/// another kind and text that does not parse; JSON parsing and writing; CSV text; and a
/// few generic collection functions. Numbers are read and written in the invariant
/// (en-US) format whatever the machine's locale. Stateless; main thread only.
///
/// JSON getters: a missing key gives the caller's default (or null, or a new empty
/// list); a present value that does not parse gives 0 or false, not the default. Where
/// a getter cannot read what is there (a null for GetString, GetBool, GetEnum or
/// GetVector2; a missing key or a non-array for the array getters; a null element) it
/// throws engine::JsonError (Access) whose key() is the key and whose message names it,
/// "JSON key "<key>": ...", and the kinds, never the value.
class CollectionsExtensions {
 public:
  /// A shared JSON object (null for none); getters hand out the document's own objects.
  using Dictionary = std::shared_ptr<engine::JsonObject>;
  /// A shared JSON array (null for none).
  using List = std::shared_ptr<engine::JsonArray>;
  template <class T, class V>
  using GetValueDelegate = std::function<V(const T&)>;

  // ---- getters over a JSON object ----

  /// The key's object itself (shared, not copied); null when missing, null or another kind.
  static Dictionary GetDictionary(JsonDictionaryArg dic, std::string_view key);
  /// The key's array itself; null when missing, null or another kind.
  static List GetList(JsonDictionaryArg dic, std::string_view key);
  /// The text form of the key's value; `defaultValue` when missing.
  static std::string GetString(JsonDictionaryArg dic, std::string_view key, std::string defaultValue);
  /// A 64-bit integer unchanged, any other value's text form parsed as a decimal integer
  /// (0 when it does not parse); `defaultValue` when missing or null.
  static int64_t GetLong(JsonDictionaryArg dic, std::string_view key, int64_t defaultValue);
  /// GetLong with the default widened with its sign, then cut to the low 32 bits.
  static int32_t GetIntFromJson(JsonDictionaryArg dic, std::string_view key, int32_t defaultValue);
  /// GetLong with the default widened without sign, then cut to the low 32 bits.
  static uint32_t GetUintFromJson(JsonDictionaryArg dic, std::string_view key, uint32_t defaultValue);
  /// A double (narrowed), a 64-bit integer (converted) or a float; `defaultValue` for
  /// anything else, text included.
  static float GetFloatFromJson(JsonDictionaryArg dic, std::string_view key, float defaultValue);
  /// The text form read as "true" or "false" (any letter case, white space around);
  /// false for other text; `defaultValue` when missing.
  static bool GetBool(JsonDictionaryArg dic, std::string_view key, bool defaultValue);
  /// A new list of the text forms of the array's elements; empty when missing, null or
  /// not an array.
  static std::vector<std::string> GetStringList(JsonDictionaryArg dic, std::string_view key);
  /// A new array of the array's elements converted as by CastFloatFromJson with default 0.
  static std::vector<float> GetFloatArray(JsonDictionaryArg dic, std::string_view key);
  /// A new array of the low 32 bits of the array's 64-bit integers; InvalidCastError
  /// for an element of another kind.
  static std::vector<int32_t> GetIntArray(JsonDictionaryArg dic, std::string_view key);
  /// The object's "x" and "y" as floats; (0, 0) when missing.
  static engine::Vector2 GetVector2(JsonDictionaryArg dic, std::string_view key);
  /// The object's "x" and "y" as floats; `defaultValue` when missing.
  static engine::Vector2 GetVector2(JsonDictionaryArg dic, std::string_view key, engine::Vector2 defaultValue);
  /// The object's "x" and "y" as floats; the key must be present.
  static engine::Vector2 UnsafeGetVector2(JsonDictionaryArg dic, std::string_view key);

  /// The value when it is exactly of type T (engine::Json accepts any non-null value;
  /// Dictionary and List accept objects and arrays); `defaultValue` otherwise.
  template <class T>
  static T Get(JsonDictionaryArg dic, std::string_view key, T defaultValue);
  /// The member named by the text form, ignoring letter case (decimal text gives that
  /// number); the value 0 when missing; ArgumentError for a name T does not define.
  template <engine::NamedEnum T>
  static T GetEnum(JsonDictionaryArg dic, std::string_view key);
  /// GetEnum over a map from text keys to values of any one type.
  template <engine::NamedEnum T, TextKeyedMap M>
  static T GetEnum(const M& dic, std::string_view key);
  /// The member whose number is GetIntFromJson(dic, key, 0).
  template <engine::NamedEnum T>
  static T GetEnumFromInt(JsonDictionaryArg dic, std::string_view key) {
    return static_cast<T>(GetIntFromJson(dic, key, 0));
  }
  /// A new list of the members named by the array's texts; nothing when missing, null
  /// or not an array; ArgumentError for an element that is not text.
  template <engine::NamedEnum T>
  static std::optional<std::vector<T>> GetEnumList(JsonDictionaryArg dic, std::string_view key);

  /// One JSON value as GetFloatFromJson converts it: null and other kinds give `defaultValue`.
  static float CastFloatFromJson(const engine::Json& value, float defaultValue);
  /// Descends along the keys; a text value on the way is parsed as a JSON document and
  /// the descent continues in its root object. Null when a key is missing or a step is
  /// not an object; the dictionary itself for an empty path.
  static Dictionary GetDictionaryAtPath(const Dictionary& dic, const std::vector<std::string>& keys);

  // ---- getters over a text parameter map ----

  /// The stored text unchanged (a stored null is null); `defaultValue` when missing.
  template <StringMap M>
  static std::optional<std::string> GetString(const M& dic, std::string_view key,
                                              std::optional<std::string> defaultValue) {
    auto it = dic.find(typename M::key_type(key));
    if (it == dic.end()) return defaultValue;
    return std::optional<std::string>(it->second);
  }
  /// Number style: white space around, a leading or trailing sign, "," group separators,
  /// a decimal point followed only by zeros; 0 when it does not parse.
  template <StringMap M>
  static int32_t GetInt(const M& dict, std::string_view key, int32_t defaultValue) {
    return ParseStored(dict, key, defaultValue, [](std::string_view text) {
      return InvariantNumbers::ParseInt32(text, NumberStyles::Number).value_or(0);
    });
  }
  /// Integer style: white space around, a leading sign; 0 when it does not parse.
  template <StringMap M>
  static uint32_t GetUint(const M& dict, std::string_view key, uint32_t defaultValue) {
    return ParseStored(dict, key, defaultValue, [](std::string_view text) {
      return InvariantNumbers::ParseUInt32(text, NumberStyles::Integer).value_or(0u);
    });
  }
  /// Floating style with group separators; 0 when it does not parse.
  template <StringMap M>
  static float GetFloat(const M& dict, std::string_view key, float defaultValue) {
    return ParseStored(dict, key, defaultValue, [](std::string_view text) {
      return InvariantNumbers::ParseFloat(text, NumberStyles::FloatWithThousands).value_or(0.0f);
    });
  }
  /// As GetFloat, in double precision.
  template <StringMap M>
  static double GetDouble(const M& dict, std::string_view key, double defaultValue) {
    return ParseStored(dict, key, defaultValue, [](std::string_view text) {
      return InvariantNumbers::ParseDouble(text, NumberStyles::FloatWithThousands).value_or(0.0);
    });
  }
  /// "true" or "false" in any letter case, white space around; false for other text.
  template <StringMap M>
  static bool GetBool(const M& dict, std::string_view key, bool defaultValue) {
    return ParseStored(dict, key, defaultValue,
                       [](std::string_view text) { return InvariantNumbers::ParseBool(text).value_or(false); });
  }
  /// The stored text read as a JSON array: a new list of its elements' text forms;
  /// empty when missing, null, or not a JSON array.
  template <StringMap M>
  static std::vector<std::string> GetStringList(const M& dic, std::string_view key) {
    auto it = dic.find(typename M::key_type(key));
    if (it == dic.end()) return {};
    const std::optional<std::string> text(it->second);
    List list = ArrayListFromJson(text);
    return list ? TextForms(*list, key) : std::vector<std::string>{};
  }

  // ---- parsing and writing ----

  /// The options of the reader for downloaded documents and other text: number tokens
  /// with leading zeros ("007") or a bare point ("1.") read as the numbers they spell.
  static constexpr engine::Json::ParseOptions READS_DOCUMENTS{.lenientNumberForms = true};
  /// The options under which the reader also accepts the writer's own exponent forms
  /// ("1E-05") as doubles: for files this program wrote itself, such as its caches.
  static constexpr engine::Json::ParseOptions READS_OWN_OUTPUT{.exponentWithoutPointIsDouble = true,
                                                               .lenientNumberForms = true};

  /// The root object of the text (read with READS_DOCUMENTS unless told); null for null
  /// text, text that is not JSON, or another root. A number token without a point that is
  /// not a 64-bit integer throws engine::JsonError (Number).
  static Dictionary DictionaryFromJson(NullableText json);
  static Dictionary DictionaryFromJson(NullableText json, const engine::Json::ParseOptions& options);
  /// The root array of the text, by the same rules.
  static List ArrayListFromJson(NullableText json);
  static List ArrayListFromJson(NullableText json, const engine::Json::ParseOptions& options);
  /// The root object of a document whose faults its caller reports: engine::JsonError of
  /// kind Syntax (with the byte offset) for text that is not JSON, Number for a number it
  /// cannot hold, Access for a root of another kind. Never null.
  static Dictionary ReadDictionary(std::string_view json, const engine::Json::ParseOptions& options = READS_DOCUMENTS);
  /// The root array of a document, by the same rules.
  static List ReadArrayList(std::string_view json, const engine::Json::ParseOptions& options = READS_DOCUMENTS);
  /// DictionaryFromJson of the text resource at `path` (null when there is none).
  static Dictionary LoadJsonConfig(std::string_view path);

  /// The compact JSON text of an object: members in insertion order, no white space.
  static std::string ToJson(const engine::JsonObject& obj);
  /// The compact JSON text of an array.
  static std::string ToJson(const engine::JsonArray& obj);
  /// The compact JSON text of any value (a null Dictionary or List writes null).
  static std::string ToJson(const engine::Json& obj);
  /// An array of texts as a JSON array of texts.
  static std::string ToJson(const std::vector<std::string>& obj);
  /// A text parameter map as an object of texts (a stored null writes null).
  template <StringMap M>
  static std::string ToJson(const M& obj) {
    engine::JsonObject object;
    for (const auto& [key, value] : obj) object.Set(std::string(key), ToJsonValue(value));
    return ToJson(object);
  }
  /// A typed list, its elements first copied in order into a new JSON array
  /// (enumeration members are written by name).
  template <class T>
  static std::string ToJson(const std::vector<T>& obj) {
    engine::JsonArray array;
    array.reserve(obj.size());
    for (const T& item : obj) array.push_back(ToJsonValue(item));
    return ToJson(array);
  }
  /// JSON-like text without its /* */ and // comments; markers inside quoted strings stay.
  static std::string StripComments(std::string_view input);

  // ---- CSV text ----

  /// Comma-separated text: a line of attribute names and one row of fields per line.
  class CSVContainer {
   public:
    std::vector<std::string> attributes;
    /// Rows may have any length, independent of the number of attributes.
    std::vector<std::vector<std::string>> csvRows;

    /// The whole text: the escaped attributes joined by ",", then for each row a line
    /// end and its escaped fields joined by ","; no line end after the last row.
    std::string ToString() const;
    /// One text per line without line ends: the attribute line first.
    std::vector<std::string> GetCSVRows() const;
    /// Newlines become backslash and n; a text holding a comma then has its double
    /// quotes doubled and is put between double quotes.
    static std::string EscapeForCSV(std::string_view text);
  };

  /// The expression that finds the fields of one CSV line.
  static constexpr std::string_view CSV_REGEX_PATTERN =
      R"re(((^|(?<=,))(([^",][^,]*?)|([^",]*?))((?=,)|$))|((^"|(?<=,")).*?(?=((",)|("$)))))re";
  /// CSV_REGEX_PATTERN compiled once; shared and read-only.
  static const Regex CSV_REGEX;

  /// The text as a new container; nothing when it has no first line (empty text).
  static std::optional<CSVContainer> ParseCSV(std::string_view text);
  /// ParseCSV of the text resource at `resourcePath`; ArgumentNullError when there is none.
  static std::optional<CSVContainer> LoadCSVResource(std::string_view resourcePath);
  /// ParseCSV of the whole file at a file-system path; engine::FileError when it
  /// cannot be read.
  static std::optional<CSVContainer> LoadCSV(const std::filesystem::path& assetPath);
  /// The fields of one line from its matches of CSV_REGEX, unescaped: "" becomes ",
  /// then backslash and n becomes a newline.
  static std::vector<std::string> ToStringArray(const std::vector<Regex::Match>& matches);

  // ---- generic collection functions ----

  /// Makes the array one element longer with `item` last.
  template <class T>
  static void Append(std::vector<T>& array, T item) {
    array.push_back(std::move(item));
  }
  /// Appends `item` until the list holds at least `size` elements; never removes.
  template <class T>
  static void SetSize(std::vector<T>& list, int size, const T& item) {
    while (static_cast<int>(list.size()) < size) list.push_back(item);
  }
  /// A new dictionary of getKey(e) to getValue(e) for each element in order; a repeated
  /// key keeps its last value.
  template <class T, class K, class V>
  static std::unordered_map<K, V> ToDictionary(const std::vector<T>& array, const GetValueDelegate<T, K>& getKey,
                                               const GetValueDelegate<T, V>& getValue) {
    std::unordered_map<K, V> result;
    for (const T& element : array) result[getKey(element)] = getValue(element);
    return result;
  }
  /// A lazy walk over a linked list from last to first that survives removing the
  /// current element.
  template <class T>
  static LinkedListWalk<T, false> Reverse(const LinkedList<T>& list) {
    return LinkedListWalk<T, false>(list.Last());
  }
  /// The element at the smaller of `index` and the last index; ArgumentError for an
  /// empty array or a negative index. Transient reference.
  template <class T>
  static const T& GetAtIndexOrLast(const std::vector<T>& array, int index) {
    if (array.empty()) throw ArgumentError("GetAtIndexOrLast got an empty array");
    if (index < 0) throw ArgumentError("GetAtIndexOrLast got the negative index " + std::to_string(index));
    return array[std::min(static_cast<std::size_t>(index), array.size() - 1)];
  }
  /// The key of the first entry, in the dictionary's order, whose value equals `value`;
  /// the key type's default when none does.
  template <class Map>
  static typename Map::key_type GetKey(const Map& dict, const typename Map::mapped_type& value) {
    for (const auto& [key, stored] : dict)
      if (stored == value) return key;
    return typename Map::key_type{};
  }
  /// Splits at every `separator`, keeping empty pieces, and converts each piece in order.
  template <class V, class Convert>
  static std::vector<V> SeparateIntoArray(std::string_view source, char separator, Convert convert) {
    std::vector<V> result;
    std::size_t start = 0;
    while (true) {
      std::size_t at = source.find(separator, start);
      result.push_back(convert(std::string(source.substr(start, at == std::string_view::npos ? at : at - start))));
      if (at == std::string_view::npos) return result;
      start = at + 1;
    }
  }

 private:
  static const engine::Json* Find(JsonDictionaryArg dic, std::string_view key) { return dic->Find(key); }
  [[noreturn]] static void Fail(std::string_view key, const std::string& message);
  static std::vector<std::string> TextForms(const engine::JsonArray& array, std::string_view key);

  template <StringMap M, class T, class Parse>
  static T ParseStored(const M& dict, std::string_view key, T defaultValue, Parse parse) {
    auto it = dict.find(typename M::key_type(key));
    if (it == dict.end()) return defaultValue;
    const std::optional<std::string> text(it->second);
    return text ? parse(*text) : defaultValue;
  }

  template <class T>
  static engine::Json ToJsonValue(const T& value) {
    if constexpr (std::is_enum_v<T>)
      return engine::Json(engine::EnumName(value));
    else if constexpr (std::is_same_v<T, std::optional<std::string>>)
      return value ? engine::Json(*value) : engine::Json();
    else
      return engine::Json(value);
  }

  template <class T>
  static bool HoldsExactly(const engine::Json& value);
  template <class T>
  static T Take(const engine::Json& value);
};

// ---- templates ----

template <class T>
bool CollectionsExtensions::HoldsExactly(const engine::Json& value) {
  using Kind = engine::Json::Kind;
  if constexpr (std::is_same_v<T, engine::Json>)
    return !value.is_null();
  else if constexpr (std::is_same_v<T, bool>)
    return value.kind() == Kind::Bool;
  else if constexpr (std::is_same_v<T, int32_t>)
    return value.kind() == Kind::Int32;
  else if constexpr (std::is_same_v<T, uint32_t>)
    return value.kind() == Kind::UInt32;
  else if constexpr (std::is_same_v<T, int64_t>)
    return value.kind() == Kind::Int64;
  else if constexpr (std::is_same_v<T, uint64_t>)
    return value.kind() == Kind::UInt64;
  else if constexpr (std::is_same_v<T, float>)
    return value.kind() == Kind::Float;
  else if constexpr (std::is_same_v<T, double>)
    return value.kind() == Kind::Double;
  else if constexpr (std::is_same_v<T, std::string>)
    return value.kind() == Kind::String;
  else if constexpr (std::is_same_v<T, char16_t>)
    return value.kind() == Kind::Char;
  else if constexpr (std::is_same_v<T, Dictionary>)
    return value.kind() == Kind::Object;
  else if constexpr (std::is_same_v<T, List>)
    return value.kind() == Kind::Array;
  else
    static_assert(sizeof(T) == 0, "Get<T>: T is not a kind a JSON value holds");
}

template <class T>
T CollectionsExtensions::Take(const engine::Json& value) {
  if constexpr (std::is_same_v<T, engine::Json>)
    return value;
  else if constexpr (std::is_same_v<T, bool>)
    return value.AsBool();
  else if constexpr (std::is_same_v<T, int32_t>)
    return value.AsInt32();
  else if constexpr (std::is_same_v<T, uint32_t>)
    return value.AsUInt32();
  else if constexpr (std::is_same_v<T, int64_t>)
    return value.AsInt64();
  else if constexpr (std::is_same_v<T, uint64_t>)
    return value.AsUInt64();
  else if constexpr (std::is_same_v<T, float>)
    return value.AsFloat();
  else if constexpr (std::is_same_v<T, double>)
    return value.AsDouble();
  else if constexpr (std::is_same_v<T, std::string>)
    return value.AsString();
  else if constexpr (std::is_same_v<T, char16_t>)
    return value.AsChar();
  else if constexpr (std::is_same_v<T, Dictionary>)
    return value.SharedObject();
  else
    return value.SharedArray();
}

template <class T>
T CollectionsExtensions::Get(JsonDictionaryArg dic, std::string_view key, T defaultValue) {
  const engine::Json* value = Find(dic, key);
  if (!value || !HoldsExactly<T>(*value)) return defaultValue;
  return Take<T>(*value);
}

template <engine::NamedEnum T>
T CollectionsExtensions::GetEnum(JsonDictionaryArg dic, std::string_view key) {
  const engine::Json* value = Find(dic, key);
  if (!value) return T{};
  if (value->is_null()) Fail(key, "GetEnum needs a value, not null");
  return EnumUtils::ParseEnum<T>(TextOf(*value), true);
}

template <engine::NamedEnum T, TextKeyedMap M>
T CollectionsExtensions::GetEnum(const M& dic, std::string_view key) {
  auto it = dic.find(typename M::key_type(key));
  if (it == dic.end()) return T{};
  using V = typename M::mapped_type;
  bool isNull = false;
  if constexpr (std::is_same_v<V, engine::Json>)
    isNull = it->second.is_null();
  else if constexpr (requires { it->second.has_value(); })
    isNull = !it->second.has_value();
  else if constexpr (std::is_pointer_v<V> || requires { it->second.get(); })
    isNull = it->second == nullptr;
  if (isNull) Fail(key, "GetEnum needs a value, not null");
  return EnumUtils::ParseEnum<T>(TextOf(it->second), true);
}

template <engine::NamedEnum T>
std::optional<std::vector<T>> CollectionsExtensions::GetEnumList(JsonDictionaryArg dic, std::string_view key) {
  List list = GetList(dic, key);
  if (!list) return std::nullopt;
  std::vector<T> result;
  result.reserve(list->size());
  for (std::size_t i = 0; i < list->size(); ++i) {
    const engine::Json& element = (*list)[i];
    if (!element.is_string())
      throw ArgumentError("JSON key \"" + std::string(key) + "\": element " + std::to_string(i) + " is " +
                          element.kindName() + ", not the text of a member of " +
                          engine::detail::DemangledName(typeid(T).name()));
    result.push_back(EnumUtils::ParseEnum<T>(element.AsString(), true));
  }
  return result;
}

}  // namespace Zorvo
