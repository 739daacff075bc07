#pragma once

#include <cstdint>
#include <string>

#include "core/currency/Currency.h"
#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "ui/menus/ZorvoUIBehaviour.h"
#include "ui/widgets/TimeTexts.h"

namespace Zorvo {

class TextComponent;

/// A process that tells when it has reached its target.
class IEndableProcess {
 public:
  virtual ~IEndableProcess() = default;
  /// Raised on reaching the target. Handlers end with their subscription.
  virtual engine::Event<>& OnReachedTarget() = 0;
};

/// A whole number that runs toward its target (GetTarget() + `offset`) in real time instead
/// of jumping: up at `gainPerSec` units per second (or, with `gainPercentPerSec`, that
/// share of the distance left per second when faster), down likewise; a rate of 0 jumps.
/// Each change of the shown value rewrites the text (`format`, a numeric pattern; plain
/// decimal when empty) and reaching the target raises OnReachedTarget. Enabling starts it
/// from the target (without `offset`), or from 0 shown with `countFromZero`.
class CounterText : public ZorvoUIBehaviour, public IEndableProcess {
 public:
  int offset = 0;
  std::string format;
  float gainPerSec = 60;
  float decreasePerSec = 0;
  float gainPercentPerSec = 0;
  float decreasePercentPerSec = 0;
  bool countFromZero = false;

  engine::Event<>& OnReachedTarget() override { return reachedTarget_; }
  /// The value shown.
  int GetCurrentValue() const { return displayedValue; }
  /// Shows the target (without `offset`) at once.
  void JumpToTargetValue();
  /// Runs from `fromValue` on.
  void CountToTarget(int fromValue) { _value = static_cast<float>(fromValue); }
  /// The target before `offset`.
  virtual int GetTarget() = 0;
  /// The shown value as text.
  virtual std::string GetDisplayedValueText();

  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  void WriteText();

  float _value = 0;
  int displayedValue = 0;
  engine::Ref<TextComponent> textComponent;

 private:
  engine::Event<> reachedTarget_;
};

/// A counter of a currency's balance.
class CurrencyCounter : public CounterText {
 public:
  Currency currency = Currency::Coins;

  int GetTarget() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Sets an animator trigger each time a process (an IEndableProcess component, such as a
/// counter) reaches its target; the handler ends with this component.
class CounterTextAnimationTrigger : public ZorvoUIBehaviour {
 public:
  engine::Ref<engine::Object> tagetProcess;
  engine::Ref<engine::Animator> counterAnimator;
  std::string animatorTriggerName;

  void OnCreate() override;
  void OnDestroy() override { reached_.Unsubscribe(); }
  void Fields(engine::FieldVisitor& v) override;

 private:
  int32_t animationTriggerHash = 0;
  engine::Subscription reached_;
};

/// A ticking time text that counts real seconds up from GetStartTime() (real seconds since
/// start-up) and can be paused; idle until ResetCounter.
class CountUpText : public TickingTimeText {
 public:
  /// The start on the real-time clock, seconds since start-up.
  virtual float GetStartTime() = 0;
  /// Stops (remembering the reading) or resumes from the reading at the pause; a pause
  /// taken at a reading of 1 s or less is not compensated.
  void PauseTimer(bool pause);
  /// Starts ticking from the start time.
  void ResetCounter();

  int GetTimeInSeconds() override;
  bool OnDraw() override;

 protected:
  float pausedTime = 0;
  float pauseDiff = 0;
};

}  // namespace Zorvo
