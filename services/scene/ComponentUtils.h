#pragma once

#include <algorithm>
#include <climits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/system/ResourceUtils.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"

namespace Zorvo {

/// Helpers over scene objects and their components: filling references only when the
/// editor left them empty, searches of children and parents, copies of templates under a
/// parent with a chosen active state, destroying children, showing the first n of a set
/// of objects, and a renderer's sorting layer and sprite. References and pointers passed
/// in are used during the call only. Main thread only.
class ComponentUtils {
 public:
  // ---- filling references: a reference set in the editor always wins ----

  /// Fills an empty or destroyed field with the owner's own T.
  template <class T, class F>
  static void InitReferenceToComponent(const engine::Component& owner, engine::Ref<F>& field) {
    if (!field) field = owner.GetComponent<T>();
  }
  /// Fills an empty or destroyed field with the first T on the owner or its active descendants.
  template <class T, class F>
  static void InitReferenceToComponentInChildren(const engine::Component& owner, engine::Ref<F>& field) {
    if (!field) field = owner.GetComponentInChildren<T>();
  }
  /// Fills an empty or destroyed field with the first T on the owner or its active ancestors.
  template <class T, class F>
  static void InitReferenceToComponentInParent(const engine::Component& owner, engine::Ref<F>& field) {
    if (!field) field = owner.GetComponentInParent<T>();
  }
  /// Fills an empty or destroyed field (an engine object, or any base of the component)
  /// with the owner's component implementing interface T; unset when there is none.
  template <class T, class F>
  static void InitReferenceToInterface(const engine::Component& owner, engine::Ref<F>& field) {
    if (!field) field = owner.GetComponent<T>().template As<F>();
  }
  /// InitReferenceToInterface searched on the owner and its active descendants.
  template <class T, class F>
  static void InitReferenceToInterfaceInChildren(const engine::Component& owner, engine::Ref<F>& field) {
    if (!field) field = owner.GetComponentInChildren<T>().template As<F>();
  }
  /// InitReferenceToInterface searched on the owner and its active ancestors.
  template <class T, class F>
  static void InitReferenceToInterfaceInParent(const engine::Component& owner, engine::Ref<F>& field) {
    if (!field) field = owner.GetComponentInParent<T>().template As<F>();
  }
  /// Always overwrites the field with the first T on the owner or its active descendants.
  template <class T, class F>
  static void AssertReferenceToComponentInChildren(const engine::Component& owner, engine::Ref<F>& field) {
    field = owner.GetComponentInChildren<T>();
  }
  /// Always overwrites the field with the first T on the owner or its active ancestors.
  template <class T, class F>
  static void AssertReferenceToComponentInParent(const engine::Component& owner, engine::Ref<F>& field) {
    field = owner.GetComponentInParent<T>();
  }
  /// Fills the field with the owner's own T only when it holds no reference at all (a
  /// handle to a destroyed component counts as filled); returns the field.
  template <class T, class F>
  static engine::Ref<F> LazyLoadComponent(const engine::Component& owner, engine::Ref<F>& field) {
    if (!field.IsSet()) field = owner.GetComponent<T>();
    return field;
  }

  // ---- searches ----

