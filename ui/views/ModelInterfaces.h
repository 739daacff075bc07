#pragma once

#include <string>

#include "core/models/IModel.h"
#include "core/models/ITextModel.h"
#include "engine/math/Vector.h"

namespace Zorvo {

// The small model interfaces that views read; `index` picks one of a model's values, so
// one model can serve several views (models with one value ignore it).

/// A fraction from 0 to 1 by index.
class IProgressModel : public virtual IModel {
 public:
  /// The fraction at `index`.
  virtual float GetProgress(int index) = 0;
};

/// A sprite (its name in the sprite registry) by index.
class ISpriteModel : public virtual IModel {
 public:
  /// The sprite name at `index`; empty for none.
  virtual std::string GetSprite(int index) = 0;
};

/// A colour by index.
class IColorModel {
 public:
  virtual ~IColorModel() = default;
  /// The colour at `index`.
  virtual engine::Color GetColor(int index) = 0;
};

/// Seconds left by index.
class ITimeInSecondsModel : public virtual IModel {
 public:
  /// Whole seconds left at `index`.
  virtual int GetTimeInSeconds(int index) = 0;
};

/// A moment by index, on the clock its consumer compares it with (unix seconds, or game
/// seconds for TimerProgressModel).
class ITimestampModel {
 public:
  virtual ~ITimestampModel() = default;
  /// The moment at `index`, in seconds.
  virtual double GetTimestamp(int index) = 0;
};

}  // namespace Zorvo
