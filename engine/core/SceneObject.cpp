/*
 * Builds scene tree nodes, links components and children to them, and tears them down. Creation,
 * activation, attachment and removal go through the World, whereas the loading variants only set
 * the links and leave the World untold. An object owns its components and children through
 * unique_ptr; the parent, owner and transform links are plain back pointers.
 */
#include "engine/core/SceneObject.h"

#include <stdexcept>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/ui/RectTransform.h"

namespace engine {

SceneObject::SceneObject(Token, World& world, std::string name, TransformKind kind) : world_(&world) {
  SetName(std::move(name));
  std::unique_ptr<Transform> transform =
      kind == TransformKind::Rect ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
  transform->owner_ = this;
  // Taken before the move below empties the unique_ptr; components_ owns the transform from then
  // on.
  transform_ = transform.get();
  components_.push_back(std::move(transform));
}

SceneObject::~SceneObject() {
  // Children first, then components, so no component outlives the object it names.
  children_.clear();
  while (!components_.empty()) components_.pop_back();
}

Ref<SceneObject> SceneObject::Create(std::string name) { return World::Current().CreateObject(std::move(name)); }

Ref<SceneObject> SceneObject::Create(std::string name, Ref<Transform> parent) {
  World& world = World::Current();
  // A destroyed parent tests false just as an unset one does, so either passes nullptr instead of
  // throwing.
  return world.CreateObject(std::move(name), parent ? &parent->sceneObject() : nullptr);
}

Ref<SceneObject> SceneObject::CreateUI(std::string name, Ref<Transform> parent) {
  World& world = World::Current();
  return world.CreateObject(std::move(name), parent ? &parent->sceneObject() : nullptr, TransformKind::Rect);
}

bool SceneObject::hasRectTransform() const { return detail::FastCast<const RectTransform>(transform_) != nullptr; }

void SceneObject::SetLayer(int layer) {
  // Checked before the assignment, so a rejected value such as 32 leaves the old layer in place.
  if (layer < 0 || layer > 31)
    throw std::out_of_range("the layer of \"" + Path() + "\" must be from 0 to 31, not " + std::to_string(layer));
  layer_ = layer;
}

void SceneObject::SetActive(bool active) { world_->SetActive(*this, active); }

Component& SceneObject::AttachComponent(std::unique_ptr<Component> component, const TypeInfo& type) {
  // Owner and hooks are set first, so the World is handed a component that already knows its
  // object.
  component->owner_ = this;
  component->hooks_ = type.hooks;
  // Stays valid when components_ grows, since the vector moves the pointers and not the
  // components.
  Component& added = *component;
  components_.push_back(std::move(component));
  world_->AttachedComponent(added);
  return added;
}

Component& SceneObject::AttachForLoading(std::unique_ptr<Component> component, const TypeInfo& type) {
  component->owner_ = this;
  component->hooks_ = type.hooks;
  Component& added = *component;
  components_.push_back(std::move(component));
  return added;
}

void SceneObject::AdoptChildForLoading(std::unique_ptr<SceneObject> child) {
  child->parent_ = this;
  // Its placement follows this parent from now on.
  child->transform().InvalidateWorld();
  children_.push_back(std::move(child));
}

void SceneObject::RemoveComponent(Component& component) { world_->RemoveComponentNow(component); }

bool SceneObject::isTemplate() const {
  const SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  // The flag is read from the root alone, so a nested object answers as its root does.
  return o->inTemplates_;
}

std::string SceneObject::Path() const {
  std::string path = name();
  // Names are prepended while climbing: "Play", then "MainMenu/Play", then "Canvas/MainMenu/Play".
  for (const SceneObject* p = parent_; p; p = p->parent_) path = p->name() + "/" + path;
  return path;
}

void SceneObject::Fields(FieldVisitor&) {}

}  // namespace engine
