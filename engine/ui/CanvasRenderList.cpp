#include "engine/ui/CanvasRenderList.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <typeinfo>

#include "engine/core/PerWorld.h"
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
  /// The root canvas's place in the kept roots.
  std::size_t root;
};

struct WalkState {
  int group;
  float alpha;
  bool blocksRaycasts;
  std::optional<Rect> clip;
};

/// A root canvas the walk went over, with what its items take from it.
struct RootView {
  Ref<Canvas> canvas;
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> camera;
};

/// The values the walk read from one canvas, canvas group or mask, kept to tell when
/// one of them changed (these are plain fields, written without notice).
struct Watched {
  Ref<Component> component;
  uint32_t kinds = 0;
  bool enabled = true;
  // A canvas's sorting and mode.
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  bool overrideSorting = false;
  int sortingOrder = 0;
  int sortingLayerID = 0;
  // A canvas group's values.
  float alpha = 1;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
  // A mask's setting and the placement its clip was taken from.
  bool showMaskGraphic = true;
  uint64_t placement = 0;

  bool operator==(const Watched&) const = default;
};

/// The transform's placement version: reading its position works out a dirty placement,
/// and every working out is counted, so an unchanged count means unchanged corners.
uint64_t Placement(const Transform& t) {
  (void)t.position();
  return t.worldRecomputations();
}

/// What the walk reads of `c`, one of the kinds it watches.
Watched Watch(Component& c, uint32_t kinds) {
  Watched w;
  w.component = Ref<Component>(&c);
  w.kinds = kinds;
  w.enabled = c.enabled();
  if (kinds & UIKinds::kCanvas) {
    const auto& canvas = static_cast<const Canvas&>(c);
    w.renderMode = canvas.renderMode;
    w.overrideSorting = canvas.overrideSorting;
    w.sortingOrder = canvas.sortingOrder;
    w.sortingLayerID = canvas.sortingLayerID;
  } else if (kinds & UIKinds::kCanvasGroup) {
    const auto& group = static_cast<const CanvasGroup&>(c);
    w.alpha = group.alpha;
    w.blocksRaycasts = group.blocksRaycasts;
    w.ignoreParentGroups = group.ignoreParentGroups;
  } else {
    if (kinds & UIKinds::kMask) w.showMaskGraphic = static_cast<const Mask&>(c).showMaskGraphic;
    w.placement = Placement(c.transform());
  }
  return w;
}

