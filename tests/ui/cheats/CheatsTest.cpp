// Tap sequences on screen regions activating named cheats.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/analytics/BI.h"
#include "tests/ui/UiFixture.h"
#include "ui/cheats/Cheats.h"

namespace {

using testing::ElementsAre;
using Region = Zorvo::Cheats::Tap;

// Keeps every name handed to the activation hook in order, so a test can check repeats and order,
// not just that something fired.
class RecordingCheats : public Zorvo::Cheats {
 public:
  std::vector<std::string> activated;

 protected:
  void OnCheatActivated(const std::string& name) override { activated.push_back(name); }
};

// A 1000 × 1000 screen with a full-screen cheats element.
struct CheatsWorld : ui_fixture::UiWorld {
  CheatsWorld() : UiWorld({}, 1000, 1000) {
    auto o = Rect("Cheats", 0, 0, 1000, 1000);
    cheats = engine::Ref<RecordingCheats>(&o->AddComponent<RecordingCheats>());
    o->SetActive(true);
    Step();
  }
  // Cheats are added after the element is already active, so a test can set up its own list on a
  // running component.
  void Add(const std::string& name, std::vector<Region> taps) { cheats->cheats.push_back({name, std::move(taps), 0}); }
  engine::Ref<RecordingCheats> cheats;
};

constexpr float kLeftX = 100, kRightX = 900, kMidX = 500, kMidY = 500;

TEST(Cheats, ASequenceActivatesOnlyWhenTappedInOrderAndAgainAtOnce) {
  CheatsWorld w;
  w.Add("dev", {Region::Left, Region::Left, Region::Right});
  for (float x : {kLeftX, kLeftX, kLeftX, kRightX}) w.Tap(x, kMidY);
  EXPECT_TRUE(w.cheats->activated.empty()) << "the third left resets, and the right then mismatches the first step";
  // The rounds follow each other with no pause or reset, so the second "dev" needs the progress to
  // be back at the start as soon as the first completes: six taps give two activations.
  for (int round = 0; round < 2; ++round)
    for (float x : {kLeftX, kLeftX, kRightX}) w.Tap(x, kMidY);
  EXPECT_THAT(w.cheats->activated, ElementsAre("dev", "dev"));
  int cheatEvents = 0;
  for (const auto& record : Zorvo::BI::EventsQueue())
    if (record->Find("event")->AsString() == "CHEAT") {
      ++cheatEvents;
      EXPECT_EQ(record->Find("type")->AsString(), "dev");
    }
  EXPECT_EQ(cheatEvents, 2);
}

TEST(Cheats, RegionBoundsAreStrict) {
  struct Case {
    Region tap;
    float x, y;
    bool matches;
  };
  // On this 1000-unit screen the side regions end at a fifth (199 is Left, 200 is not) and the
  // middle ones at a quarter (250 and 750 are both outside). Y grows upwards, so 801 is Top.
  const Case cases[] = {
      {Region::Left, 199, kMidY, true},     {Region::Left, 200, kMidY, false},
      {Region::Right, 801, kMidY, true},    {Region::Right, 800, kMidY, false},
      {Region::Top, kMidX, 801, true},      {Region::Bottom, kMidX, 200, false},
      {Region::MiddleTop, 500, 900, true},  {Region::MiddleTop, 250, 900, false},
      {Region::MiddleTop, 750, 900, false}, {Region::MiddleBottom, 500, 100, true},
      {Region::Center, 500, 500, true},     {Region::Center, 500, 250, false},
  };
  for (const auto& c : cases) {
    // A new world for each case keeps the progress and activations of one tap out of the next.
    CheatsWorld w;
    w.Add("one", {c.tap});
    w.Tap(c.x, c.y);
    EXPECT_EQ(w.cheats->activated.size(), c.matches ? 1u : 0u)
        << engine::EnumName(c.tap) << " at (" << c.x << ", " << c.y << ")";
  }
}

TEST(Cheats, CheatsCountIndependentlyAndEnablingStartsOver) {
  CheatsWorld w;
  w.Add("lr", {Region::Left, Region::Right});
  w.Add("ll", {Region::Left, Region::Left});
  // A cheat without steps must not fire on any tap; the exact name lists below would show it.
  w.Add("empty", {});
  w.Tap(kLeftX, kMidY);
  w.Tap(kRightX, kMidY);  // completes "lr", resets "ll"
  EXPECT_THAT(w.cheats->activated, ElementsAre("lr"));
  // This is a first step for "ll". Switching the object off and on drops it, so two more lefts are
  // needed instead of one.
  w.Tap(kLeftX, kMidY);
  w.cheats->sceneObject().SetActive(false);
  w.cheats->sceneObject().SetActive(true);
  w.Tap(kLeftX, kMidY);
  EXPECT_THAT(w.cheats->activated, ElementsAre("lr")) << "the left before the disabling no longer counts";
  w.Tap(kLeftX, kMidY);
  EXPECT_THAT(w.cheats->activated, ElementsAre("lr", "ll"));
}

}  // namespace
