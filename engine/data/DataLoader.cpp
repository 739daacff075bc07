/*
 * Turns parsed JSON documents into detached trees of scene objects or into single assets, stopping
 * at the first mistake with an exception. A tree is built depth-first while its references to
 * scene objects are queued; once every root exists, the queue is bound by path and then the queued
 * checks run. References to assets and layouts are resolved through the world's resources while
 * their field is being read. An asset takes two calls, CreateAsset for the empty instance and then
 * FillAsset for its fields, and its reader refuses references to scene objects, so it has nothing
 * to bind afterwards.
 */
#include "engine/data/DataLoader.h"

#include "engine/core/Asset.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
namespace {

// Lets ReadFieldsWith, which takes a plain function pointer and a void*, reach the Fields of any
// Object. The cast back from void* adjusts nothing, so the address passed in must be that of the
// Object part.
void VisitObjectFields(void* object, FieldVisitor& visitor) { static_cast<Object*>(object)->Fields(visitor); }

/// Reads fields of one file; resolves asset and layout references at once and keeps
/// scene-object references until the whole tree exists.
class FileReader final : public DataReader {
 public:
  // `allowObjects` is true for scenes and layouts and false for assets, which have no tree of
  // their own to search.
  FileReader(std::string file, World& world, bool allowObjects)
      : DataReader(std::move(file)), world_(world), allowObjects_(allowObjects) {}

  // Checks the keys, the component type and the index before resolving anything. An asset or
  // layout is assigned at once; an object path is only queued, since the object it names may come
  // later in the file.
  void ReadReference(const Json& spec, const ReferenceTarget& target) override {
    if (!spec.is_object()) FailKind("reference {\"object\"|\"asset\"|\"layout\": path}", spec);
    const JsonObject& o = spec.AsObject();
    for (const auto& [key, value] : o)
      if (key != "object" && key != "asset" && key != "layout" && key != "component" && key != "index") {
        FieldScope scope(*this, key);
        Fail("unknown field of a reference");
      }
    // Null means the reference names no component type, and the target's own type alone decides
    // what fits. Index 0 is the first match.
    const TypeInfo* componentType = nullptr;
    int index = 0;
    if (const Json* c = o.Find("component")) {
      if (!c->is_string()) FailKind("type name", *c);
      componentType = TypeRegistry::Find(c->AsString());
      if (!componentType) Fail("unknown component type \"" + c->AsString() + "\"");
    }
    if (const Json* i = o.Find("index")) {
      if (!i->is_int64() || i->AsInt64() < 0) FailKind("index 0 or more", *i);
      index = static_cast<int>(i->AsInt64());
    }
    // Each kind present adds one: "asset" with "layout" gives 2 and "index" alone gives 0, and
    // both fail. Past this check one of the three lookups below must succeed.
    int kinds = o.Contains("object") + o.Contains("asset") + o.Contains("layout");
    if (kinds != 1) Fail("a reference names exactly one of \"object\", \"asset\" or \"layout\"");
    if (const Json* path = o.Find("asset")) {
      if (!path->is_string()) FailKind("resource path", *path);
      Asset& asset = world_.resources().LoadAssetObject(path->AsString());
      // `assign` refuses an asset of the wrong type by returning false, leaving it to this code to
      // word the error.
      if (!target.assign(target.field, &asset))
        Fail("asset \"" + path->AsString() + "\" is a " + TypeRegistry::NameOf(asset) + ", not a " +
             detail::DemangledName(target.typeName));
      return;
    }
    if (const Json* path = o.Find("layout")) {
      if (!path->is_string()) FailKind("resource path", *path);
      // A layout is a finished template of its own, so it can be searched now, while the reader
      // still stands on the field and Fail names the right place.
      Ref<SceneObject> layout = world_.resources().LoadTemplate(path->AsString());
      Bind(*layout, target, componentType, index, "layout \"" + path->AsString() + "\"");
      return;
    }
    // Neither "asset" nor "layout" was there, so the count above guarantees that this Find is not
    // null.
    const Json& path = *o.Find("object");
    if (!path.is_string()) FailKind("scene object path", path);
    if (!allowObjects_) Fail("an asset cannot refer to scene objects");
    // The path is copied now, for example objects[0].components[1].target, because the reader will
    // have left the field when the reference is bound. The target keeps the field's address, so
    // the object holding the field must stay where it is until then.
    pending_.push_back({target, path.AsString(), componentType, index, Path()});
  }

