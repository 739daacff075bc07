#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

class Transform;
class World;

/// Which transform a scene object carries: a plain one, or a rect transform (UI elements).
enum class TransformKind { Plain, Rect };

/// A node of the scene tree: a name, its own active flag, a transform, its components
/// and its ordered children. The world owns the roots; an object owns its children and
/// its components. Refer to one with Ref<SceneObject>.
class SceneObject final : public Object {
 public:
  /// Creates an active object at the root of the running world's scene.
  static Ref<SceneObject> Create(std::string name);
  /// Creates an object under `parent` (or at the root when parent is unset).
  static Ref<SceneObject> Create(std::string name, Ref<Transform> parent);
  /// Creates a UI element (with a rect transform) under `parent`.
  static Ref<SceneObject> CreateUI(std::string name, Ref<Transform> parent);

  ~SceneObject() override;

  World& world() const { return *world_; }
  Transform& transform() const { return *transform_; }
  /// True when the transform is a rect transform.
  bool hasRectTransform() const;

  /// The object's tag, a name shared by objects of one kind ("Untagged" unless set).
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  /// True when the object carries this tag.
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  /// The object's layer, 0 to 31 (queries and checkers select objects by a mask of layers).
  int layer() const { return layer_; }
  /// Sets the layer; std::out_of_range naming the object unless 0 <= layer <= 31.
  void SetLayer(int layer);

  /// Its own active flag.
  bool activeSelf() const { return activeSelf_; }
  /// Active itself, and every ancestor active, and part of the scene (not a template).
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Sets its own flag; hooks of the subtree run as it becomes active or inactive.
  void SetActive(bool active);

  /// Adds a component; on an active object its OnCreate and OnEnable run before this returns.
  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  /// Removes and destroys one component at once (OnDisable, OnDestroy); the object stays.
  void RemoveComponent(Component& component);

  /// The first component that is a T (a class or an interface), or unset.
  template <class T>
  Ref<T> GetComponent() const;
  template <class T>
  std::vector<Ref<T>> GetComponents() const;
  /// The first T on this object or its descendants, depth-first; inactive ones only when asked.
  template <class T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;
  /// The first T on this object or its ancestors; inactive ones only when asked.
  template <class T>
  Ref<T> GetComponentInParent(bool includeInactive = false) const;

  std::size_t componentCount() const { return components_.size(); }
  Component& componentAt(std::size_t index) const { return *components_.at(index); }

  /// The parent object, or unset for a root.
  Ref<SceneObject> parent() const { return Ref<SceneObject>(parent_); }
  std::size_t childCount() const { return children_.size(); }
  SceneObject& childAt(std::size_t index) const { return *children_.at(index); }

  /// Kept when another scene replaces the loaded one (roots only; children go with their root).
  bool survivesSceneLoads() const { return survivesSceneLoads_; }
  /// True for objects of a loaded layout or template, which are copied, never run.
  bool isTemplate() const;

  /// The path of names from the root ("Canvas/MainMenu/Play").
  std::string Path() const;

  void Fields(FieldVisitor& visitor) override;

  // ---- used by the engine's loader and copier on objects not yet in the scene ----
  void SetActiveFlagForLoading(bool active) { activeSelf_ = active; }
  void SetSurvivesSceneLoadsForLoading(bool survives) { survivesSceneLoads_ = survives; }
  /// Attaches a component without running any hook.
  Component& AttachForLoading(std::unique_ptr<Component> component, const TypeInfo& type);
  void AdoptChildForLoading(std::unique_ptr<SceneObject> child);

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  struct Token {};

 public:
  SceneObject(Token, World& world, std::string name, TransformKind kind = TransformKind::Plain);

 private:
  Component& AttachComponent(std::unique_ptr<Component> component, const TypeInfo& type);
  template <class F>
  void VisitTree(bool includeInactive, F&& f) const;

  // What the frame's passes read (the transform, the parent, the flags, the components)
  // comes first, in the cache lines nearest the object's start; the tag comes last.
  Transform* transform_ = nullptr;
  SceneObject* parent_ = nullptr;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool survivesSceneLoads_ = false;
  bool inTemplates_ = false;  // a root held as a template
  bool inScene_ = false;      // a root of the scene
  bool destroying_ = false;
  int layer_ = 0;
  World* world_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::string tag_ = "Untagged";
};

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
  static_assert(!std::is_same_v<T, Transform>, "every scene object already has its transform");
  const TypeInfo& type = TypeRegistry::Ensure<T>();
  return static_cast<T&>(AttachComponent(std::make_unique<T>(std::forward<Args>(args)...), type));
}

template <class T>
Ref<T> SceneObject::GetComponent() const {
  for (const auto& c : components_)
    if (T* t = detail::FastCast<T>(c.get())) return Ref<T>(t);
  return {};
}

template <class T>
std::vector<Ref<T>> SceneObject::GetComponents() const {
  std::vector<Ref<T>> result;
  for (const auto& c : components_)
    if (T* t = detail::FastCast<T>(c.get())) result.emplace_back(t);
  return result;
}

template <class F>
void SceneObject::VisitTree(bool includeInactive, F&& f) const {
  // Depth-first, pre-order; f returns true to stop.
  struct Walker {
    bool includeInactive;
    F& f;
    bool Walk(const SceneObject& o) {
      if (!includeInactive && !o.activeInHierarchy()) return false;
      if (f(o)) return true;
      for (const auto& child : o.children_)
        if (Walk(*child)) return true;
      return false;
    }
  } walker{includeInactive, f};
  walker.Walk(*this);
}

template <class T>
Ref<T> SceneObject::GetComponentInChildren(bool includeInactive) const {
  Ref<T> found;
  VisitTree(includeInactive, [&](const SceneObject& o) {
    found = o.GetComponent<T>();
    return static_cast<bool>(found);
  });
  return found;
}

template <class T>
std::vector<Ref<T>> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<Ref<T>> found;
  VisitTree(includeInactive, [&](const SceneObject& o) {
    for (const auto& c : o.components_)
      if (T* t = detail::FastCast<T>(c.get())) found.emplace_back(t);
    return false;
  });
  return found;
}

template <class T>
Ref<T> SceneObject::GetComponentInParent(bool includeInactive) const {
  for (const SceneObject* o = this; o; o = o->parent_) {
    if (!includeInactive && !o->activeInHierarchy()) continue;
    if (auto found = o->GetComponent<T>()) return found;
  }
  return {};
}

template <class T>
Ref<T> Component::GetComponent() const {
  return sceneObject().GetComponent<T>();
}
template <class T>
Ref<T> Component::GetComponentInChildren(bool includeInactive) const {
  return sceneObject().GetComponentInChildren<T>(includeInactive);
}
template <class T>
Ref<T> Component::GetComponentInParent(bool includeInactive) const {
  return sceneObject().GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
