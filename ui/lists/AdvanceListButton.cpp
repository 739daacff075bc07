/*
 * Shows or hides a step button according to the list's centred index and turns clicks into
 * MoveList calls. A click only requests the move; visibility is checked again when the scroller
 * raises OnIndexChanged.
 */
#include "ui/lists/AdvanceListButton.h"

#include "engine/data/TypeRegistry.h"
#include "services/scene/Utilities.h"
#include "ui/buttons/SimpleButton.h"

namespace Zorvo {

void AdvanceListButton::OnCreate() {
  DrawableBase::OnCreate();
  detail::WireButton(*this, button_, clickListener_, [this] { OnClick(); });
  if (itemsList) scroller = itemsList->Scroller();
}

// Subscribes before the edge test, so a button hidden at the edge still hears the change that
// should bring it back. With 10 items the Right edge is index 9.
bool AdvanceListButton::ShouldDraw() {
  if (!scroller && itemsList) scroller = itemsList->Scroller();
  if (!scroller) return false;
  indexSubscription_ = scroller->OnIndexChanged.Subscribe([this] { CheckShouldDrawAgain(); });
  const int edge = direction == Direction::Right ? scroller->itemsCount - 1 : 0;
  return IsInitiallyEnabled() && Utilities::IsAlive(*this) && scroller->itemIndex != edge;
}

void AdvanceListButton::OnClick() {
  if (itemsList) itemsList->MoveList(direction == Direction::Right);
}

void AdvanceListButton::Fields(engine::FieldVisitor& v) {
  DrawableBase::Fields(v);
  v("itemsList", itemsList);
  v("direction", direction);
}

ENGINE_REGISTER_TYPE(AdvanceListButton, "Zorvo.AdvanceListButton");

}  // namespace Zorvo
