#pragma once

#include <cstdint>

namespace engine {

// The interfaces of the layout system (LayoutRebuilder runs them). Sizes are canvas
// units; a negative value means "no opinion" and is skipped when properties combine.

/// Something with a size opinion for layout groups and size fitters. The rebuilder calls
/// the CalculateLayoutInput step of an axis on every element of a subtree, children
/// before parents, before any size of that axis is set.
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  /// Computes the element's widths (children's are computed already).
  virtual void CalculateLayoutInputHorizontal() {}
  /// Computes the element's heights (after every width of the subtree was set).
  virtual void CalculateLayoutInputVertical() {}
  // The element's sizes, canvas units; negative for no opinion.
  virtual float minWidth() const { return -1; }
  virtual float preferredWidth() const { return -1; }
  virtual float flexibleWidth() const { return -1; }
  virtual float minHeight() const { return -1; }
  virtual float preferredHeight() const { return -1; }
  virtual float flexibleHeight() const { return -1; }
  /// Among the elements of one object, the highest priority's non-negative values win.
  virtual int layoutPriority() const { return 0; }
};

/// Something that sets sizes and positions: of its children (a group) or of itself (a
/// size fitter). The rebuilder calls the horizontal step on a subtree, parents before
/// children (self-controllers of an object before its other controllers), then the
/// vertical step likewise.
class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  /// Sets widths and horizontal positions.
  virtual void SetLayoutHorizontal() = 0;
  /// Sets heights and vertical positions.
  virtual void SetLayoutVertical() = 0;
  /// True when the result depends on the sizes its elements ask for (texts, images,
  /// layout elements), which change without notice: the frame's pass then runs its
  /// layout every frame. False when it places by its own properties, its rectangle and
  /// the list of its children alone: then the pass runs it only after one of them changed.
  virtual bool ReadsContentSizes() const { return true; }
  /// A digest of the properties that steer the layout, compared by the pass each frame.
  virtual uint64_t PropertiesDigest() const { return 0; }
};

/// A controller of its own object's size.
class ILayoutSelfController : public ILayoutController {};

/// A controller of its children's sizes and positions.
class ILayoutGroup : public ILayoutController {};

/// An element that can drop out of its parent group's layout.
class ILayoutIgnorer {
 public:
  virtual ~ILayoutIgnorer() = default;
  /// True to stay out of the parent group's layout.
  virtual bool ignoreLayout() const = 0;
};

}  // namespace engine
