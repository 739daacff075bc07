#include "engine/ui/CanvasUpdater.h"

#include <algorithm>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/PerWorld.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

struct UpdaterState {
  World* world = nullptr;
  Subscription pass;
  std::vector<Ref<Canvas>> canvases;
  std::vector<Ref<Component>> layouts;
  // Reused buffers of the pass, so a steady frame allocates nothing.
  std::vector<Ref<Canvas>> roots;
  std::vector<Ref<Canvas>> canvasSnapshot;
  std::vector<RectTransform*> layoutRoots;
  std::vector<std::size_t> pathA, pathB;
};

UpdaterState& State() {
  static PerWorld<UpdaterState> state;
  return *state;
}

/// Starts the frame pass in the current world once something takes part in it.
void EnsurePass() {
  UpdaterState& s = State();
  World* world = World::TryCurrent();
  if (!world || (s.world == world && s.pass.active())) return;
  s.world = world;
  s.pass = world->OnBeforeLateUpdate([] { CanvasUpdater::UpdateCanvases(); });
}

template <class T>
void Remove(std::vector<Ref<T>>& list, const Object& object) {
  std::erase_if(list, [&](const Ref<T>& r) { return !r || r.Get() == &object; });
}

void PathOf(const SceneObject& o, std::vector<std::size_t>& out) {
  out.clear();
  for (const SceneObject* p = &o; p; p = p->parent().Get()) out.push_back(p->transform().GetSiblingIndex());
  std::reverse(out.begin(), out.end());
}

std::size_t Depth(const RectTransform& rect) {
  std::size_t depth = 0;
  for (const Transform* p = rect.parent(); p; p = p->parent()) ++depth;
  return depth;
}

}  // namespace

bool CanvasUpdater::HierarchyLess(const SceneObject& a, const SceneObject& b) {
  UpdaterState& s = State();
  PathOf(a, s.pathA);
  PathOf(b, s.pathB);
  return std::lexicographical_compare(s.pathA.begin(), s.pathA.end(), s.pathB.begin(), s.pathB.end());
}

void CanvasUpdater::Register(Canvas& canvas) {
  UpdaterState& s = State();
  Remove(s.canvases, canvas);
  s.canvases.emplace_back(&canvas);
  EnsurePass();
}

void CanvasUpdater::Unregister(Canvas& canvas) { Remove(State().canvases, canvas); }

void CanvasUpdater::RegisterLayout(Component& controller) {
  UpdaterState& s = State();
  Remove(s.layouts, controller);
  s.layouts.emplace_back(&controller);
  EnsurePass();
}

void CanvasUpdater::UnregisterLayout(Component& controller) { Remove(State().layouts, controller); }

std::span<const Ref<Canvas>> CanvasUpdater::RootCanvases() {
  UpdaterState& s = State();
  s.roots.clear();
  for (const auto& c : s.canvases)
    if (c && c->isActiveAndEnabled() && c->isRootCanvas()) s.roots.push_back(c);
  if (s.roots.size() > 1)
    std::stable_sort(s.roots.begin(), s.roots.end(), [](const Ref<Canvas>& a, const Ref<Canvas>& b) {
      return HierarchyLess(a->sceneObject(), b->sceneObject());
    });
  return s.roots;
}

void CanvasUpdater::UpdateCanvases() {
  UpdaterState& s = State();
  s.canvasSnapshot.assign(s.canvases.begin(), s.canvases.end());
  for (const auto& ref : s.canvasSnapshot) {
    Canvas* canvas = ref.Get();
    if (!canvas || !canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
    Ref<CanvasScaler> scaler = canvas->GetComponent<CanvasScaler>();
    if (scaler && scaler->enabled())
      scaler->Apply();
    else
      canvas->UpdateRootRect();
  }

  s.layoutRoots.clear();
  for (const auto& ref : s.layouts) {
    Component* controller = ref.Get();
    if (!controller || !controller->isActiveAndEnabled()) continue;
    auto* rect = detail::FastCast<RectTransform>(&controller->transform());
    if (!rect) continue;
    RectTransform* root = &LayoutRebuilder::LayoutRootOf(*rect);
    if (std::find(s.layoutRoots.begin(), s.layoutRoots.end(), root) == s.layoutRoots.end())
      s.layoutRoots.push_back(root);
  }
  // Outer roots first: an inner root's rectangle may be set by an outer layout.
  std::stable_sort(s.layoutRoots.begin(), s.layoutRoots.end(),
                   [](const RectTransform* a, const RectTransform* b) { return Depth(*a) < Depth(*b); });
  for (RectTransform* root : s.layoutRoots) LayoutRebuilder::ForceRebuildLayoutImmediate(*root);
}

}  // namespace engine