  /// The first T on `parent` or its descendants, inactive objects only when asked.
  template <class T>
  static engine::Ref<T> GetComponentInChildren(const engine::Component& parent, bool includeInactive) {
    return parent.GetComponentInChildren<T>(includeInactive);
  }
  /// The first T on `child` or its ancestors, inactive ones only when asked.
  template <class T>
  static engine::Ref<T> GetComponentInParent(const engine::Component& child, bool includeInactive) {
    return child.GetComponentInParent<T>(includeInactive);
  }
  /// The first T on `parent` or its descendants (engine order) whose object is named
  /// exactly `name`; unset when none.
  template <class T>
  static engine::Ref<T> FindChildComponent(const engine::SceneObject& parent, std::string_view name,
                                           bool includeInactive) {
    for (const engine::Ref<T>& found : parent.GetComponentsInChildren<T>(includeInactive)) {
      const auto* component = dynamic_cast<const engine::Component*>(found.Get());
      if (component && component->sceneObject().name() == name) return found;
    }
    return {};
  }
  /// Depth-first pre-order over the transform tree, inactive objects included: the
  /// transform's own T, else the first found among its children in order; unset when none.
  template <class T>
  static engine::Ref<T> FindChildComponent(const engine::Transform& parentTransform) {
    if (auto own = parentTransform.sceneObject().GetComponent<T>()) return own;
    for (std::size_t i = 0; i < parentTransform.childCount(); ++i)
      if (auto found = FindChildComponent<T>(parentTransform.GetChild(i))) return found;
    return {};
  }
  /// The first direct child named exactly `name` (grandchildren are not searched); unset when none.
  static engine::Ref<engine::SceneObject> FindChild(const engine::Transform& parentTransform, std::string_view name);
  /// True when `parent` is set and is the component's own transform or one of its ancestors.
  static bool IsChildOf(const engine::Component& component, const engine::Ref<engine::Transform>& parent);
  /// Writes the objects of the descendants of `parentTransform` carrying a component of
  /// `type` into `children` from `startFromIndex` on, depth-first pre-order, stopping when
  /// the array is full; returns the next free index. The parent itself is not tested.
  /// IndexOutOfRangeError when `startFromIndex` lies outside the array.
  static int GetChildrenWithComponent(const engine::Transform& parentTransform, const engine::TypeInfo& type,
                                      std::span<engine::Ref<engine::SceneObject>> children, int startFromIndex);
  /// The first T of each descendant of `parentTransform` that has one, depth-first
  /// pre-order, inactive ones included; the parent itself is not included.
  template <class T>
  static std::vector<engine::Ref<T>> GetChildrenWithComponent(const engine::Transform& parentTransform) {
    std::vector<engine::Ref<T>> found;
    CollectChildren(parentTransform, found);
    return found;
  }
  /// Every live engine object that is a T: the scene's objects, inactive ones included,
  /// loaded templates and configuration assets, in the engine's table order. The engine
  /// keeps no hide flags, so none is left out.
  template <class T>
  static std::vector<engine::Ref<T>> FindAllObjectsOfType() {
    std::vector<engine::Ref<T>> found;
    engine::detail::ObjectTable::ForEachLive([&](engine::Object& object) {
      if (T* typed = dynamic_cast<T*>(&object)) found.emplace_back(typed);
    });
    return found;
  }

  // ---- copies of templates ----

  /// Copies a template scene object with its active flag set to `createActive` for the
  /// copy (the template's own flag is restored), so an active copy runs its creation
  /// hooks at the root; then moves it under `parentTransform` (the root when null) with
  /// the template's local position, rotation and scale.
  static engine::Ref<engine::SceneObject> InstantiateTemplate(engine::SceneObject& templateObject,
                                                              engine::Transform* parentTransform, bool createActive);
  /// Copies the template component's object inactive (the template's flag is restored),
  /// places the copy under `parentTransform` (the root when null) with the template's
  /// local placement, and only then activates it when `createActive`, so its creation
  /// hooks run under its parent. Returns the copy's T.
  template <class T>
  static engine::Ref<T> InstantiateTemplate(T& templateComponent, engine::Transform* parentTransform,
                                            bool createActive) {
    auto& templateObject = templateComponent.sceneObject();
    std::size_t index = ComponentIndex(templateObject, templateComponent);
    engine::Ref<engine::SceneObject> copy = CopyWithTemplateFlag(templateObject, false, parentTransform);
    engine::Ref<T> result(dynamic_cast<T*>(&copy->componentAt(index)));
    if (createActive) copy->SetActive(true);
    return result;
  }
  /// Loads the layout at `resourcePath` and copies it as InstantiateTemplate<T> does;
  /// returns the copy. engine::DataError when there is no such layout.
  static engine::Ref<engine::SceneObject> InstantiateTemplateFromPath(std::string_view resourcePath,
                                                                      engine::Transform* parentTransform,
                                                                      bool createActive);
  /// A copy of an existing component's object, as InstantiateTemplate<T>.
  template <class T>
  static engine::Ref<T> Duplicate(T& prototype, engine::Transform* parentTransform, bool createActive) {
    return InstantiateTemplate<T>(prototype, parentTransform, createActive);
  }

