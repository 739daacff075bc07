#pragma once

#include <span>

#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "ui/draw/DrawableBase.h"
#include "ui/lists/ScrollableItemsList.h"

namespace Zorvo {

/// A button that steps a scrollable list by one entry toward `direction`; it is shown
/// only while the centred entry is not the list's last (Right) or first (Left), and
/// redraws itself whenever the centred entry changes. Its subscriptions end with it.
class AdvanceListButton : public DrawableBase {
 public:
  enum class Direction { Left = 0, Right = 1 };

  engine::Ref<ScrollableItemsList> itemsList;
  Direction direction = Direction::Right;

  /// Listens to the engine button and takes the list's scroller.
  void OnCreate() override;
  /// Redraws on every change of the centred entry; shown while not at the edge.
  bool ShouldDraw() override;
  /// Steps the list.
  void OnClick();
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Ref<engine::Button> button_;
  engine::Subscription clickListener_;
  engine::Ref<UIScroller> scroller;
  engine::Subscription indexSubscription_;
};

namespace detail {
inline constexpr engine::EnumMember<AdvanceListButton::Direction> kAdvanceDirectionMembers[] = {
    {"Left", AdvanceListButton::Direction::Left}, {"Right", AdvanceListButton::Direction::Right}};
}  // namespace detail
constexpr std::span<const engine::EnumMember<AdvanceListButton::Direction>> EnumMembers(AdvanceListButton::Direction) {
  return detail::kAdvanceDirectionMembers;
}

}  // namespace Zorvo