  bool authoredData() const override { return true; }

  // Puts the check off, where the base reader runs it at once: fields that refer to scene objects
  // are still unbound while the file is being read.
  void CheckAfterBinding(std::function<std::optional<std::string>()> check) override {
    checks_.push_back({std::move(check), Path()});
  }

  /// Binds the scene-object references once every object of the file exists, then runs
  /// the checks that needed them.
  void BindPending(const std::vector<std::unique_ptr<SceneObject>>& roots) {
    for (const Pending& p : pending_) {
      SceneObject* object = FindPath(roots, p.path);
      // Thrown directly with the saved path; Fail would name the place where the reader stands
      // now.
      if (!object) throw DataError(file() + ": " + p.fieldPath + ": no scene object at path \"" + p.path + "\"");
      Bind(*object, p.target, p.componentType, p.index, "\"" + p.path + "\"", &p.fieldPath);
    }
    // The checks come last because they may look at any of the references just bound.
    pending_.clear();
    RunChecks();
  }

  /// Runs the queued checks, in the order they were queued.
  void RunChecks() {
    // The list is taken out first, so a check that queues another cannot disturb this loop. The
    // new one stays in checks_ until the next call.
    std::vector<Check> checks;
    checks.swap(checks_);
    for (const Check& c : checks)
      if (auto error = c.check()) throw DataError(file() + ": " + c.fieldPath + ": " + *error);
  }

 private:
  // A reference to a scene object, waiting for the tree to be complete; `componentType` is null
  // when the reference named none.
  struct Pending {
    ReferenceTarget target;
    std::string path;
    const TypeInfo* componentType;
    int index;
    std::string fieldPath;
  };

  // Picks the part of `object` the target wants and stores it in the field. `fieldPath` is given
  // when the reader no longer stands on that field; without it the error takes the reader's
  // current path.
  void Bind(SceneObject& object, const ReferenceTarget& target, const TypeInfo* componentType, int index,
            const std::string& what, const std::string* fieldPath = nullptr) {
    Object* picked = target.pick(object, componentType, index);
    if (picked && target.assign(target.field, picked)) return;
    std::string wanted = componentType ? componentType->name : detail::DemangledName(target.typeName);
    // Index 0 is also what a reference without "index" gets, so only a higher one is worth naming.
    std::string message = what + " has no " + wanted + (index > 0 ? " at index " + std::to_string(index) : "");
    if (fieldPath) throw DataError(file() + ": " + *fieldPath + ": " + message);
    Fail(message);
  }

