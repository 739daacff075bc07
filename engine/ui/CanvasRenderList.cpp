#include "engine/ui/CanvasRenderList.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasUpdater.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UIKinds.h"

namespace engine {
namespace {

struct Group {
  bool overlay;
  int layer;
  int order;
};

struct WalkState {
  int group;
  float alpha;
  bool blocksRaycasts;
  std::optional<Rect> clip;
};

struct Walker {
  std::vector<CanvasDrawEntry>& out;
  std::vector<Group>& groups;
  Ref<Canvas> root;
  bool overlay;

  static Rect Bounds(const RectTransform& rect) {
    Vector3 c[4];
    rect.GetWorldCorners(c);
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (int i = 1; i < 4; ++i) {
      minX = std::min(minX, c[i].x);
      maxX = std::max(maxX, c[i].x);
      minY = std::min(minY, c[i].y);
      maxY = std::max(maxY, c[i].y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
  }

  static Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }

  /// The object's rect transform, or null; the exact type is tried before the cast.
  static const RectTransform* RectOf(const SceneObject& o) {
    const Transform& t = o.transform();
    if (typeid(t) == typeid(RectTransform)) return static_cast<const RectTransform*>(&t);
    return detail::FastCast<const RectTransform>(&t);
  }

  void Walk(const SceneObject& o, WalkState state) {
    if (!o.activeInHierarchy()) return;
    const RectTransform* ownRect = RectOf(o);
    bool hiddenMaskGraphic = false;
    bool clips = false;
    bool hasGraphic = false;
    for (std::size_t i = 1; i < o.componentCount(); ++i) {
      Component& c = o.componentAt(i);
      const uint32_t kinds = UIKinds::Of(c);
      hasGraphic = hasGraphic || (kinds & UIKinds::kGraphic);
      if (kinds & UIKinds::kCanvas) {
        auto* canvas = static_cast<Canvas*>(&c);
        if (!canvas->enabled()) return;  // a disabled canvas hides its whole subtree
        bool startsGroup = canvas == root.Get() || canvas->overrideSorting;
        if (startsGroup) {
          groups.push_back({overlay, canvas->sortingLayerID, canvas->sortingOrder});
          state.group = static_cast<int>(groups.size()) - 1;
        }
      } else if (kinds & UIKinds::kCanvasGroup) {
        auto* group = static_cast<CanvasGroup*>(&c);
        if (!group->enabled()) continue;
        if (group->ignoreParentGroups) {
          state.alpha = group->alpha;
          state.blocksRaycasts = group->blocksRaycasts;
        } else {
          state.alpha *= group->alpha;
          state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
        }
      } else if (kinds & UIKinds::kMask) {
        auto* mask = static_cast<Mask*>(&c);
        if (!mask->enabled()) continue;
        clips = true;
        hiddenMaskGraphic = hiddenMaskGraphic || !mask->showMaskGraphic;
      } else if (kinds & UIKinds::kRectMask) {
        clips = clips || c.enabled();
      }
    }
    for (std::size_t i = 1; hasGraphic && i < o.componentCount(); ++i) {
      Component& c = o.componentAt(i);
      if (!UIKinds::Is(c, UIKinds::kGraphic)) continue;
      auto* graphic = static_cast<Graphic*>(&c);
      if (!graphic->isActiveAndEnabled() || !ownRect) continue;
      const Group& g = groups[static_cast<std::size_t>(state.group)];
      CanvasDrawEntry entry;
      entry.graphic = Ref<Graphic>(graphic);
      entry.rootCanvas = root;
      entry.sortingLayerID = g.layer;
      entry.sortingOrder = g.order;
      entry.alpha = state.alpha;
      entry.blocksRaycasts = state.blocksRaycasts;
      entry.visible = state.alpha * graphic->DrawnColor().a > 0 && !hiddenMaskGraphic;
      entry.clip = state.clip;
      entry.group = state.group;
      out.push_back(std::move(entry));
    }
    if (clips && ownRect) {
      Rect bounds = Bounds(*ownRect);
      state.clip = state.clip ? Intersect(*state.clip, bounds) : bounds;
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) Walk(o.childAt(i), state);
  }
};

// Scratch buffers, emptied at each use and so holding nothing from one world to the next.
std::vector<Group>& GroupBuffer() {
  static std::vector<Group> groups;
  return groups;
}

std::vector<CanvasDrawEntry>& EntryBuffer() {
  static std::vector<CanvasDrawEntry> entries;
  return entries;
}

}  // namespace

void CanvasRenderList::CollectDrawOrder(std::vector<CanvasDrawEntry>& out) {
  out.clear();
  std::vector<Group>& groups = GroupBuffer();
  groups.clear();
  for (const Ref<Canvas>& root : CanvasUpdater::RootCanvases()) {
    if (!root) continue;
    Walker walker{out, groups, root, root->renderMode == RenderMode::ScreenSpaceOverlay};
    walker.Walk(root->sceneObject(), WalkState{0, 1, true, std::nullopt});
  }
  // Groups keep their discovery order among equals; entries keep their walk order in a group.
  const auto drawsBefore = [&](const CanvasDrawEntry& a, const CanvasDrawEntry& b) {
    const Group& ga = groups[static_cast<std::size_t>(a.group)];
    const Group& gb = groups[static_cast<std::size_t>(b.group)];
    if (ga.overlay != gb.overlay) return !ga.overlay;
    if (ga.layer != gb.layer) return ga.layer < gb.layer;
    if (ga.order != gb.order) return ga.order < gb.order;
    return a.group < b.group;
  };
  // Most frames find the walk order already right (one group, or groups found in order):
  // then the stable sort would move every entry for nothing.
  if (!std::is_sorted(out.begin(), out.end(), drawsBefore)) std::stable_sort(out.begin(), out.end(), drawsBefore);
}

void CanvasRenderList::Build(std::vector<UIRenderItem>& out) {
  out.clear();
  std::vector<CanvasDrawEntry>& entries = EntryBuffer();
  CollectDrawOrder(entries);
  int depth = 0;
  // Entries of one root canvas come together: its mode and camera are looked up once.
  const Canvas* lastRoot = nullptr;
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> camera;
  for (const CanvasDrawEntry& e : entries) {
    Graphic* graphic = e.graphic.Get();
    if (!e.visible || !graphic) {
      ++depth;
      continue;
    }
    if (const Canvas* root = &*e.rootCanvas; root != lastRoot) {
      lastRoot = root;
      renderMode = root->renderMode;
      camera = root->ViewingCamera();
    }
    UIRenderItem item;
    item.graphic = e.graphic;
    graphic->transform().GetOwnRectWorldCorners(item.corners);
    item.renderMode = renderMode;
    item.camera = camera;
    item.sortingLayerID = e.sortingLayerID;
    item.sortingOrder = e.sortingOrder;
    item.depth = depth++;
    item.color = graphic->DrawnColor();
    item.color.a *= e.alpha;
    item.clip = e.clip;
    graphic->FillRenderItem(item);
    out.push_back(std::move(item));
  }
}

std::vector<UIRenderItem> CanvasRenderList::Build() {
  std::vector<UIRenderItem> items;
  Build(items);
  return items;
}

}  // namespace engine
