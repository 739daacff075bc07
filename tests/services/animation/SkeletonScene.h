#pragma once

#include <string>

#include "core/analytics/BI.h"
#include "engine/data/Resources.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "services/animation/SkeletonAnimationPlayer.h"
#include "tests/support/TestWorld.h"

namespace testing_support {

/// The sample blob skeleton: idle (1 s), walk (0.8 s, "step" events), shoot (0.3 s, a
/// "shoot" event at 0.1 s), blink, die and spawn; skins "default" and "red".
inline engine::Ref<engine::SkeletonData> BlobData(TestWorld& t) {
  return t.world().resources().LoadAsset<engine::SkeletonData>("Skeletons/Blob");
}

/// An inactive object with a world skeleton of the blob; activate it to create it.
inline engine::SkeletonAnimation& MakeSkeleton(TestWorld& t, const std::string& name, bool active = true) {
  auto object = t.Make(name, false);
  auto& skeleton = object->AddComponent<engine::SkeletonAnimation>();
  skeleton.skeletonDataAsset = BlobData(t);
  if (active) object->SetActive(true);
  return skeleton;
}

/// A skeleton with a player of type P on the same object; `configure` runs before the
/// object is created.
template <class P, class F>
P& MakePlayer(TestWorld& t, const std::string& name, F&& configure) {
  auto& skeleton = MakeSkeleton(t, name, false);
  auto& player = skeleton.sceneObject().AddComponent<P>();
  player.skeletonAnimation.skeletonAnimation = engine::Ref<engine::SkeletonAnimation>(&skeleton);
  configure(player);
  skeleton.sceneObject().SetActive(true);
  return player;
}

/// The analytics records of one event name, oldest first.
inline std::vector<Zorvo::BI::Record> EventsNamed(const std::string& name) {
  std::vector<Zorvo::BI::Record> found;
  for (const auto& record : Zorvo::BI::EventsQueue()) {
    const engine::Json* event = record->Find("event");
    if (event && event->is_string() && event->AsString() == name) found.push_back(record);
  }
  return found;
}

}  // namespace testing_support
