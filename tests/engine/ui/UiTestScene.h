// A small UI scene for tests: a screen of a chosen size, canvases and rectangles placed
// by their lower-left corner in their parent, so screen pixels are easy to reason about.
#pragma once

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/device/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

namespace ui_test {

inline engine::RectTransform& RectOf(const engine::Ref<engine::SceneObject>& o) {
  return static_cast<engine::RectTransform&>(o->transform());
}

class UiScene {
 public:
  explicit UiScene(int width = 800, int height = 600, std::filesystem::path resources = {})
      : t(60, std::move(resources)) {
    engine::Screen::SetSize(width, height);
  }

  /// A root canvas (scale factor 1): its children's canvas units are screen pixels.
  engine::Ref<engine::SceneObject> Canvas(const std::string& name, int sortingOrder = 0) {
    auto o = engine::SceneObject::CreateUI(name, {});
    auto& canvas = o->AddComponent<engine::Canvas>();
    canvas.sortingOrder = sortingOrder;
    canvas.UpdateRootRect();
    return o;
  }

  /// A rectangle whose lower-left corner is (x, y) from its parent's lower-left corner.
  engine::Ref<engine::SceneObject> Rect(const std::string& name, const engine::Ref<engine::SceneObject>& parent,
                                        float x, float y, float width, float height) {
    auto o = engine::SceneObject::CreateUI(name, engine::Ref<engine::Transform>(&parent->transform()));
    auto& r = RectOf(o);
    r.SetAnchors({0, 0});
    r.SetPivot({0, 0});
    r.SetAnchoredPosition({x, y});
    r.SetSizeDelta({width, height});
    return o;
  }

  testing_support::TestWorld t;
};

}  // namespace ui_test
