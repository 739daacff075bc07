#pragma once

#include <string>

#include "base/maths/MathsUtils.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/ui/RectTransform.h"
#include "ui/menus/MenuParameters.h"

namespace Zorvo {

/// The glide of a scroll view's content to a named anchor in a fixed time of game time,
/// shared by the snapping and the extended scroll views: the target is the range-clamped
/// offset less the anchor's own axis position; a glide whose ends lie within 4 units
/// looks the anchor up once more and ends without moving when they still do. A name that
/// matches no active anchor leaves the target unchanged. Main thread only.
struct AnchorGlide {
  /// Along x (true) or y.
  bool horizontal = false;
  float scrollDuration = 0.5f;
  float scrollOffset = 0;
  MathsUtils::FloatRange scrollRange;
  /// The current anchor's name.
  std::string scrollToName;
  float scrollTo = 0;
  float scrollFrom = 0;
  float scrollingStartTime = 0;
  /// The end of the glide window; 0 or less while idle.
  float scrollingEndTime = 0;

  float Axis(engine::Vector2 position) const { return horizontal ? position.x : position.y; }
  engine::Vector2 WithAxis(engine::Vector2 position, float value) const {
    return horizontal ? engine::Vector2{value, position.y} : engine::Vector2{position.x, value};
  }
  /// The content's axis position (0 without content).
  float ContentPosition(const engine::Ref<engine::RectTransform>& content) const;
  /// Puts the content's axis position.
  void SetContentPosition(const engine::Ref<engine::RectTransform>& content, float value) const;
  /// The current anchor from the parameter `key` (none when absent); both ends back to 0.
  void TakeAnchorParameter(const MenuParametersRef& parameters, const char* key);
  /// Opens the glide window at `now`.
  void Open(float now);
  /// The target from the anchor named scrollToName under `root`, when there is one.
  void FindAnchor(const engine::SceneObject& root);
  /// Starts a glide from the content's position to the anchor named `name`.
  void ScrollToAnchor(const std::string& name, const engine::Ref<engine::RectTransform>& content,
                      const engine::SceneObject& root, float now);
  /// Puts the content at 0 and restarts the glide from there.
  void Restart(const engine::Ref<engine::RectTransform>& content, float now);
  /// One frame of the glide at `now`.
  void Step(const engine::Ref<engine::RectTransform>& content, const engine::SceneObject& root, float now);
  /// True while a glide window is open.
  bool IsGliding() const { return scrollingEndTime > 0; }
  /// Visits the layout settings.
  void Fields(engine::FieldVisitor& v);
};

}  // namespace Zorvo
