// Copying scene objects: a deep copy of a tree and of every component's serialised
// fields, with references into the copied tree remapped to the copy.
#include <stdexcept>
#include <unordered_map>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
namespace {

// The void pointer must have been made from an Object*, because the cast back does no adjustment
// for a derived type.
void VisitObjectFields(void* object, FieldVisitor& visitor) { static_cast<Object*>(object)->Fields(visitor); }

/// Writes references as the identity of the object they name.
class CopyWriter final : public DataWriter {
 public:
  // The generation is kept beside the slot so the reader can detect a dead target: slot 7,
  // generation 2 no longer resolves once that object is released and the slot moves to generation
  // 3.
  Json WriteReference(uint32_t slot, uint32_t generation) override {
    JsonObject o;
    o.Set("slot", Json(static_cast<int64_t>(slot)));
    o.Set("generation", Json(static_cast<int64_t>(generation)));
    return Json(std::move(o));
  }
};

/// Reads references back, mapping objects of the original tree to their copies.
class CopyReader final : public DataReader {
 public:
  CopyReader(const std::unordered_map<const Object*, Object*>& remap, std::string what)
      : DataReader(std::move(what)), remap_(remap) {}
  void ReadReference(const Json& spec, const ReferenceTarget& target) override {
    const JsonObject& o = spec.AsObject();
    Object* object = detail::ObjectTable::Find(static_cast<uint32_t>(o.At("slot").AsInt64()),
                                               static_cast<uint32_t>(o.At("generation").AsInt64()));
    if (!object) return;  // a dead reference copies as unset
    // An object outside the copied tree has no entry here, so the copy refers to the same object
    // as the original does.
    if (auto it = remap_.find(object); it != remap_.end()) object = it->second;
    target.assign(target.field, object);
  }

 private:
  // Held by reference, so the map must outlive the reader.
  const std::unordered_map<const Object*, Object*>& remap_;
};

// An original and its counterpart, queued while the structure is built so that fields can be
// copied afterwards.
struct CopyPair {
  const Object* from;
  Object* to;
};

// Builds the tree and its components recursively without copying their serialised fields,
// recording each transform and component in both remap and pairs. A throw frees the partial copy
// through its unique_ptr.
std::unique_ptr<SceneObject> CopyStructure(World& world, const SceneObject& original,
                                           std::unordered_map<const Object*, Object*>& remap,
                                           std::vector<CopyPair>& pairs) {
  auto copy =
      world.MakeDetached(original.name(), original.hasRectTransform() ? TransformKind::Rect : TransformKind::Plain);
  copy->SetActiveFlagForLoading(original.activeSelf());
  copy->SetTag(original.tag());
  copy->SetLayer(original.layer());
  remap[&original] = copy.get();
  remap[&original.transform()] = &copy->transform();
  pairs.push_back({&original.transform(), &copy->transform()});
  // Starts at 1 because the transform came with the new object and was paired above.
  for (std::size_t i = 1; i < original.componentCount(); ++i) {
    const Component& c = original.componentAt(i);
    const TypeInfo* info = TypeRegistry::Of(c);
    if (!info || !info->create)
      throw std::logic_error("cannot copy \"" + original.Path() + "\": component " + TypeRegistry::NameOf(c) +
                             " cannot be created by the engine");
    std::unique_ptr<Object> made = info->create();
    // Ownership passes from the Object pointer to a Component pointer; the downcast holds because
    // the type info came from a component.
    Component& added =
        copy->AttachForLoading(std::unique_ptr<Component>(static_cast<Component*>(made.release())), *info);
    added.SetEnabledForLoading(c.enabled());
    remap[&c] = &added;
    pairs.push_back({&c, &added});
  }
  for (std::size_t i = 0; i < original.childCount(); ++i)
    copy->AdoptChildForLoading(CopyStructure(world, original.childAt(i), remap, pairs));
  return copy;
}

}  // namespace

Ref<SceneObject> World::Instantiate(const SceneObject& original, Transform* parent, bool keepWorld) {
  std::unordered_map<const Object*, Object*> remap;
  std::vector<CopyPair> pairs;
  Vector3 worldPosition = original.transform().position();
  std::unique_ptr<SceneObject> copy = CopyStructure(*this, original, remap, pairs);

  CopyWriter writer;
  CopyReader reader(remap, "copy of " + original.Path());
  // Fields are copied only after the whole tree exists, so remap is complete and a first child can
  // refer to a later sibling's component.
  for (const CopyPair& p : pairs) {
    Json fields = writer.WriteFieldsWith(&VisitObjectFields, const_cast<Object*>(p.from));
    reader.ReadFieldsWith(fields, &VisitObjectFields, p.to, {});
  }

  // Taken before the unique_ptr is moved away; the object itself stays at the same address.
  SceneObject& placed = *copy;
  // The copy joins the parent's children only now, so copying an object under itself does not
  // recurse into the new copy. keepWorld matters only in this branch, and it restores position,
  // not rotation or scale.
  if (parent) {
    placed.parent_ = &parent->sceneObject();
    parent->sceneObject().children_.push_back(std::move(copy));
    // The active state depends on the parent, so it is worked out after linking, and the position
    // is settled before activation.
    RecomputeActive(placed, parent->sceneObject().activeInHierarchy_);
    if (keepWorld) placed.transform().SetPosition(worldPosition);
    if (placed.activeInHierarchy_) Activate(placed);
  } else {
    // A copy at the root keeps the original's place in the world.
    placed.transform().SetLocalPosition(worldPosition);
    placed.transform().SetLocalRotation(original.transform().rotation());
    placed.transform().SetLocalScale(original.transform().lossyScale());
    AddToScene(std::move(copy));
  }
  return Ref<SceneObject>(&placed);
}

}  // namespace engine