  // Follows a path one name at a time: for "Menu/Panel", "Menu" is sought among the roots and
  // "Panel" among its children. The first of several equal names wins and the search never turns
  // back to try another. A name containing '/' cannot be reached.
  static SceneObject* FindPath(const std::vector<std::unique_ptr<SceneObject>>& roots, const std::string& path) {
    std::size_t start = 0;
    SceneObject* current = nullptr;
    // `start` may equal the size: "Menu/" has a last, empty name, which then has to match a child
    // with an empty name.
    while (start <= path.size()) {
      std::size_t slash = path.find('/', start);
      std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
      SceneObject* next = nullptr;
      if (!current) {
        for (const auto& r : roots)
          if (r->name() == name) {
            next = r.get();
            break;
          }
      } else {
        for (std::size_t i = 0; i < current->childCount(); ++i)
          if (current->childAt(i).name() == name) {
            next = &current->childAt(i);
            break;
          }
      }
      if (!next) return nullptr;
      current = next;
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
    return current;
  }

  struct Check {
    std::function<std::optional<std::string>()> check;
    std::string fieldPath;
  };

  World& world_;
  bool allowObjects_;
  std::vector<Pending> pending_;
  std::vector<Check> checks_;
};

// Runs before the search for unknown keys, so a file of another format is reported as such and not
// by the first key that is new in it.
void CheckFormat(const JsonObject& root, DataReader& reader) {
  const Json* format = root.Find("format");
  if (!format) reader.Fail("missing \"format\" (expected 1)");
  if (!format->is_int64() || format->AsInt64() != DataLoader::kFormat) {
    FieldScope scope(reader, "format");
    reader.Fail("unsupported format (expected 1)");
  }
}

// Builds one object, then its children by recursion, and hands the detached tree to the caller.
// When something throws midway, the part built so far is freed by its unique_ptr.
std::unique_ptr<SceneObject> BuildObject(World& world, const Json& in, FileReader& reader) {
  if (!in.is_object()) reader.FailKind("object", in);
  const JsonObject& o = in.AsObject();
  for (const auto& [key, value] : o)
    if (key != "name" && key != "active" && key != "survivesSceneLoads" && key != "tag" && key != "layer" &&
        key != "transform" && key != "rectTransform" && key != "components" && key != "children") {
      FieldScope scope(reader, key);
      reader.Fail("unknown field");
    }
  const Json* name = o.Find("name");
  if (!name || !name->is_string()) reader.Fail("every object needs a \"name\" text");
  // Both are looked up before the object is made, because its transform kind is fixed at creation.
  // An object with neither gets a plain transform.
  const Json* transform = o.Find("transform");
  const Json* rectTransform = o.Find("rectTransform");
  if (transform && rectTransform) reader.Fail("an object has either a \"transform\" or a \"rectTransform\", not both");
  auto object = world.MakeDetached(name->AsString(), rectTransform ? TransformKind::Rect : TransformKind::Plain);
  if (const Json* active = o.Find("active")) {
    FieldScope scope(reader, "active");
    if (!active->is_bool()) reader.FailKind("bool", *active);
    object->SetActiveFlagForLoading(active->AsBool());
  }
  if (const Json* tag = o.Find("tag")) {
    FieldScope scope(reader, "tag");
    if (!tag->is_string() || tag->AsString().empty())
      reader.Fail("the tag of \"" + name->AsString() + "\" must be a non-empty text");
    object->SetTag(tag->AsString());
  }
  if (const Json* layer = o.Find("layer")) {
    FieldScope scope(reader, "layer");
    if (!layer->is_int64() || layer->AsInt64() < 0 || layer->AsInt64() > 31)
      reader.Fail("the layer of \"" + name->AsString() + "\" must be a whole number from 0 to 31, not " +
                  layer->Dump());
    object->SetLayer(static_cast<int>(layer->AsInt64()));
  }
  if (const Json* survives = o.Find("survivesSceneLoads")) {
    FieldScope scope(reader, "survivesSceneLoads");
    if (!survives->is_bool()) reader.FailKind("bool", *survives);
    object->SetSurvivesSceneLoadsForLoading(survives->AsBool());
  }
  if (transform) {
    FieldScope scope(reader, "transform");
    reader.ReadFieldsWith(*transform, &VisitObjectFields, &object->transform(), {});
  }
  // Fills the same transform() as above; the kind was settled at creation, and only the key in
  // error paths differs.
  if (rectTransform) {
    FieldScope scope(reader, "rectTransform");
    reader.ReadFieldsWith(*rectTransform, &VisitObjectFields, &object->transform(), {});
  }
  if (const Json* components = o.Find("components")) {
    FieldScope scope(reader, "components");
    if (!components->is_array()) reader.FailKind("array", *components);
    const auto& list = components->AsArray();
    for (std::size_t i = 0; i < list.size(); ++i) {
      FieldScope item(reader, i);
      const Json& c = list[i];
      if (!c.is_object()) reader.FailKind("object", c);
      const Json* type = c.AsObject().Find("type");
      if (!type || !type->is_string()) reader.Fail("every component needs a \"type\" text");
      const TypeInfo* info = TypeRegistry::Find(type->AsString());
      if (!info) reader.Fail("unknown type \"" + type->AsString() + "\"");
      // The unchecked cast to Component below relies on this test.
      if (info->kind != TypeInfo::Kind::Component) reader.Fail("\"" + info->name + "\" is not a component type");
      if (!info->create) reader.Fail("\"" + info->name + "\" is abstract and cannot be created");
      std::unique_ptr<Object> made = info->create();
      // A unique_ptr<Object> does not convert to a unique_ptr<Component>, so ownership passes
      // through a raw pointer. Nothing that can throw belongs between the release and the new
      // owner.
      auto* component = static_cast<Component*>(made.release());
      Component& added = object->AttachForLoading(std::unique_ptr<Component>(component), *info);
      if (const Json* enabled = c.AsObject().Find("enabled")) {
        FieldScope scope(reader, "enabled");
        if (!enabled->is_bool()) reader.FailKind("bool", *enabled);
        added.SetEnabledForLoading(enabled->AsBool());
      }
      // "type" and "enabled" are handled here and are no fields of the component, so they are
      // exempt from the unknown-field check.
      reader.ReadFieldsWith(c, &VisitObjectFields, &added, {"type", "enabled"});
    }
  }
  if (const Json* children = o.Find("children")) {
    FieldScope scope(reader, "children");
    if (!children->is_array()) reader.FailKind("array", *children);
    const auto& list = children->AsArray();
    for (std::size_t i = 0; i < list.size(); ++i) {
      FieldScope item(reader, i);
      object->AdoptChildForLoading(BuildObject(world, list[i], reader));
    }
  }
  return object;
}

}  // namespace

Json DataLoader::ParseDocument(std::string_view text, const std::string& file) {
  try {
    return Json::Parse(text);
  } catch (const JsonError& e) {
    // The parser may give no offset; the message then ends with the parser's own text.
    std::string where = e.offset() ? " at byte " + std::to_string(*e.offset()) : "";
    throw DataError(file + ": " + e.what() + where);
  }
}

std::vector<std::unique_ptr<SceneObject>> DataLoader::BuildObjects(World& world, const Json& document,
                                                                   const std::string& file) {
  FileReader reader(file, world, true);
  if (!document.is_object()) reader.FailKind("object", document);
  const JsonObject& root = document.AsObject();
  CheckFormat(root, reader);
  for (const auto& [key, value] : root)
    if (key != "format" && key != "objects") {
      FieldScope scope(reader, key);
      reader.Fail("unknown field");
    }
  std::vector<std::unique_ptr<SceneObject>> roots;
  const Json* objects = root.Find("objects");
  if (!objects) reader.Fail("missing \"objects\"");
  // Stays open to the end of the function and so covers the binding too, which is why queued
  // references and checks carry full paths of their own.
  FieldScope scope(reader, "objects");
  if (!objects->is_array()) reader.FailKind("array", *objects);
  const auto& list = objects->AsArray();
  for (std::size_t i = 0; i < list.size(); ++i) {
    FieldScope item(reader, i);
    // Growth of the vector moves only the pointers, not the objects, so field addresses queued in
    // the reader stay valid.
    roots.push_back(BuildObject(world, list[i], reader));
  }
  // Has to wait for the last root, since a path may lead into any tree of the list.
  reader.BindPending(roots);
  return roots;
}

// Looks only at the format and the type; other keys are judged by FillAsset. Both need a current
// world, as World::Current throws without one.
std::unique_ptr<Asset> DataLoader::CreateAsset(const Json& document, const std::string& file) {
  FileReader reader(file, World::Current(), false);
  if (!document.is_object()) reader.FailKind("object", document);
  CheckFormat(document.AsObject(), reader);
  const Json* type = document.AsObject().Find("type");
  if (!type || !type->is_string()) reader.Fail("an asset needs a \"type\" text");
  const TypeInfo* info = TypeRegistry::Find(type->AsString());
  if (!info) {
    FieldScope scope(reader, "type");
    reader.Fail("unknown type \"" + type->AsString() + "\"");
  }
  // Guards the unchecked cast to Asset in the last line.
  if (info->kind != TypeInfo::Kind::Asset) reader.Fail("\"" + info->name + "\" is not an asset type");
  if (!info->create) reader.Fail("\"" + info->name + "\" is abstract and cannot be created");
  std::unique_ptr<Object> made = info->create();
  return std::unique_ptr<Asset>(static_cast<Asset*>(made.release()));
}

// Expects the asset CreateAsset made from the same document; neither format nor type is checked
// again.
void DataLoader::FillAsset(Asset& asset, const Json& document, const std::string& file) {
  FileReader reader(file, World::Current(), false);
  reader.ReadFieldsWith(document, &VisitObjectFields, &asset, {"format", "type"});
  // With no scene-object references to bind, the queued checks can run as soon as the fields are
  // read. OnLoaded follows, so it sees an asset that has passed them.
  reader.RunChecks();
  asset.OnLoaded(reader);
}

}  // namespace engine
