/*
 * Checks when an object counts as alive, how numbers are written with thousands separators, and
 * which menu names mean none. Destruction has two stages: the helper renames its target to
 * "_destroyed_" at once, and the engine removes it when the frame ends. The liveness helpers look
 * at both the handle and the name, so they report an object dead while its handle still tests as
 * live. A probe component records both answers inside a running frame.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "base/collections/EnumUtils.h"
#include "engine/core/Transform.h"
#include "services/scene/Utilities.h"
#include "tests/support/TestWorld.h"

using engine::Ref;
using engine::SceneObject;
using testing_support::TestWorld;
using Zorvo::Utilities;

namespace {

struct Marker : engine::Component {};

/// Destroys its target in the frame's updates and looks at it again after them.
struct Remover : engine::Component {
  Ref<SceneObject> target;
  // The four flags start at the opposite of what the test expects, so it fails if the probe's
  // updates never run.
  bool aliveRightAfter = true;
  bool handleLiveRightAfter = false;
  bool aliveInLateUpdate = true;
  bool handleLiveInLateUpdate = false;
  void OnUpdate() override {
    // Also false once the target has been removed, so later frames do not overwrite what was
    // recorded.
    if (!target) return;
    Utilities::Destroy(target);
    aliveRightAfter = Utilities::IsSceneObjectAlive(target);
    handleLiveRightAfter = static_cast<bool>(target);
  }
  void OnLateUpdate() override {
    if (!target) return;
    aliveInLateUpdate = Utilities::IsSceneObjectAlive(target);
    handleLiveInLateUpdate = static_cast<bool>(target);
  }
};

}  // namespace

TEST(Utilities, AnObjectHandedToDestroyIsDeadAtOnceWhileTheEngineStillHoldsItUntilTheFrameEnds) {
  TestWorld t;
  auto doomed = t.Make("Doomed");
  Ref<Marker> marker(&doomed->AddComponent<Marker>());
  auto& remover = t.Make("Remover")->AddComponent<Remover>();
  remover.target = doomed;
  // One step covers the update, the late update and the removal at the end of the frame, in that
  // order.
  t.Step();
  EXPECT_FALSE(remover.aliveRightAfter);
  EXPECT_TRUE(remover.handleLiveRightAfter);
  EXPECT_FALSE(remover.aliveInLateUpdate);
  EXPECT_TRUE(remover.handleLiveInLateUpdate);
  // Gone for the engine once the frame is over.
  EXPECT_TRUE(doomed.IsDestroyed());
  EXPECT_FALSE(Utilities::IsAlive(marker));
}

TEST(Utilities, LivenessFollowsTheHandleAndTheName) {
  TestWorld t;
  auto object = t.Make("Player");
  Ref<Marker> marker(&object->AddComponent<Marker>());
  EXPECT_TRUE(Utilities::IsSceneObjectAlive(object));
  EXPECT_TRUE(Utilities::IsAlive(marker));
  EXPECT_TRUE(Utilities::IsAlive(*marker));
  EXPECT_FALSE(Utilities::IsSceneObjectAlive(Ref<SceneObject>()));
  EXPECT_FALSE(Utilities::IsAlive(Ref<Marker>()));

  // A live object that happens to carry the name counts as dead, and so do its components.
  object->SetName("_destroyed_");
  EXPECT_FALSE(Utilities::IsSceneObjectAlive(object));
  EXPECT_FALSE(Utilities::IsAlive(marker));
  object->SetName("Player");

  // Removing one component affects only its own handle; the object that held it stays alive.
  t.world().DestroyImmediate(*marker);
  EXPECT_FALSE(Utilities::IsAlive(marker));
  EXPECT_TRUE(Utilities::IsSceneObjectAlive(object));
}

TEST(Utilities, DestroyingAComponentRenamesOnlyTheComponent) {
  TestWorld t;
  auto object = t.Make("Holder");
  Ref<Marker> marker(&object->AddComponent<Marker>());
  Utilities::Destroy(marker);
  EXPECT_EQ(object->name(), "Holder");
  // The handle can still be dereferenced here because the removal waits for the end of the frame.
  EXPECT_EQ(marker->name(), "_destroyed_");
  t.Step();
  EXPECT_TRUE(marker.IsDestroyed());
  EXPECT_TRUE(Utilities::IsSceneObjectAlive(object));
  Utilities::Destroy(marker);  // a dead handle is left alone
}

TEST(Utilities, CommaDelimitedNumbers) {
  // The negative cases guard the sign: -999 must not become "-,999". INT_MIN has no positive
  // counterpart in int, so a conversion that simply negated the number would overflow.
  const std::pair<int, const char*> cases[] = {
      {0, "0"},
      {7, "7"},
      {999, "999"},
      {1000, "1,000"},
      {-1000, "-1,000"},
      {-999, "-999"},
      {1234567, "1,234,567"},
      {100000, "100,000"},
      {INT_MAX, "2,147,483,647"},
      {INT_MIN, "-2,147,483,648"},
  };
  for (const auto& [number, text] : cases) EXPECT_EQ(Utilities::ToCommaDelimitedString(number), text) << number;
}

TEST(EnumUtils, NoneMenuNames) {
  EXPECT_TRUE(Zorvo::EnumUtils::IsNullOrEmptyOrNone(nullptr));
  EXPECT_TRUE(Zorvo::EnumUtils::IsNullOrEmptyOrNone(std::optional<std::string>()));
  EXPECT_TRUE(Zorvo::EnumUtils::IsNullOrEmptyOrNone(""));
  EXPECT_TRUE(Zorvo::EnumUtils::IsNullOrEmptyOrNone("None"));
  // Only the exact spelling "None" counts; neither case nor trailing spaces are evened out.
  EXPECT_FALSE(Zorvo::EnumUtils::IsNullOrEmptyOrNone("none"));
  EXPECT_FALSE(Zorvo::EnumUtils::IsNullOrEmptyOrNone("None "));
  EXPECT_FALSE(Zorvo::EnumUtils::IsNullOrEmptyOrNone("GameGuiMenu"));
}
