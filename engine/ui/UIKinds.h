#pragma once

#include <cstdint>

namespace engine {

class Component;

/// What a component is to the UI passes, one bit per role. The walks of the canvas pass,
/// the render list and the layouts ask this instead of casting every component to every
/// role; the answer is computed once per concrete type and cached (main thread only).
struct UIKinds {
  enum Bit : uint32_t {
    kCanvas = 1u << 0,
    kCanvasGroup = 1u << 1,
    kGraphic = 1u << 2,
    kMask = 1u << 3,
    kRectMask = 1u << 4,
    kLayoutElement = 1u << 5,
    kLayoutController = 1u << 6,
    kLayoutSelfController = 1u << 7,
    kLayoutGroup = 1u << 8,
    kLayoutIgnorer = 1u << 9,
  };

  /// The roles of the component's concrete type.
  static uint32_t Of(const Component& component);
  static bool Is(const Component& component, uint32_t bits) { return (Of(component) & bits) != 0; }
};

}  // namespace engine
