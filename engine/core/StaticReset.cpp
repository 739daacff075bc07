#include "engine/core/StaticReset.h"

#include <vector>

namespace engine {
namespace {
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

void StaticReset::Register(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void StaticReset::RunAll() {
  for (auto& reset : Resets()) reset();
}

}  // namespace engine
