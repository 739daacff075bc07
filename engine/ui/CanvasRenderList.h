#pragma once

#include <optional>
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
  /// Internal: the sorting group the graphic was found in.
  int group = 0;
};

/// The order in which the UI is drawn and hit, one walk shared by both so they always
/// agree: canvases of a camera (ScreenSpaceCamera, WorldSpace) before overlays, then by
/// sorting layer, then sorting order (a root canvas, or a nested canvas with
/// `overrideSorting`, forms a group with its own layer and order; other nested canvases
/// draw in their parent's group), ties in scene order; within a group, hierarchy order,
/// a parent before its children and earlier siblings before later ones. Only enabled
/// graphics on active objects below enabled canvases take part.
class CanvasRenderList {
 public:
  /// Every graphic of the enabled root canvases in draw order (first drawn first).
  static void CollectDrawOrder(std::vector<CanvasDrawEntry>& out);
  /// The visible graphics in draw order, as the drawing backend takes them (transient
  /// texts: see UIRenderItem).
  static void Build(std::vector<UIRenderItem>& out);
  /// Build(out) into a new list.
  static std::vector<UIRenderItem> Build();
};

}  // namespace engine
