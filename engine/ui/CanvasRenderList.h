#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRenderItem.h"

namespace engine {

/// One graphic of the canvases in draw order, drawn or not (the pointer may still hit a
/// fully transparent graphic).
struct CanvasDrawEntry {
  Ref<Graphic> graphic;
  Ref<Canvas> rootCanvas;
  int sortingLayerID = 0;
  int sortingOrder = 0;
  /// The canvas groups' combined values.
  float alpha = 1;
  bool blocksRaycasts = true;
  /// Drawn: some opacity left (colour and groups) and not a hidden mask graphic.
  bool visible = true;
  /// The masks' clip, axis-aligned, in the space of the graphic's world corners.
  std::optional<Rect> clip;
  /// The world corners of the graphic's rectangle: lower-left, upper-left, upper-right,
  /// lower-right (screen pixels for a screen-space canvas, world units for a world-space one).
  Vector3 corners[4];
  /// The axis-aligned bounds of `corners`.
  Rect bounds;
  /// Internal: the sorting group the graphic was found in.
  int group = 0;
  /// Internal: the graphic is its own mask's graphic, hidden by `showMaskGraphic`.
  bool hiddenMaskGraphic = false;
  /// Internal: the graphic's `raycastTarget` as last seen.
  bool raycastTarget = true;
  /// Internal: the placement `corners` were taken from (its transform's recomputation count).
  uint64_t placement = 0;
  /// Internal: the entry's place in the kept render list, or -1 when it is not drawn.
  int item = -1;
};

/// The order in which the UI is drawn and hit, one walk shared by both so they always
/// agree: canvases of a camera (ScreenSpaceCamera, WorldSpace) before overlays, then by
/// sorting layer, then sorting order (a root canvas, or a nested canvas with
/// `overrideSorting`, forms a group with its own layer and order; other nested canvases
/// draw in their parent's group), ties in scene order; within a group, hierarchy order,
/// a parent before its children and earlier siblings before later ones. Only enabled
/// graphics on active objects below enabled canvases take part.
///
/// The list is kept between calls, one per world, and each call brings it up to date:
/// - the tree walked again, and every entry built anew, when its structure changed (a
///   UI object or component added, removed, moved in the tree, turned on or off: their
///   OnEnable, OnDisable and TreeChanged call NoteTreeChange, and a plain
///   transform's move under a rect transform does too), when the set of root
///   canvases changed, or when a value the walk read changed (a canvas's sorting, mode or
///   camera, a canvas group's alpha or switches, a mask's setting or placement);
/// - otherwise only the entries whose graphic moved (its transform's placement was worked
///   out again), whose drawn colour, visibility or `raycastTarget` changed, or whose
///   render item (the graphic's FillRenderItem: its text, sprite, fill and so on) differs
///   from the kept one. Texts are compared by the view they give (the graphic's own
///   field), so a kept item never reads a text that is gone.
/// An idle call updates nothing. Main thread only.
class CanvasRenderList {
 public:
  /// The kept lists, brought up to date by Current() (transient: valid until the next
  /// call or change of the UI).
  struct Lists {
    /// Every graphic of the enabled root canvases in draw order (first drawn first).
    std::span<const CanvasDrawEntry> drawOrder;
    /// The entries of `drawOrder` the pointer can hit (`raycastTarget` on, the canvas
    /// groups blocking raycasts), as indices in draw order, first drawn first.
    std::span<const int> raycastTargets;
    /// The visible graphics in draw order, as the drawing backend takes them (texts: see
    /// UIRenderItem).
    std::span<const UIRenderItem> items;
  };
  /// The kept lists, brought up to date.
  static Lists Current();
  /// What the pointer needs of the kept lists (transient, like Lists).
  struct Targets {
    std::span<const CanvasDrawEntry> drawOrder;
    std::span<const int> raycastTargets;
  };
  /// The kept draw order and raycast targets brought up to date (the render items, which
  /// the pointer does not read, are left for the next Current()).
  static Targets CurrentTargets();

  /// Current().drawOrder copied into `out`.
  static void CollectDrawOrder(std::vector<CanvasDrawEntry>& out);
  /// Current().items copied into `out`.
  static void Build(std::vector<UIRenderItem>& out);
  /// Current().items copied into a new list.
  static std::vector<UIRenderItem> Build();

  /// Marks the UI tree changed: the next call walks the canvases again and builds every entry.
  static void NoteTreeChange();

  /// What the calls in this world rebuilt (for tests).
  struct Rebuilds {
    /// Walks of the whole tree (each builds every entry).
    uint64_t walks = 0;
    /// Entries brought up to date one by one without a walk.
    uint64_t entries = 0;
  };
  /// The rebuilds so far in this world.
  static Rebuilds rebuilds();
};

}  // namespace engine
