/*
 * Moves the fields of a value from and to JSON by means of visitors: a visit function names each
 * field, and the visitor looks that name up in a JSON object or adds it to one. While reading, the
 * reader keeps the path of fields and indices entered, and Fail puts it before the message. A key
 * that no field asked for is an error, while a missing key leaves its field as it was. The codecs
 * for vectors and colours and the search for the part of an object that a reference means are here
 * too.
 */
#include "engine/data/Fields.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

// Joins the segments with dots, except before an index: "objects", "[2]", "transform" gives
// objects[2].transform.
std::string DataReader::Path() const {
  std::string path;
  for (const auto& segment : path_) {
    if (!path.empty() && segment[0] != '[') path += '.';
    path += segment;
  }
  return path;
}

void DataReader::PushField(std::string_view name) { path_.emplace_back(name); }

// The opening bracket is how Path tells an index from a field name.
void DataReader::PushIndex(std::size_t index) { path_.push_back("[" + std::to_string(index) + "]"); }

// At the top of a document the path is empty, and the message follows the file name directly.
void DataReader::Fail(const std::string& message) const {
  std::string path = Path();
  throw DataError(file_ + ": " + (path.empty() ? "" : path + ": ") + message);
}

// Runs the check at once, which suits a reader that leaves no reference unbound; others override
// this to wait. A returned text is the error, no value means the check passed.
void DataReader::CheckAfterBinding(std::function<std::optional<std::string>()> check) {
  if (auto error = check()) Fail(*error);
}

void DataReader::FailKind(const char* wanted, const Json& found) const {
  Fail(std::string("expected ") + wanted + ", found " + found.kindName());
}

namespace {

// Reads each visited field that the JSON object has and remembers every name visited, present or
// not, so that the leftover keys can be told afterwards.
class ReadVisitor final : public FieldVisitor {
 public:
  ReadVisitor(const JsonObject& object, DataReader& reader) : object_(object), reader_(reader) {}
  void Visit(std::string_view name, void* field, const FieldType& type) override {
    seen_.push_back(name);
    if (const Json* value = object_.Find(name)) {
      FieldScope scope(reader_, name);
      type.read(*value, field, reader_);
    }
  }
  bool Seen(std::string_view name) const { return std::find(seen_.begin(), seen_.end(), name) != seen_.end(); }

 private:
  const JsonObject& object_;
  DataReader& reader_;
  // Views, not copies: the names given to Visit must outlive the visitor.
  std::vector<std::string_view> seen_;
};

// Writes every field visited, whatever its value; nothing is left out for being a default.
class WriteVisitor final : public FieldVisitor {
 public:
  explicit WriteVisitor(DataWriter& writer) : writer_(writer) {}
  void Visit(std::string_view name, void* field, const FieldType& type) override {
    object_.Set(std::string(name), type.write(field, writer_));
  }
  // Moves the result out, so it is to be called once, after the visit.
  JsonObject Take() { return std::move(object_); }

