#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "gameplay/shakers/LayeredShaker.h"

namespace Zorvo {

/// Indexed shake presets of a layered shaker, for animation events and UI bindings.
class ShakerAnimationHelper : public engine::Component {
 public:
  /// One preset.
  struct Shake {
    float shakeAmount = 0;
    /// Real seconds.
    float duration = 0;
    void Fields(engine::FieldVisitor& v);
  };

  engine::Ref<LayeredShaker> shaker;
  std::vector<Shake> shakes;

  /// Plays the preset at `index` on the shaker. IndexOutOfRangeError for a bad index.
  void PlayShakeAtIndex(int index);
  /// Stops the shaker's layer of the preset at `index`. IndexOutOfRangeError for a bad index.
  void StopShakeAtIndex(int index);

  void Fields(engine::FieldVisitor& v) override;

 private:
  const Shake& Preset(int index) const;
};

}  // namespace Zorvo
