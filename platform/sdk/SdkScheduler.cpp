#include "platform/sdk/SdkScheduler.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace platform {

void SdkScheduler::After(double realSeconds, std::function<void()> callback) {
  if (!(realSeconds >= 0)) throw std::invalid_argument("an SDK callback cannot fall due in the past");
  engine::World& world = engine::World::Current();
  if (!frameStart_.active()) {
    // A new world: what was pending belonged to the old one.
    items_.clear();
    frameStart_ = world.OnFrameStart([this] { RunDue(); });
  }
  items_.push_back({world.RealNow() + realSeconds, nextOrder_++, std::move(callback)});
}

void SdkScheduler::CancelAll() { items_.clear(); }

void SdkScheduler::RunDue() {
  // Every frame of every SDK's scheduler: most have nothing pending.
  if (items_.empty()) return;
  engine::World* world = engine::World::TryCurrent();
  if (!world) return;
  const double now = world->RealNow();
  // Callbacks may schedule more; take the due ones out first, in due order.
  std::vector<Item> due;
  auto split = std::stable_partition(items_.begin(), items_.end(), [now](const Item& i) { return i.due > now; });
  std::move(split, items_.end(), std::back_inserter(due));
  items_.erase(split, items_.end());
  std::sort(due.begin(), due.end(),
            [](const Item& a, const Item& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
  for (Item& item : due) engine::Guarded("simulated SDK callback", item.callback);
}

}  // namespace platform
