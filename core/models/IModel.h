#pragma once

namespace Zorvo {

/// Marker of the models that views and controllers find by key or by type.
class IModel {
 public:
  virtual ~IModel() = default;
};

}  // namespace Zorvo
