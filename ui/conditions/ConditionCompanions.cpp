/*
 * Holds three independent helpers that sit beside UI elements: one repeats a target's draw check
 * on a timer, one ties another object's visibility to its own enabling, and one raises the shop
 * engagement on a click. Only the poller keeps running state, which OnDraw switches on and
 * OnUpdate and Poll switch off.
 */
#include "ui/conditions/ConditionCompanions.h"

#include "base/routines/RoutineUtils.h"
#include "engine/data/TypeRegistry.h"
#include "ui/menus/UIManager.h"
#include "ui/menus/ZorvoMenu.h"

namespace Zorvo {

bool ShouldDrawPoller::ShouldPoll() const {
  // A missing target counts as a reason to stop.
  return isPolling && drawable && drawable->sceneObject().activeInHierarchy() == pollWhileDrawn;
}

bool ShouldDrawPoller::OnDraw() {
  isPolling = true;
  return DrawableBase::OnDraw();
}

void ShouldDrawPoller::OnUpdate() {
  // frameStepDone is set once and not cleared, so a single chain begins here; later polls come
  // from the delay in Poll.
  if (frameStepDone || !isPolling) return;
  frameStepDone = true;
  if (ShouldPoll())
    Poll();
  else
    isPolling = false;
}

void ShouldDrawPoller::Poll() {
  if (!sceneObject().activeInHierarchy()) return;
  if (drawable) drawable->CheckShouldDrawAgain();
  engine::Ref<UIManager> host = UIManager::instance;
  // Asked after the redraw, because that may just have shown or hidden the target and so ended the
  // need to poll.
  if (!ShouldPoll() || !host) {
    isPolling = false;
    return;
  }
  engine::Ref<ShouldDrawPoller> self(this);
  RoutineUtils::DelayRealSeconds(
      *host,
      [self] {
        if (self) self->Poll();
      },
      pollInterval);
}

void ShouldDrawPoller::Fields(engine::FieldVisitor& v) {
  DrawableBase::Fields(v);
  v("drawable", drawable);
  v("pollWhileDrawn", pollWhileDrawn);
  v("pollInterval", pollInterval);
}

void DrawOtherWhenEnabled::DrawOrHide(bool draw) {
  if (!other) return;
  if (draw)
    ZorvoMenu::DrawUI(*other, false, true);
  else
    other->SetActive(false);
}

void DrawOtherWhenEnabled::Fields(engine::FieldVisitor& v) {
  engine::Component::Fields(v);
  v("other", other);
  v("drawWhenEnabled", drawWhenEnabled);
}

void ShopEngagementSetter::OnCreate() {
  // Looked up once at creation; without a button on the object the component does nothing.
  auto button = GetComponent<engine::Button>();
  if (!button) return;
  engine::Ref<ShopEngagementSetter> self(this);
  clickListener_ = button->onClick.AddListener([self] {
    if (!self) return;
    GameState& state = GameState::Instance();
    // Compared by enum value, so the enumerators have to rise with the engagement they stand for.
    if (static_cast<int32_t>(state.ShopEngagement) < static_cast<int32_t>(self->engagementLevel))
      state.ShopEngagement = self->engagementLevel;
  });
}

void ShopEngagementSetter::Fields(engine::FieldVisitor& v) {
  engine::Component::Fields(v);
  v("engagementLevel", engagementLevel);
}

ENGINE_REGISTER_TYPE(ShouldDrawPoller, "Zorvo.ShouldDrawPoller");
ENGINE_REGISTER_TYPE(DrawOtherWhenEnabled, "Zorvo.DrawOtherWhenEnabled");
ENGINE_REGISTER_TYPE(ShopEngagementSetter, "Zorvo.ShopEngagementSetter");

}  // namespace Zorvo
