#pragma once

namespace Zorvo {

/// Something that moves a group of renderers to a base sorting order, keeping the order
/// differences authored between them.
class ISortingOrderSetter {
 public:
  virtual ~ISortingOrderSetter() = default;
  /// The last base order applied.
  virtual int CurrentBaseOrder() const = 0;
  /// Moves the group to the base order.
  virtual void SetOrder(int sortingOrder) = 0;
};

}  // namespace Zorvo
