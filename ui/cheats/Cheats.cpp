/*
 * Recognises tap sequences by testing each click against the next expected region of every cheat.
 * Enabling the component zeroes the counters, and a click then advances or resets each one
 * separately, so one click can complete several cheats. Completed names are gathered during the
 * loop and reported and handed to OnCheatActivated only after it, in list order.
 */
#include "ui/cheats/Cheats.h"

#include "base/text/ZorvoExtensions.h"
#include "core/analytics/BI.h"
#include "engine/device/Screen.h"
#include "engine/input/PointerEventData.h"

namespace Zorvo {

namespace {
float Width() { return static_cast<float>(engine::Screen::width()); }
float Height() { return static_cast<float>(engine::Screen::height()); }
constexpr int kCheatNameLength = 50;
}  // namespace

void Cheats::Cheat::Fields(engine::FieldVisitor& v) {
  v("name", name);
  v("taps", taps);
  v("counter", counter);
}

// On a screen 1000 pixels wide, left ends at 200, the middle runs from 250 to 750 and right starts
// at 800, so a tap at x = 220 matches none of them. A corner tap can match both a side and the top
// or bottom.
bool Cheats::IsTapOnLeft(const engine::PointerEventData& e) { return e.position.x < 0.2f * Width(); }
bool Cheats::IsTapOnRight(const engine::PointerEventData& e) { return e.position.x > 0.8f * Width(); }
bool Cheats::IsTapOnTop(const engine::PointerEventData& e) { return e.position.y > 0.8f * Height(); }
bool Cheats::IsTapOnBottom(const engine::PointerEventData& e) { return e.position.y < 0.2f * Height(); }
bool Cheats::IsTapInHorizontalMiddle(const engine::PointerEventData& e) {
  return e.position.x > 0.25f * Width() && e.position.x < 0.75f * Width();
}
bool Cheats::IsTapInVerticalMiddle(const engine::PointerEventData& e) {
  return e.position.y > 0.25f * Height() && e.position.y < 0.75f * Height();
}

bool Cheats::Matches(Tap tap, const engine::PointerEventData& e) {
  switch (tap) {
    case Tap::Left: return IsTapOnLeft(e);
    case Tap::Top: return IsTapOnTop(e);
    case Tap::Right: return IsTapOnRight(e);
    case Tap::Bottom: return IsTapOnBottom(e);
    case Tap::MiddleTop: return IsTapOnTop(e) && IsTapInHorizontalMiddle(e);
    case Tap::MiddleBottom: return IsTapOnBottom(e) && IsTapInHorizontalMiddle(e);
    case Tap::Center: return IsTapInVerticalMiddle(e) && IsTapInHorizontalMiddle(e);
  }
  return false;
}

void Cheats::OnEnable() {
  for (auto& cheat : cheats) cheat.counter = 0;
}

void Cheats::OnPointerClick(engine::PointerEventData& eventData) {
  // Collect first: a subclass's answer may change the list or this component.
  std::vector<std::string> activated;
  for (auto& cheat : cheats) {
    // A sequence with no taps never activates; a counter from bad data starts over.
    if (cheat.counter < 0 || cheat.counter >= static_cast<int>(cheat.taps.size())) cheat.counter = 0;
    if (cheat.taps.empty() || !Matches(cheat.taps[static_cast<std::size_t>(cheat.counter)], eventData)) {
      // The failing tap is not retried as a first step: for Left, Top, Right, the taps Left, Left,
      // Top leave the counter at 0.
      cheat.counter = 0;
      continue;
    }
    // With three taps, a counter of 2 becomes 3 here and falls through to the activation.
    if (++cheat.counter < static_cast<int>(cheat.taps.size())) continue;
    cheat.counter = 0;
    activated.push_back(cheat.name);
  }
  for (const auto& name : activated) {
    auto data = BI::GetDataObject();
    // Only the reported name is clamped; the subclass receives it in full.
    data->Set("type", ZorvoExtensions::Clamp(name, kCheatNameLength));
    BI::Event("CHEAT", data);
    OnCheatActivated(name);
  }
}

void Cheats::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("cheats", cheats);
}

}  // namespace Zorvo