 private:
  DataWriter& writer_;
  JsonObject object_;
};

// The fallback is for a missing key only; a value of another kind, null included, fails at that
// key.
float ReadFloat(const JsonObject& o, std::string_view key, float fallback, DataReader& r) {
  const Json* v = o.Find(key);
  if (!v) return fallback;
  if (!v->is_number()) {
    FieldScope scope(r, key);
    r.FailKind("number", *v);
  }
  return static_cast<float>(v->NumberValue());
}

void CheckKeys(const JsonObject& o, std::initializer_list<std::string_view> allowed, DataReader& r) {
  for (const auto& [key, value] : o) {
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
      FieldScope scope(r, key);
      r.Fail("unknown field");
    }
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Unknown keys can be told only after the visit has named the fields, so a bad value in a known
// field is reported first. With "type" ignored and a visit that names only "speed", the object
// {"type", "speed", "sped"} fails at "sped".
void DataReader::ReadFieldsWith(const Json& in, void (*visit)(void*, FieldVisitor&), void* value,
                                std::initializer_list<std::string_view> ignoredKeys) {
  if (!in.is_object()) FailKind("object", in);
  const JsonObject& object = in.AsObject();
  ReadVisitor visitor(object, *this);
  visit(value, visitor);
  for (const auto& [key, item] : object) {
    if (visitor.Seen(key)) continue;
    if (std::find(ignoredKeys.begin(), ignoredKeys.end(), key) != ignoredKeys.end()) continue;
    FieldScope scope(*this, key);
    Fail("unknown field");
  }
}

// `value` is not const because the same visit function serves reading, which writes through it.
Json DataWriter::WriteFieldsWith(void (*visit)(void*, FieldVisitor&), void* value) {
  WriteVisitor visitor(*this);
  visit(value, visitor);
  return Json(visitor.Take());
}

void FieldCodec<Vector2>::Read(const Json& in, Vector2& out, DataReader& r) {
  if (!in.is_object()) r.FailKind(kKind, in);
  const JsonObject& o = in.AsObject();
  CheckKeys(o, {"x", "y"}, r);
  // A missing coordinate becomes 0 and does not keep its former value: {"x": 3} gives (3, 0).
  // `out` is set only once both numbers have been read.
  out = {ReadFloat(o, "x", 0, r), ReadFloat(o, "y", 0, r)};
}

Json FieldCodec<Vector2>::Write(const Vector2& v, DataWriter&) {
  JsonObject o;
  // Widening to double loses nothing, so the cast in ReadFloat gives the same float back.
  o.Set("x", Json(static_cast<double>(v.x)));
  o.Set("y", Json(static_cast<double>(v.y)));
  return Json(std::move(o));
}

void FieldCodec<Vector3>::Read(const Json& in, Vector3& out, DataReader& r) {
  if (!in.is_object()) r.FailKind(kKind, in);
  const JsonObject& o = in.AsObject();
  CheckKeys(o, {"x", "y", "z"}, r);
  out = {ReadFloat(o, "x", 0, r), ReadFloat(o, "y", 0, r), ReadFloat(o, "z", 0, r)};
}

Json FieldCodec<Vector3>::Write(const Vector3& v, DataWriter&) {
  JsonObject o;
  o.Set("x", Json(static_cast<double>(v.x)));
  o.Set("y", Json(static_cast<double>(v.y)));
  o.Set("z", Json(static_cast<double>(v.z)));
  return Json(std::move(o));
}

// Takes either a text, where a missing alpha means opaque, or an object of channels, whose numbers
// are not limited to 0..1.
void FieldCodec<Color>::Read(const Json& in, Color& out, DataReader& r) {
  if (in.is_string()) {
    const std::string& text = in.AsString();
    if ((text.size() == 7 || text.size() == 9) && text[0] == '#') {
      float channels[4] = {1, 1, 1, 1};
      bool ok = true;
      // Runs three times for 7 characters and four times for 9, one pair of digits each. "#FF8000"
      // gives 1, 128/255 (about 0.5) and 0, and alpha keeps its 1.
      for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        int hi = HexDigit(text[1 + i * 2]), lo = HexDigit(text[2 + i * 2]);
        // The loop goes on after a bad digit; the channels are then dropped and the text fails
        // below.
        if (hi < 0 || lo < 0) ok = false;
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
      }
      if (ok) {
        out = {channels[0], channels[1], channels[2], channels[3]};
        return;
      }
    }
    r.Fail("\"" + text + "\" is not a colour of the form #RRGGBB or #RRGGBBAA");
  }
  if (!in.is_object()) r.FailKind(kKind, in);
  const JsonObject& o = in.AsObject();
  CheckKeys(o, {"r", "g", "b", "a"}, r);
  // Missing channels are 1, so {"a": 0.5} is half-transparent white.
  out = {ReadFloat(o, "r", 1, r), ReadFloat(o, "g", 1, r), ReadFloat(o, "b", 1, r), ReadFloat(o, "a", 1, r)};
}

// Uses the object form and not the text, which would round each channel to one of 256 steps.
Json FieldCodec<Color>::Write(const Color& v, DataWriter&) {
  JsonObject o;
  o.Set("r", Json(static_cast<double>(v.r)));
  o.Set("g", Json(static_cast<double>(v.g)));
  o.Set("b", Json(static_cast<double>(v.b)));
  o.Set("a", Json(static_cast<double>(v.a)));
  return Json(std::move(o));
}

namespace detail {

// Finds what a reference to `object` means. Without a component type the object itself comes
// first, then its transform, and `index` plays no part for these two; with one, only components
// are considered. Returns null when nothing fits.
Object* PickSceneObjectPart(SceneObject& object, const TypeInfo* componentType, int index, bool (*matches)(Object*)) {
  if (!componentType) {
    if (matches(&object)) return &object;
    if (matches(&object.transform())) return &object.transform();
  }
  int seen = 0;
  for (std::size_t i = 0; i < object.componentCount(); ++i) {
    Component& c = object.componentAt(i);
    if (componentType && !componentType->isInstance(&c)) continue;
    if (!matches(&c)) continue;
    // Counts only components that passed both tests: among A, B, A, asking for type A at index 1
    // gives the third component, and index 2 gives null.
    if (seen++ == index) return &c;
  }
  return nullptr;
}

}  // namespace detail
}  // namespace engine