Rect BoundsOf(const Vector3 c[4]) {
  float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
  for (int i = 1; i < 4; ++i) {
    minX = std::min(minX, c[i].x);
    maxX = std::max(maxX, c[i].x);
    minY = std::min(minY, c[i].y);
    maxY = std::max(maxY, c[i].y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

/// Takes the graphic's corners, their bounds and the placement they belong to.
void Place(CanvasDrawEntry& e, const Transform& t) {
  t.GetOwnRectWorldCorners(e.corners);
  e.placement = t.worldRecomputations();
  e.bounds = BoundsOf(e.corners);
}

// Items are filled from a blank copied byte for byte and compared byte for byte: a text
// is then compared as the view it is (of the graphic's own field, never read through),
// and an item filled the same way as the kept one is equal to it in every byte.
static_assert(std::is_trivially_copyable_v<UIRenderItem>);

/// The empty item every fill starts from (a constant).
const UIRenderItem& BlankItem() {
  static const UIRenderItem blank{};
  return blank;
}

bool SameBytes(const UIRenderItem& a, const UIRenderItem& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

/// The list kept between calls, for one world.
struct Kept {
  std::vector<CanvasDrawEntry> entries;
  std::vector<UIRenderItem> items;
  std::vector<int> targets;
  std::vector<Group> groups;
  std::vector<RootView> roots;
  std::vector<Watched> watched;
  UIRenderItem scratch;
  bool treeChanged = true;
  CanvasRenderList::Rebuilds rebuilds;
};

Kept& State() {
  static PerWorld<Kept> kept;
  return *kept;
}

struct Walker {
  Kept& kept;
  Ref<Canvas> root;
  std::size_t rootIndex;
  bool overlay;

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
        kept.watched.push_back(Watch(c, kinds));
        bool startsGroup = canvas == root.Get() || canvas->overrideSorting;
        if (startsGroup) {
          kept.groups.push_back({overlay, canvas->sortingLayerID, canvas->sortingOrder, rootIndex});
          state.group = static_cast<int>(kept.groups.size()) - 1;
        }
      } else if (kinds & UIKinds::kCanvasGroup) {
        auto* group = static_cast<CanvasGroup*>(&c);
        if (!group->enabled()) continue;
        kept.watched.push_back(Watch(c, kinds));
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
        kept.watched.push_back(Watch(c, kinds));
        clips = true;
        hiddenMaskGraphic = hiddenMaskGraphic || !mask->showMaskGraphic;
      } else if (kinds & UIKinds::kRectMask) {
        if (!c.enabled()) continue;
        kept.watched.push_back(Watch(c, kinds));
        clips = true;
      }
    }
    for (std::size_t i = 1; hasGraphic && i < o.componentCount(); ++i) {
      Component& c = o.componentAt(i);
      if (!UIKinds::Is(c, UIKinds::kGraphic)) continue;
      auto* graphic = static_cast<Graphic*>(&c);
      if (!graphic->isActiveAndEnabled() || !ownRect) continue;
      const Group& g = kept.groups[static_cast<std::size_t>(state.group)];
      CanvasDrawEntry entry;
      entry.graphic = Ref<Graphic>(graphic);
      entry.rootCanvas = root;
      entry.sortingLayerID = g.layer;
      entry.sortingOrder = g.order;
      entry.alpha = state.alpha;
      entry.blocksRaycasts = state.blocksRaycasts;
      entry.hiddenMaskGraphic = hiddenMaskGraphic;
      entry.visible = state.alpha * graphic->DrawnColor().a > 0 && !hiddenMaskGraphic;
      entry.raycastTarget = graphic->raycastTarget;
      entry.clip = state.clip;
      entry.group = state.group;
      Place(entry, *ownRect);
      kept.entries.push_back(entry);
    }
    if (clips && ownRect) {
      Vector3 corners[4];
      ownRect->GetWorldCorners(corners);
      Rect bounds = BoundsOf(corners);
      state.clip = state.clip ? Intersect(*state.clip, bounds) : bounds;
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) Walk(o.childAt(i), state);
  }
};

/// The render item of the visible entry at `depth` in the draw order.
void FillItem(const Kept& kept, const CanvasDrawEntry& e, const Graphic& graphic, int depth, UIRenderItem& item) {
  const RootView& root = kept.roots[kept.groups[static_cast<std::size_t>(e.group)].root];
  std::memcpy(&item, &BlankItem(), sizeof item);
  item.graphic = e.graphic;
  std::copy(e.corners, e.corners + 4, item.corners);
  item.renderMode = root.renderMode;
  item.camera = root.camera;
  item.sortingLayerID = e.sortingLayerID;
  item.sortingOrder = e.sortingOrder;
  item.depth = depth;
  item.color = graphic.DrawnColor();
  item.color.a *= e.alpha;
  item.clip = e.clip;
  graphic.FillRenderItem(item);
}

/// Builds the raycast targets from the kept entries.
void BuildTargets(Kept& kept) {
  kept.targets.clear();
  for (std::size_t i = 0; i < kept.entries.size(); ++i)
    if (kept.entries[i].raycastTarget && kept.entries[i].blocksRaycasts) kept.targets.push_back(static_cast<int>(i));
}

/// Builds the render list from the kept entries.
void BuildItems(Kept& kept) {
  kept.items.clear();
  for (std::size_t i = 0; i < kept.entries.size(); ++i) {
    CanvasDrawEntry& e = kept.entries[i];
    e.item = -1;
    if (!e.visible) continue;
    e.item = static_cast<int>(kept.items.size());
    FillItem(kept, e, *e.graphic, static_cast<int>(i), kept.items.emplace_back());
  }
}

/// Walks the enabled root canvases and builds every entry anew.
void WalkAll(Kept& kept, std::span<const Ref<Canvas>> roots) {
  kept.entries.clear();
  kept.groups.clear();
  kept.roots.clear();
  kept.watched.clear();
  for (const Ref<Canvas>& root : roots) {
    if (!root) continue;
    kept.roots.push_back({root, root->renderMode, root->ViewingCamera()});
    Walker walker{kept, root, kept.roots.size() - 1, root->renderMode == RenderMode::ScreenSpaceOverlay};
    walker.Walk(root->sceneObject(), WalkState{0, 1, true, std::nullopt});
  }
  // Groups keep their discovery order among equals; entries keep their walk order in a group.
  const auto drawsBefore = [&](const CanvasDrawEntry& a, const CanvasDrawEntry& b) {
    const Group& ga = kept.groups[static_cast<std::size_t>(a.group)];
    const Group& gb = kept.groups[static_cast<std::size_t>(b.group)];
    if (ga.overlay != gb.overlay) return !ga.overlay;
    if (ga.layer != gb.layer) return ga.layer < gb.layer;
    if (ga.order != gb.order) return ga.order < gb.order;
    return a.group < b.group;
  };
  // Most walks find the order already right (one group, or groups found in order): then
  // the stable sort would move every entry for nothing.
  if (!std::is_sorted(kept.entries.begin(), kept.entries.end(), drawsBefore))
    std::stable_sort(kept.entries.begin(), kept.entries.end(), drawsBefore);
  BuildItems(kept);
  BuildTargets(kept);
  kept.treeChanged = false;
  ++kept.rebuilds.walks;
}

/// True when the roots, their cameras or a watched value differ from what the walk met.
bool WalkInputsChanged(const Kept& kept, std::span<const Ref<Canvas>> roots) {
  if (roots.size() != kept.roots.size()) return true;
  for (std::size_t i = 0; i < roots.size(); ++i) {
    const RootView& view = kept.roots[i];
    const Canvas* canvas = roots[i].Get();
    if (!canvas || canvas != view.canvas.Get() || canvas->renderMode != view.renderMode) return true;
    if (view.renderMode != RenderMode::ScreenSpaceOverlay) {
      Ref<Camera> camera = canvas->ViewingCamera();
      if (camera.slot() != view.camera.slot() || camera.generation() != view.camera.generation()) return true;
    }
  }
  for (const Watched& w : kept.watched) {
    Component* c = w.component.Get();
    if (!c || !(Watch(*c, w.kinds) == w)) return true;
  }
  return false;
}

/// Brings the kept list up to date: a walk when the tree or a value the walk read
/// changed, else the entries that changed, one by one. The render items are brought up
/// to date too when `items` is set; the pointer needs only the places and the targets.
Kept& UpToDate(bool items) {
  Kept& kept = State();
  std::span<const Ref<Canvas>> roots = CanvasUpdater::RootCanvases();
  if (kept.treeChanged || WalkInputsChanged(kept, roots)) {
    WalkAll(kept, roots);
    return kept;
  }
  bool drawnSetChanged = false;
  bool targetsChanged = false;
  for (std::size_t i = 0; i < kept.entries.size(); ++i) {
    CanvasDrawEntry& e = kept.entries[i];
    const Graphic* graphic = e.graphic.Get();
    // A graphic gone or turned off without its notice reaching here: walk again.
    if (!graphic || !graphic->isActiveAndEnabled()) {
      WalkAll(kept, roots);
      return kept;
    }
    bool updated = false;
    if (Placement(graphic->transform()) != e.placement) {
      Place(e, graphic->transform());
      updated = true;
    }
    if (graphic->raycastTarget != e.raycastTarget) {
      e.raycastTarget = graphic->raycastTarget;
      targetsChanged = updated = true;
    }
    if (items) {
      const bool visible = e.alpha * graphic->DrawnColor().a > 0 && !e.hiddenMaskGraphic;
      if (visible != e.visible) {
        e.visible = visible;
        drawnSetChanged = updated = true;
      }
      if (e.visible && !drawnSetChanged) {
        FillItem(kept, e, *graphic, static_cast<int>(i), kept.scratch);
        UIRenderItem& item = kept.items[static_cast<std::size_t>(e.item)];
        if (!SameBytes(item, kept.scratch)) {
          std::memcpy(&item, &kept.scratch, sizeof item);
          updated = true;
        }
      }
    }
    if (updated) ++kept.rebuilds.entries;
  }
  // A graphic shown or hidden moves the items after it: the list is filled again.
  if (drawnSetChanged) BuildItems(kept);
  if (targetsChanged) BuildTargets(kept);
  return kept;
}

}  // namespace

CanvasRenderList::Lists CanvasRenderList::Current() {
  const Kept& kept = UpToDate(true);
  return {kept.entries, kept.targets, kept.items};
}

CanvasRenderList::Targets CanvasRenderList::CurrentTargets() {
  const Kept& kept = UpToDate(false);
  return {kept.entries, kept.targets};
}

void CanvasRenderList::CollectDrawOrder(std::vector<CanvasDrawEntry>& out) {
  std::span<const CanvasDrawEntry> entries = Current().drawOrder;
  out.assign(entries.begin(), entries.end());
}

void CanvasRenderList::Build(std::vector<UIRenderItem>& out) {
  std::span<const UIRenderItem> items = Current().items;
  out.assign(items.begin(), items.end());
}

std::vector<UIRenderItem> CanvasRenderList::Build() {
  std::vector<UIRenderItem> items;
  Build(items);
  return items;
}

void CanvasRenderList::NoteTreeChange() { State().treeChanged = true; }

CanvasRenderList::Rebuilds CanvasRenderList::rebuilds() { return State().rebuilds; }

}  // namespace engine
