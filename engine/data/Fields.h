#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/json/Json.h"
#include "engine/math/Vector.h"

namespace engine {

class DataReader;
class DataWriter;
class SceneObject;
struct TypeInfo;

/// A load error in data the game's author wrote: the message names the file and the
/// field path ("Scenes/Game.json: objects[0].components[1].loadingScript: ...").
class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// How one C++ field type is read from and written to data.
struct FieldType {
  const char* kind;
  void (*read)(const Json& in, void* field, DataReader& reader);
  Json (*write)(const void* field, DataWriter& writer);
};

template <class T, class Enable = void>
struct FieldCodec;  // specialised below for every serialisable field type

template <class T>
const FieldType& FieldTypeOf() {
  static const FieldType type{
      FieldCodec<T>::kKind,
      [](const Json& in, void* field, DataReader& reader) { FieldCodec<T>::Read(in, *static_cast<T*>(field), reader); },
      [](const void* field, DataWriter& writer) {
        return FieldCodec<T>::Write(*static_cast<const T*>(field), writer);
      }};
  return type;
}

/// Visits the serialised fields of an object or record, in order:
///   void Fields(engine::FieldVisitor& v) override { Base::Fields(v); v("speed", speed); }
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  template <class T>
  void operator()(std::string_view name, T& field) {
    Visit(name, &field, FieldTypeOf<T>());
  }
  virtual void Visit(std::string_view name, void* field, const FieldType& type) = 0;
};

/// What a reference field needs to take the object a reference names.
struct ReferenceTarget {
  void* field;
  /// Stores the object in the field; false when the object is not of the field's type.
  bool (*assign)(void* field, Object* object);
  /// The object a scene-object reference gives this field: the object itself, its
  /// transform, or its component of the field's type (`componentType`, `index`).
  Object* (*pick)(SceneObject& object, const TypeInfo* componentType, int index);
  const char* typeName;
};

/// The context of reading data into fields: where the reader is (file and field path)
/// and how references are resolved.
class DataReader {
 public:
  explicit DataReader(std::string file) : file_(std::move(file)) {}
  virtual ~DataReader() = default;

  const std::string& file() const { return file_; }
  /// The field path of the value being read ("objects[0].components[1].speed").
  std::string Path() const;
  void PushField(std::string_view name);
  void PushIndex(std::size_t index);
  void Pop() { path_.pop_back(); }
  /// Throws DataError naming the file and the field path.
  [[noreturn]] void Fail(const std::string& message) const;
  [[noreturn]] void FailKind(const char* wanted, const Json& found) const;

  /// Reads one reference value (null, or an object naming a scene object, asset or layout).
  virtual void ReadReference(const Json& spec, const ReferenceTarget& target) = 0;

  /// A check of a value that needs the objects its references name (a method name that
  /// must exist on the referenced component): it returns an error message, or nothing.
  /// It runs once every reference of the file is bound (here, at once); an error becomes
  /// a DataError naming the file and the field path of this call.
  virtual void CheckAfterBinding(std::function<std::optional<std::string>()> check);
  /// True when reading a file the game's author wrote, where incomplete values are load
  /// errors; false for copies of live objects (Instantiate), whose references may have died.
  virtual bool authoredData() const { return false; }

  /// Reads a record or an object's fields from a JSON object; keys no field names are
  /// errors, except those in `ignoredKeys`.
  template <class T>
  void ReadFields(const Json& in, T& value, std::initializer_list<std::string_view> ignoredKeys = {});
  void ReadFieldsWith(const Json& in, void (*visit)(void*, FieldVisitor&), void* value,
                      std::initializer_list<std::string_view> ignoredKeys);

 private:
  std::string file_;
  std::vector<std::string> path_;
};

/// The context of writing fields to data.
class DataWriter {
 public:
  virtual ~DataWriter() = default;
  virtual Json WriteReference(uint32_t slot, uint32_t generation) = 0;

  template <class T>
  Json WriteFields(T& value);
  Json WriteFieldsWith(void (*visit)(void*, FieldVisitor&), void* value);
};

