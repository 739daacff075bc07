#pragma once

#include <cstdint>

namespace engine {

class Clock;

/// The clock readings of one world, updated by World::Frame (seconds).
struct FrameClocks {
  double time = 0;               // game time at the start of the frame (scaled)
  double deltaTime = 0;          // game seconds since the previous frame
  double unscaledTime = 0;       // real time at the start of the frame
  double unscaledDeltaTime = 0;  // real seconds since the previous frame
  double levelLoadTime = 0;      // game time when the current scene was loaded
  double timeScale = 1;
  double fixedDeltaTime = 0.02;  // game seconds per physics step
  double fixedTime = 0;          // game time of the latest physics step
  double maximumDeltaTime = 1.0 / 3.0;
  int64_t frameCount = 0;
  uint64_t physicsStepsDone = 0;
  bool inPhysicsStep = false;
  const Clock* source = nullptr;  // real time now, for waits in real seconds
};

}  // namespace engine
