#pragma once

#include <memory>
#include <string>

#include "core/web/WebTexture.h"
#include "engine/math/Vector.h"

namespace Zorvo {

/// What a comics frame's configuration and animations set on the view that shows the
/// frame (the UI's pooled frame). Calls are transient: do not keep the view.
class IComicsFrameView {
 public:
  virtual ~IComicsFrameView() = default;
  /// The sorting order of the frame's canvas.
  virtual void SetSortingOrder(int order) = 0;
  /// The picture, at its native size.
  virtual void SetPicture(const std::shared_ptr<const WebTexture>& picture, const std::string& url) = 0;
  virtual void SetAnchoredPosition(engine::Vector2 position) = 0;
  virtual engine::Vector2 AnchoredPosition() const = 0;
  /// The local scale (z included).
  virtual void SetLocalScale(engine::Vector3 scale) = 0;
  virtual engine::Vector3 LocalScale() const = 0;
  /// The rotation about the view axis, degrees.
  virtual void SetRotation(float degrees) = 0;
  /// The picture's colour (all four channels).
  virtual void SetColor(engine::Color color) = 0;
};

}  // namespace Zorvo