  // ---- destruction and activation ----

  /// Utilities::Destroy on every child's object (they go at the end of the frame).
  static void DestroyChildren(const engine::Transform& parent);
  /// Destroys the children now, first child first, until none is left.
  static void DestroyChildrenImmediate(const engine::Transform& parent);
  /// The first min(count, activeCount) objects get the flag `firstAreActive`, the rest its
  /// opposite. Elements are scene objects or components (meaning their objects).
  /// ArgumentError for a negative `activeCount`; DeadReferenceError for a dead element.
  template <class T>
  static void SetActiveCount(std::span<const engine::Ref<T>> objects, int activeCount, bool firstAreActive) {
    CheckActiveCount(activeCount);
    const std::size_t n = std::min(objects.size(), static_cast<std::size_t>(activeCount));
    for (std::size_t i = 0; i < objects.size(); ++i)
      ObjectOf(*objects[i]).SetActive(i < n ? firstAreActive : !firstAreActive);
  }
  template <class T>
  static void SetActiveCount(const std::vector<engine::Ref<T>>& objects, int activeCount, bool firstAreActive) {
    SetActiveCount(std::span<const engine::Ref<T>>(objects), activeCount, firstAreActive);
  }

  // ---- rendering ----

  /// The order value that leaves a renderer's sorting order unchanged.
  static constexpr int KEEP_ORDER = INT_MIN;
  /// When the component's object has a renderer: its sorting layer becomes `layerId` and
  /// its order `order`, unless `order` is KEEP_ORDER. Nothing without a renderer.
  static void SetSortingLayer(const engine::Component& component, int layerId, int order);
  /// When the image (a sprite renderer or a UI image: anything showing a named `sprite`)
  /// does not show `imageName`, it shows ResourceUtils::GetImageInAtlas(atlasName,
  /// imageName) instead, which may be no sprite. An image that shows no sprite gets it too.
  template <class Image>
    requires requires(Image& image) { image.sprite = std::string(); }
  static void SetImage(Image& image, std::string_view atlasName, std::string_view imageName) {
    if (image.sprite != imageName) image.sprite = ResourceUtils::GetImageInAtlas(atlasName, imageName);
  }

 private:
  template <class T>
  static void CollectChildren(const engine::Transform& parent, std::vector<engine::Ref<T>>& found) {
    for (std::size_t i = 0; i < parent.childCount(); ++i) {
      const engine::Transform& child = parent.GetChild(i);
      if (auto component = child.sceneObject().GetComponent<T>()) found.push_back(component);
      CollectChildren(child, found);
    }
  }
  static std::size_t ComponentIndex(const engine::SceneObject& object, const engine::Component& component);
  /// A copy made while the template's own flag is `activeForCopy`; the flag is restored.
  static engine::Ref<engine::SceneObject> CopyWithTemplateFlag(engine::SceneObject& templateObject, bool activeForCopy,
                                                               engine::Transform* parentTransform);
  static void CheckActiveCount(int activeCount);
  static engine::SceneObject& ObjectOf(engine::SceneObject& object) { return object; }
  template <class T>
  static engine::SceneObject& ObjectOf(T& component) {
    return dynamic_cast<engine::Component&>(component).sceneObject();
  }
};

}  // namespace Zorvo
