#pragma once

#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/ui/RectTransform.h"

namespace Zorvo {

/// Base of the UI components that need their rect transform: it is looked up once and the
/// answer is kept, also when the object has none.
class ZorvoUIBehaviour : public ZorvoBehaviour {
 public:
  /// The rect transform of the component's own object, or unset when it has a plain one.
  engine::Ref<engine::RectTransform> rectTransform() {
    if (!_cached) {
      cachedTransform = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(&transform()));
      _cached = true;
    }
    return cachedTransform;
  }

 protected:
  engine::Ref<engine::RectTransform> cachedTransform;
  bool _cached = false;
};

}  // namespace Zorvo
