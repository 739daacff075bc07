#include "engine/ui/UIKinds.h"

#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"

namespace engine {
namespace {

uint32_t Classify(const Component& c) {
  uint32_t bits = 0;
  if (detail::FastCast<const Canvas>(&c)) bits |= UIKinds::kCanvas;
  if (detail::FastCast<const CanvasGroup>(&c)) bits |= UIKinds::kCanvasGroup;
  if (detail::FastCast<const Graphic>(&c)) bits |= UIKinds::kGraphic;
  if (detail::FastCast<const Mask>(&c)) bits |= UIKinds::kMask;
  if (detail::FastCast<const RectMask2D>(&c)) bits |= UIKinds::kRectMask;
  if (detail::FastCast<const ILayoutElement>(&c)) bits |= UIKinds::kLayoutElement;
  if (detail::FastCast<const ILayoutController>(&c)) bits |= UIKinds::kLayoutController;
  if (detail::FastCast<const ILayoutSelfController>(&c)) bits |= UIKinds::kLayoutSelfController;
  if (detail::FastCast<const ILayoutGroup>(&c)) bits |= UIKinds::kLayoutGroup;
  if (detail::FastCast<const ILayoutIgnorer>(&c)) bits |= UIKinds::kLayoutIgnorer;
  return bits;
}

}  // namespace

uint32_t UIKinds::Of(const Component& component) {
  // Keyed by the type's identity object; a type seen through two of them just takes two
  // entries. A small table addressed by that object's address answers the walks' calls
  // without hashing; the map holds what the table has no room for. Not reset per world:
  // it is worked out from the types alone, the same in every world.
  struct Slot {
    const std::type_info* type = nullptr;
    uint32_t bits = 0;
  };
  constexpr std::size_t kSlots = 64;
  static Slot table[kSlots];
  static std::unordered_map<const std::type_info*, uint32_t> overflow;
  const std::type_info* type = &typeid(component);
  Slot& slot = table[(reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> 58];
  if (slot.type == type) return slot.bits;
  auto it = overflow.find(type);
  const uint32_t bits = it != overflow.end() ? it->second : Classify(component);
  if (it == overflow.end()) overflow.emplace(type, bits);
  if (!slot.type) slot = {type, bits};
  return bits;
}

}  // namespace engine
