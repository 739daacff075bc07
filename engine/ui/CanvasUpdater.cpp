#include "engine/ui/CanvasUpdater.h"

#include <algorithm>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/PerWorld.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutInterfaces.h"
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
  // This pass's layout roots (transient: raw pointers live only inside the pass).
  struct LayoutRoot {
    RectTransform* rect;
    uint64_t digest;
    bool readsContent;
    std::size_t depth;  // the number of ancestors, for the outer-first order
  };
  std::vector<LayoutRoot> layoutRoots;
  std::vector<std::size_t> pathA, pathB;
  // What each layout root was last laid out with, and the roots marked since the last pass.
  struct Built {
    Ref<RectTransform> root;
    Vector2 size;
    uint64_t digest = 0;
  };
  std::vector<Built> built, nextBuilt;
  std::vector<Ref<RectTransform>> marked;
  bool rebuilding = false;
  uint64_t rebuilds = 0;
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

uint64_t Mix(uint64_t digest, uint64_t value) { return (digest ^ value) * 0x100000001B3ull + (digest >> 29); }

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
  if (auto* rect = detail::FastCast<RectTransform>(&controller.transform())) NoteLayoutChange(*rect);
}

void CanvasUpdater::UnregisterLayout(Component& controller) {
  if (auto* rect = detail::FastCast<RectTransform>(&controller.transform())) NoteLayoutChange(*rect);
  Remove(State().layouts, controller);
}

void CanvasUpdater::NoteLayoutChange(RectTransform& rect) {
  UpdaterState& s = State();
  // The pass's own placements are its output, not a change; without layouts nothing is marked.
  if (s.rebuilding || s.layouts.empty()) return;
  RectTransform& root = LayoutRebuilder::LayoutRootOf(rect);
  if (!s.marked.empty() && s.marked.back().Get() == &root) return;
  s.marked.emplace_back(&root);
}

uint64_t CanvasUpdater::layoutRebuilds() { return State().rebuilds; }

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
    auto it = std::find_if(s.layoutRoots.begin(), s.layoutRoots.end(),
                           [&](const UpdaterState::LayoutRoot& r) { return r.rect == root; });
    if (it == s.layoutRoots.end()) it = s.layoutRoots.insert(it, {root, 0xCBF29CE484222325ull, false, Depth(*root)});
    // The root's digest covers which controllers take part and their properties.
    const auto* layout = detail::FastCast<ILayoutController>(controller);
    it->readsContent = it->readsContent || !layout || layout->ReadsContentSizes();
    it->digest = Mix(Mix(it->digest, ref.slot()), layout ? layout->PropertiesDigest() : 0);
  }
  // Outer roots first: an inner root's rectangle may be set by an outer layout. An
  // insertion sort keeps roots of one depth in their order and, unlike std::stable_sort,
  // needs no buffer, so an idle frame allocates nothing.
  for (std::size_t i = 1; i < s.layoutRoots.size(); ++i)
    for (std::size_t j = i; j > 0 && s.layoutRoots[j - 1].depth > s.layoutRoots[j].depth; --j)
      std::swap(s.layoutRoots[j - 1], s.layoutRoots[j]);
  s.nextBuilt.clear();
  // Reset however the rebuilds end, so a throwing controller does not stop later marks.
  struct Rebuilding {
    bool& flag;
    explicit Rebuilding(bool& f) : flag(f) { flag = true; }
    ~Rebuilding() { flag = false; }
  } rebuilding(s.rebuilding);
  for (const UpdaterState::LayoutRoot& root : s.layoutRoots) {
    const Rect before = root.rect->rect();
    const Vector2 size{before.width, before.height};
    const auto last = std::find_if(s.built.begin(), s.built.end(),
                                   [&](const UpdaterState::Built& b) { return b.root.Get() == root.rect; });
    const bool marked = std::any_of(s.marked.begin(), s.marked.end(),
                                    [&](const Ref<RectTransform>& m) { return m.Get() == root.rect; });
    const bool dirty =
        root.readsContent || marked || last == s.built.end() || !(last->size == size) || last->digest != root.digest;
    Vector2 laidOut = size;
    if (dirty) {
      LayoutRebuilder::ForceRebuildLayoutImmediate(*root.rect);
      ++s.rebuilds;
      const Rect after = root.rect->rect();
      laidOut = {after.width, after.height};
    }
    s.nextBuilt.push_back({Ref<RectTransform>(root.rect), laidOut, root.digest});
  }
  s.built.swap(s.nextBuilt);
  s.marked.clear();
}

}  // namespace engine
