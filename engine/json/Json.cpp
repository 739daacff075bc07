/*
 * Implements the lookup and editing of ordered JSON objects and the typed access, copying and
 * comparison of JSON values. An object keeps its entries in a vector, which gives the order, and
 * adds a hash index from key to position once it is large enough; lookups and edits by key go
 * through IndexOf. A value is a variant whose active alternative is its kind. Arrays and objects
 * sit behind shared pointers, so an edit through one Json shows in the others that share it, until
 * Clone separates them.
 */
#include "engine/json/Json.h"

#include <cmath>
#include <limits>

namespace engine {

// ---- JsonObject ----

std::size_t JsonObject::IndexOf(std::string_view key) const {
  // A non-empty index must cover every entry, since a miss in it is final and no linear search
  // follows. Keys must therefore not be changed through the mutable iterators. The map has no
  // lookup by string_view, hence the temporary string.
  if (!index_.empty()) {
    auto it = index_.find(std::string(key));
    return it == index_.end() ? npos : it->second;
  }
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].first == key) return i;
  return npos;
}

// Below the threshold the index is left empty, which is the sign for IndexOf to search linearly:
// 11 entries have no index, 12 do.
void JsonObject::RebuildIndex() {
  index_.clear();
  if (entries_.size() < kIndexThreshold) return;
  index_.reserve(entries_.size() * 2);
  for (std::size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
}

// The pointer goes into the entry vector, so adding or removing entries can invalidate it.
Json* JsonObject::Find(std::string_view key) {
  std::size_t i = IndexOf(key);
  return i == npos ? nullptr : &entries_[i].second;
}

const Json* JsonObject::Find(std::string_view key) const {
  std::size_t i = IndexOf(key);
  return i == npos ? nullptr : &entries_[i].second;
}

Json& JsonObject::At(std::string_view key) {
  if (Json* v = Find(key)) return *v;
  throw JsonError(JsonError::Kind::Access, "JSON object has no key \"" + std::string(key) + "\"", std::nullopt,
                  std::string(key));
}

const Json& JsonObject::At(std::string_view key) const {
  if (const Json* v = Find(key)) return *v;
  throw JsonError(JsonError::Kind::Access, "JSON object has no key \"" + std::string(key) + "\"", std::nullopt,
                  std::string(key));
}

Json& JsonObject::Set(std::string key, Json value) {
  // The lookup has to come before the key is moved into the new entry.
  std::size_t i = IndexOf(key);
  if (i != npos) {
    entries_[i].second = std::move(value);
    return entries_[i].second;
  }
  entries_.emplace_back(std::move(key), std::move(value));
  // An existing index gains just the new position. The 12th entry triggers the first build over
  // all entries; the 13th is then added alone with position 12.
  if (!index_.empty())
    index_.emplace(entries_.back().first, entries_.size() - 1);
  else if (entries_.size() >= kIndexThreshold)
    RebuildIndex();
  return entries_.back().second;
}

// Even reading an absent key adds it as null and may move the other entries; Find looks without
// changing the object.
Json& JsonObject::operator[](std::string_view key) {
  if (Json* v = Find(key)) return *v;
  return Set(std::string(key), Json());
}

bool JsonObject::Remove(std::string_view key) {
  std::size_t i = IndexOf(key);
  if (i == npos) return false;
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
  // Erasing shifts each later entry down by one, so stored positions would be stale. Dropping from
  // 12 entries to 11 discards the index.
  RebuildIndex();
  return true;
}

void JsonObject::Clear() {
  entries_.clear();
  index_.clear();
}

// ---- Json ----

Json::Json(std::shared_ptr<JsonArray> v) {
  // A null pointer leaves the value a JSON null, so AsArray does not meet an empty pointer from
  // here.
  if (v) value_ = std::move(v);
}

Json::Json(std::shared_ptr<JsonObject> v) {
  if (v) value_ = std::move(v);
}

const char* Json::KindName(Kind kind) {
  switch (kind) {
    case Kind::Null: return "null";
    case Kind::Bool: return "bool";
    case Kind::Int32: return "32-bit integer";
    case Kind::UInt32: return "unsigned 32-bit integer";
    case Kind::Int64: return "integer";
    case Kind::UInt64: return "unsigned 64-bit integer";
    case Kind::Float: return "float";
    case Kind::Double: return "number";
    case Kind::String: return "text";
    case Kind::Char: return "character";
    case Kind::Array: return "array";
    case Kind::Object: return "object";
  }
  return "?";
}

// Does not return, which is why the accessors below can end with this call and no return
// statement.
void Json::ThrowKind(const char* wanted) const {
  throw JsonError(JsonError::Kind::Access, std::string("JSON value is ") + kindName() + ", not " + wanted);
}

bool Json::is_integer() const {
  // kind() is the variant's index cast to Kind, so the enum and the variant's alternatives must
  // keep the same order.
  switch (kind()) {
    case Kind::Int32:
    case Kind::UInt32:
    case Kind::Int64:
    case Kind::UInt64: return true;
    default: return false;
  }
}

bool Json::is_number() const { return is_integer() || kind() == Kind::Float || kind() == Kind::Double; }

// This accessor and the other As ones demand the exact kind and convert nothing: a value holding
// int32_t 5 fails AsInt64, while IntegerValue returns 5.
bool Json::AsBool() const {
  if (auto* v = std::get_if<bool>(&value_)) return *v;
  ThrowKind("a bool");
}
int32_t Json::AsInt32() const {
  if (auto* v = std::get_if<int32_t>(&value_)) return *v;
  ThrowKind("a 32-bit integer");
}
uint32_t Json::AsUInt32() const {
  if (auto* v = std::get_if<uint32_t>(&value_)) return *v;
  ThrowKind("an unsigned 32-bit integer");
}
int64_t Json::AsInt64() const {
  if (auto* v = std::get_if<int64_t>(&value_)) return *v;
  ThrowKind("an integer");
}
uint64_t Json::AsUInt64() const {
  if (auto* v = std::get_if<uint64_t>(&value_)) return *v;
  ThrowKind("an unsigned 64-bit integer");
}
float Json::AsFloat() const {
  if (auto* v = std::get_if<float>(&value_)) return *v;
  ThrowKind("a float");
}
// A value holding an integer fails here; NumberValue takes integers and floats too.
double Json::AsDouble() const {
  if (auto* v = std::get_if<double>(&value_)) return *v;
  ThrowKind("a number");
}
char16_t Json::AsChar() const {
  if (auto* v = std::get_if<CharValue>(&value_)) return v->c;
  ThrowKind("a character");
}
const std::string& Json::AsString() const {
  if (auto* v = std::get_if<std::string>(&value_)) return *v;
  ThrowKind("text");
}

int64_t Json::IntegerValue() const {
  switch (kind()) {
    case Kind::Int32: return std::get<int32_t>(value_);
    case Kind::UInt32: return std::get<uint32_t>(value_);
    case Kind::Int64: return std::get<int64_t>(value_);
    case Kind::UInt64: {
      uint64_t v = std::get<uint64_t>(value_);
      // Compared as unsigned before the cast, which would otherwise turn large values negative:
      // 9223372036854775807 passes, 9223372036854775808 throws.
      if (v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        throw JsonError(JsonError::Kind::Access,
                        "JSON integer " + std::to_string(v) + " is beyond the 64-bit signed range");
      return static_cast<int64_t>(v);
    }
    default: ThrowKind("an integer");
  }
}

double Json::NumberValue() const {
  switch (kind()) {
    case Kind::Float: return std::get<float>(value_);
    case Kind::Double: return std::get<double>(value_);
    // Kept apart from the other integers because IntegerValue throws for the upper half of this
    // range.
    case Kind::UInt64: return static_cast<double>(std::get<uint64_t>(value_));
    case Kind::Int32:
    case Kind::UInt32:
    // Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
    case Kind::Int64: return static_cast<double>(IntegerValue());
    default: ThrowKind("a number");
  }
}

// Gives the shared array itself, not a copy, so changes show in every Json that shares it.
JsonArray& Json::AsArray() {
  if (auto* v = std::get_if<std::shared_ptr<JsonArray>>(&value_)) return **v;
  ThrowKind("an array");
}
const JsonArray& Json::AsArray() const {
  if (auto* v = std::get_if<std::shared_ptr<JsonArray>>(&value_)) return **v;
  ThrowKind("an array");
}
JsonObject& Json::AsObject() {
  if (auto* v = std::get_if<std::shared_ptr<JsonObject>>(&value_)) return **v;
  ThrowKind("an object");
}
const JsonObject& Json::AsObject() const {
  if (auto* v = std::get_if<std::shared_ptr<JsonObject>>(&value_)) return **v;
  ThrowKind("an object");
}

// The returned pointer shares ownership, so the array outlives this Json if need be. Another kind
// gives nullptr where AsArray would throw.
std::shared_ptr<JsonArray> Json::SharedArray() const {
  if (auto* v = std::get_if<std::shared_ptr<JsonArray>>(&value_)) return *v;
  return nullptr;
}
std::shared_ptr<JsonObject> Json::SharedObject() const {
  if (auto* v = std::get_if<std::shared_ptr<JsonObject>>(&value_)) return *v;
  return nullptr;
}

// Recurses through arrays and objects, so a value must not contain itself. Entries are set in
// their old order, which the copy keeps while building its own index.
Json Json::Clone() const {
  if (is_array()) {
    JsonArray copy;
    copy.reserve(AsArray().size());
    for (const Json& item : AsArray()) copy.push_back(item.Clone());
    return Json(std::move(copy));
  }
  if (is_object()) {
    JsonObject copy;
    for (const auto& [key, item] : AsObject()) copy.Set(key, item.Clone());
    return Json(std::move(copy));
  }
  // The remaining kinds hold their data directly, so a plain copy shares nothing.
  return *this;
}

bool Json::operator==(const Json& other) const {
  // Numbers of different kinds are unequal even when their values match: int32_t 5 is not int64_t
  // 5.
  if (kind() != other.kind()) return false;
  if (is_array()) {
    const auto& a = AsArray();
    const auto& b = other.AsArray();
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!(a[i] == b[i])) return false;
    return true;
  }
  if (is_object()) {
    const auto& a = AsObject().entries();
    const auto& b = other.AsObject().entries();
    if (a.size() != b.size()) return false;
    // Entries are compared position by position, so {"a":1,"b":2} differs from {"b":2,"a":1}.
    for (std::size_t i = 0; i < a.size(); ++i)
      if (a[i].first != b[i].first || !(a[i].second == b[i].second)) return false;
    return true;
  }
  // Arrays and objects are dealt with above because comparing their shared pointers would test
  // identity, not content. A NaN is unequal to itself here.
  return value_ == other.value_;
}

}  // namespace engine
