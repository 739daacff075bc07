#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "ui/menus/ZorvoUIBehaviour.h"

namespace Zorvo {

/// A named place a scroll view can glide to.
class ScrollViewAnchor : public ZorvoUIBehaviour {
 public:
  /// The anchor's name.
  std::string anchor;

  /// The anchors on active objects at or under `root`, in hierarchy order.
  static std::vector<engine::Ref<ScrollViewAnchor>> ActiveUnder(const engine::SceneObject& root);
  /// The first active anchor under `root` named `name`, or unset.
  static engine::Ref<ScrollViewAnchor> Find(const engine::SceneObject& root, const std::string& name);

  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