/// RAII step into a named field or an index of the reader's path.
class FieldScope {
 public:
  FieldScope(DataReader& reader, std::string_view name) : reader_(reader) { reader.PushField(name); }
  FieldScope(DataReader& reader, std::size_t index) : reader_(reader) { reader.PushIndex(index); }
  ~FieldScope() { reader_.Pop(); }
  FieldScope(const FieldScope&) = delete;
  FieldScope& operator=(const FieldScope&) = delete;

 private:
  DataReader& reader_;
};

template <class T>
void DataReader::ReadFields(const Json& in, T& value, std::initializer_list<std::string_view> ignoredKeys) {
  ReadFieldsWith(
      in, [](void* v, FieldVisitor& visitor) { static_cast<T*>(v)->Fields(visitor); }, &value, ignoredKeys);
}

template <class T>
Json DataWriter::WriteFields(T& value) {
  return WriteFieldsWith([](void* v, FieldVisitor& visitor) { static_cast<T*>(v)->Fields(visitor); }, &value);
}

// ---- codecs ----

template <>
struct FieldCodec<bool> {
  static constexpr const char* kKind = "bool";
  static void Read(const Json& in, bool& out, DataReader& r) {
    if (!in.is_bool()) r.FailKind(kKind, in);
    out = in.AsBool();
  }
  static Json Write(bool v, DataWriter&) { return Json(v); }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static constexpr const char* kKind = "integer";
  static void Read(const Json& in, T& out, DataReader& r) {
    if (!in.is_integer()) r.FailKind(kKind, in);
    int64_t v = in.IntegerValue();
    if constexpr (std::is_signed_v<T>) {
      if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
          v > static_cast<int64_t>(std::numeric_limits<T>::max()))
        r.Fail("integer " + std::to_string(v) + " is out of range");
    } else {
      if (v < 0 || static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<T>::max()))
        r.Fail("integer " + std::to_string(v) + " is out of range");
    }
    out = static_cast<T>(v);
  }
  static Json Write(T v, DataWriter&) {
    if constexpr (std::is_signed_v<T>)
      return Json(static_cast<int64_t>(v));
    else
      return Json(static_cast<int64_t>(v));
  }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static constexpr const char* kKind = "number";
  static void Read(const Json& in, T& out, DataReader& r) {
    if (!in.is_number()) r.FailKind(kKind, in);
    out = static_cast<T>(in.NumberValue());
  }
  static Json Write(T v, DataWriter&) { return Json(static_cast<double>(v)); }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static constexpr const char* kKind = "enumeration member";
  static void Read(const Json& in, E& out, DataReader& r) {
    using U = std::underlying_type_t<E>;
    if (in.is_integer()) {
      out = static_cast<E>(static_cast<U>(in.IntegerValue()));
      return;
    }
    if constexpr (NamedEnum<E>) {
      if (in.is_string()) {
        if (auto v = EnumFromName<E>(in.AsString())) {
          out = *v;
          return;
        }
        r.Fail("\"" + in.AsString() + "\" is not a member of the enumeration");
      }
    }
    r.FailKind(kKind, in);
  }
  static Json Write(E v, DataWriter&) {
    if constexpr (NamedEnum<E>) return Json(EnumName(v));
    return Json(static_cast<int64_t>(v));
  }
};

template <>
struct FieldCodec<std::string> {
  static constexpr const char* kKind = "text";
  static void Read(const Json& in, std::string& out, DataReader& r) {
    if (!in.is_string()) r.FailKind(kKind, in);
    out = in.AsString();
  }
  static Json Write(const std::string& v, DataWriter&) { return Json(v); }
};

template <>
struct FieldCodec<Json> {
  static constexpr const char* kKind = "JSON value";
  static void Read(const Json& in, Json& out, DataReader&) { out = in.Clone(); }
  static Json Write(const Json& v, DataWriter&) { return v.Clone(); }
};

template <>
struct FieldCodec<Vector2> {
  static constexpr const char* kKind = "vector {\"x\", \"y\"}";
  static void Read(const Json& in, Vector2& out, DataReader& r);
  static Json Write(const Vector2& v, DataWriter&);
};

template <>
struct FieldCodec<Vector3> {
  static constexpr const char* kKind = "vector {\"x\", \"y\", \"z\"}";
  static void Read(const Json& in, Vector3& out, DataReader& r);
  static Json Write(const Vector3& v, DataWriter&);
};

