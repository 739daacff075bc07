#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/core/Enum.h"
#include "engine/input/EventHandlers.h"

namespace engine {
struct PointerEventData;
}

namespace Zorvo {

/// A hidden way to unlock developer features: an invisible element counts taps on
/// screen regions, and a configured sequence of regions tapped in order activates a
/// named cheat. Each activation is reported as "CHEAT" and handed to the subclass, which
/// decides what it does. Cheats count independently; a wrong tap resets that cheat.
class Cheats : public ZorvoBehaviour, public engine::IPointerClickHandler {
 public:
  /// A screen region of one step of a sequence.
  enum class Tap { Left = 0, Top = 1, Right = 2, Bottom = 3, MiddleTop = 4, MiddleBottom = 5, Center = 6 };

  /// One named tap sequence and how many of its taps were matched so far.
  struct Cheat {
    std::string name;
    std::vector<Tap> taps;
    int counter = 0;
    void Fields(engine::FieldVisitor& v);
  };

  /// The sequences, in the order they are tested (layout data).
  std::vector<Cheat> cheats;

  // Region tests in screen pixels, y up from the bottom edge; every bound is strict.
  /// x < 0.2 of the screen's width.
  static bool IsTapOnLeft(const engine::PointerEventData& eventData);
  /// x > 0.8 of the screen's width.
  static bool IsTapOnRight(const engine::PointerEventData& eventData);
  /// y > 0.8 of the screen's height.
  static bool IsTapOnTop(const engine::PointerEventData& eventData);
  /// y < 0.2 of the screen's height.
  static bool IsTapOnBottom(const engine::PointerEventData& eventData);
  /// 0.25 < x / width < 0.75.
  static bool IsTapInHorizontalMiddle(const engine::PointerEventData& eventData);
  /// 0.25 < y / height < 0.75.
  static bool IsTapInVerticalMiddle(const engine::PointerEventData& eventData);

  /// Advances or resets every cheat with this tap; a completed sequence activates.
  void OnPointerClick(engine::PointerEventData& eventData) override;
  /// Every cheat starts over.
  void OnEnable() override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  /// Called when the named cheat's sequence has been tapped in full.
  virtual void OnCheatActivated(const std::string& cheatName) = 0;

 private:
  static bool Matches(Tap tap, const engine::PointerEventData& eventData);
};

inline constexpr engine::EnumMember<Cheats::Tap> kCheatsTapMembers[] = {
    {"Left", Cheats::Tap::Left},           {"Top", Cheats::Tap::Top},
    {"Right", Cheats::Tap::Right},         {"Bottom", Cheats::Tap::Bottom},
    {"MiddleTop", Cheats::Tap::MiddleTop}, {"MiddleBottom", Cheats::Tap::MiddleBottom},
    {"Center", Cheats::Tap::Center}};
constexpr std::span<const engine::EnumMember<Cheats::Tap>> EnumMembers(Cheats::Tap) { return kCheatsTapMembers; }

}  // namespace Zorvo
