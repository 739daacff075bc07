/*
 * Runs a shown whole number toward its target, fires an animator trigger on arrival, and reads the
 * clock for a pausable count-up text. Each frame OnUpdate moves the fractional _value, cuts it to
 * the integer displayedValue and rewrites the text when that integer changed. _value carries the
 * fractions between frames, so slow rates still add up. The trigger component hears the arrival
 * through IEndableProcess, without knowing the counter's class.
 */
#include "ui/widgets/Counters.h"

#include <algorithm>

#include "engine/data/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "monetisation/currency/CurrencyManager.h"
#include "ui/text/StaticTexts.h"
#include "ui/text/TextComponent.h"

namespace Zorvo {

void CounterText::OnCreate() { textComponent = GetComponent<TextComponent>(); }

void CounterText::OnEnable() {
  if (countFromZero) {
    displayedValue = 0;
  } else {
    displayedValue = GetTarget();
    _value = static_cast<float>(displayedValue);
  }
  WriteText();
}

void CounterText::JumpToTargetValue() {
  displayedValue = GetTarget();
  _value = static_cast<float>(displayedValue);
  WriteText();
}

std::string CounterText::GetDisplayedValueText() { return StaticNumberText::FormatNumber(displayedValue, format); }

void CounterText::WriteText() {
  if (!textComponent) textComponent = GetComponent<TextComponent>();
  if (textComponent) textComponent->SetText(GetDisplayedValueText());
}

void CounterText::OnUpdate() {
  const int64_t target = static_cast<int64_t>(GetTarget()) + offset;
  const float t = static_cast<float>(target);
  const float dt = static_cast<float>(engine::Time::unscaledDeltaTime());
  if (target > displayedValue) {
    float rate = gainPerSec;
    // With gainPerSec 60, gainPercentPerSec 0.5 and 1000 left, the rate is 500 per second. Below
    // 120 left the fixed 60 takes over, so the approach does not slow down endlessly.
    if (gainPercentPerSec > 0) rate = std::max(gainPerSec, gainPercentPerSec * (t - _value));
    _value += rate * dt;
    if (_value > t || engine::Mathf::Approximately(rate, 0.0f)) _value = t;
  } else if (target < displayedValue) {
    // With both decrease fields at 0 the rate is 0, and the check below lands on the target in one
    // frame.
    float rate = decreasePerSec;
    if (decreasePercentPerSec > 0) rate = std::max(decreasePerSec, decreasePercentPerSec * (_value - t));
    _value -= rate * dt;
    if (_value < t || engine::Mathf::Approximately(rate, 0.0f)) _value = t;
  }
  const int shown = ClampToInt(_value);
  // Leaving here while the integer is unchanged also keeps the event below from being raised again
  // at rest.
  if (shown == displayedValue) return;
  displayedValue = shown;
  WriteText();
  if (displayedValue == target) reachedTarget_.Invoke();
}

void CounterText::Fields(engine::FieldVisitor& v) {
  ZorvoUIBehaviour::Fields(v);
  v("offset", offset);
  v("format", format);
  v("gainPerSec", gainPerSec);
  v("decreasePerSec", decreasePerSec);
  v("gainPercentPerSec", gainPercentPerSec);
  v("decreasePercentPerSec", decreasePercentPerSec);
  v("countFromZero", countFromZero);
}

int CurrencyCounter::GetTarget() { return CurrencyManager::GetBalance(currency); }

void CurrencyCounter::Fields(engine::FieldVisitor& v) {
  CounterText::Fields(v);
  v("currency", currency);
}

void CounterTextAnimationTrigger::OnCreate() {
  animationTriggerHash = engine::Animator::StringToHash(animatorTriggerName);
  auto process = tagetProcess.As<IEndableProcess>();
  if (!process) return;
  // The handler holds copies of the reference and the hash, so changing the fields later does not
  // affect it.
  engine::Ref<engine::Animator> animator = counterAnimator;
  const int32_t hash = animationTriggerHash;
  reached_ = process->OnReachedTarget().Subscribe([animator, hash] {
    if (animator) animator->SetTrigger(hash);
  });
}

void CounterTextAnimationTrigger::Fields(engine::FieldVisitor& v) {
  ZorvoUIBehaviour::Fields(v);
  v("tagetProcess", tagetProcess);
  v("counterAnimator", counterAnimator);
  v("animatorTriggerName", animatorTriggerName);
}

int CountUpText::GetTimeInSeconds() {
  // Start 10, paused at 40, resumed at 60: pausedTime is 40 and pauseDiff 20, so at 70 the reading
  // is 70 - 20 - 10 = 40.
  const double elapsed = engine::Time::realtimeSinceStartup() - pauseDiff - GetStartTime();
  return ClampToInt(elapsed);
}

void CountUpText::PauseTimer(bool pause) {
  const float now = static_cast<float>(engine::Time::realtimeSinceStartup());
  if (pause) {
    isTicking = false;
    pausedTime = now - pauseDiff;
  } else {
    isTicking = true;
    if (pausedTime > 1) pauseDiff = now - pausedTime;
  }
}

void CountUpText::ResetCounter() {
  pausedTime = 0;
  pauseDiff = 0;
  isTicking = true;
}

bool CountUpText::OnDraw() {
  if (!DrawableBase::OnDraw()) return false;
  UpdateDisplayedValue();
  return true;
}

ENGINE_REGISTER_TYPE(CurrencyCounter, "Zorvo.CurrencyCounter");
ENGINE_REGISTER_TYPE(CounterTextAnimationTrigger, "Zorvo.CounterTextAnimationTrigger");

}  // namespace Zorvo