template <>
struct FieldCodec<Color> {
  static constexpr const char* kKind = "colour {\"r\", \"g\", \"b\", \"a\"} or \"#RRGGBB[AA]\"";
  static void Read(const Json& in, Color& out, DataReader& r);
  static Json Write(const Color& v, DataWriter&);
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static constexpr const char* kKind = "array";
  static void Read(const Json& in, std::vector<T>& out, DataReader& r) {
    if (!in.is_array()) r.FailKind(kKind, in);
    const auto& items = in.AsArray();
    out.clear();
    out.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
      FieldScope scope(r, i);
      FieldCodec<T>::Read(items[i], out[i], r);
    }
  }
  static Json Write(const std::vector<T>& v, DataWriter& w) {
    JsonArray items;
    items.reserve(v.size());
    for (const T& item : v) items.push_back(FieldCodec<T>::Write(item, w));
    return Json(std::move(items));
  }
};

/// An optional field: null or absent in the data means "none", which differs from an
/// empty value.
template <class T>
struct FieldCodec<std::optional<T>> {
  static constexpr const char* kKind = FieldCodec<T>::kKind;
  static void Read(const Json& in, std::optional<T>& out, DataReader& r) {
    if (in.is_null()) {
      out.reset();
      return;
    }
    out.emplace();
    FieldCodec<T>::Read(in, *out, r);
  }
  static Json Write(const std::optional<T>& v, DataWriter& w) { return v ? FieldCodec<T>::Write(*v, w) : Json(); }
};

template <class T>
struct FieldCodec<std::map<std::string, T>> {
  static constexpr const char* kKind = "object";
  static void Read(const Json& in, std::map<std::string, T>& out, DataReader& r) {
    if (!in.is_object()) r.FailKind(kKind, in);
    out.clear();
    for (const auto& [key, item] : in.AsObject()) {
      FieldScope scope(r, key);
      FieldCodec<T>::Read(item, out[key], r);
    }
  }
  static Json Write(const std::map<std::string, T>& v, DataWriter& w) {
    JsonObject object;
    for (const auto& [key, item] : v) object.Set(key, FieldCodec<T>::Write(item, w));
    return Json(std::move(object));
  }
};

/// A value record: any non-object class with a Fields(FieldVisitor&) member.
template <class T>
concept FieldRecord = !std::is_base_of_v<Object, T> && requires(T& t, FieldVisitor& v) { t.Fields(v); };

template <FieldRecord T>
struct FieldCodec<T> {
  static constexpr const char* kKind = "object";
  static void Read(const Json& in, T& out, DataReader& r) {
    if (!in.is_object()) r.FailKind(kKind, in);
    r.ReadFields(in, out);
  }
  static Json Write(const T& v, DataWriter& w) { return w.WriteFields(const_cast<T&>(v)); }
};

namespace detail {
Object* PickSceneObjectPart(SceneObject& object, const TypeInfo* componentType, int index, bool (*matches)(Object*));
template <class T>
bool IsA(Object* o) {
  return dynamic_cast<T*>(o) != nullptr;
}
}  // namespace detail

template <class T>
struct FieldCodec<Ref<T>> {
  static constexpr const char* kKind = "reference";
  static void Read(const Json& in, Ref<T>& out, DataReader& r) {
    ReferenceTarget target{&out,
                           [](void* field, Object* object) {
                             T* typed = dynamic_cast<T*>(object);
                             if (!typed) return false;
                             *static_cast<Ref<T>*>(field) = Ref<T>(typed);
                             return true;
                           },
                           [](SceneObject& object, const TypeInfo* componentType, int index) {
                             return detail::PickSceneObjectPart(object, componentType, index, &detail::IsA<T>);
                           },
                           typeid(T).name()};
    if (in.is_null()) {
      out.Reset();
      return;
    }
    r.ReadReference(in, target);
  }
  static Json Write(const Ref<T>& v, DataWriter& w) {
    if (!v.IsSet()) return Json();
    return w.WriteReference(v.slot(), v.generation());
  }
};

}  // namespace engine
