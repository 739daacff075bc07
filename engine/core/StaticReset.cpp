#include "engine/core/StaticReset.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

struct Entry {
  uint64_t id;
  std::function<void()> reset;  // empty once unregistered
};

struct Registry {
  std::vector<Entry> entries;  // in registration order, so sorted by id
  uint64_t nextId = 0;
  int running = 0;  // RunAll calls in progress; entries are only removed when none is
};

// Never reset itself: this is the list the resets live in.
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

void Compact(Registry& registry) {
  std::erase_if(registry.entries, [](const Entry& e) { return !e.reset; });
}

}  // namespace

uint64_t StaticReset::Register(std::function<void()> reset) {
  Registry& registry = TheRegistry();
  const uint64_t id = ++registry.nextId;
  registry.entries.push_back({id, std::move(reset)});
  return id;
}

void StaticReset::Unregister(uint64_t id) {
  Registry& registry = TheRegistry();
  auto it = std::lower_bound(registry.entries.begin(), registry.entries.end(), id,
                             [](const Entry& e, uint64_t wanted) { return e.id < wanted; });
  if (it == registry.entries.end() || it->id != id) return;
  it->reset = nullptr;
  if (registry.running == 0) registry.entries.erase(it);
}

void StaticReset::RunAll() {
  Registry& registry = TheRegistry();
  ++registry.running;
  struct Done {
    Registry& r;
    ~Done() {
      if (--r.running == 0) Compact(r);
    }
  } done{registry};
  // By index and by copy: a reset may register state met for the first time (which grows
  // the list) or destroy some (which empties its entry).
  for (std::size_t i = 0; i < registry.entries.size(); ++i) {
    if (!registry.entries[i].reset) continue;
    std::function<void()> reset = registry.entries[i].reset;
    reset();
  }
}

}  // namespace engine
