/*
 * Supplies real time in two ways: one clock reads the steady clock and sleeps between frames, the
 * other computes time from counted frames and manual advances.
 */
#include "engine/time/Clock.h"

#include <stdexcept>
#include <thread>

namespace engine {

RealClock::RealClock() : start_(std::chrono::steady_clock::now()), nextFrame_(start_) {}

double RealClock::Now() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void RealClock::EndFrame(double targetFrameSeconds) {
  if (targetFrameSeconds <= 0) return;
  auto interval = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(targetFrameSeconds));
  auto now = std::chrono::steady_clock::now();
  // Steps from the previous due time, not from now, so lateness does not add up: due at 20 ms and
  // woken at 21, the next frame is still due at 40.
  nextFrame_ += interval;
  // After a long frame the schedule restarts from now instead of rushing to catch up.
  if (nextFrame_ < now - interval) nextFrame_ = now;
  if (nextFrame_ > now) std::this_thread::sleep_until(nextFrame_);
}

ManualClock::ManualClock(double framesPerSecond) : fps_(framesPerSecond) {
  // The negated test also rejects NaN.
  if (!(framesPerSecond > 0)) throw std::invalid_argument("ManualClock: frames per second must be positive");
}

double ManualClock::Now() const { return static_cast<double>(frames_) / fps_ + extra_; }

void ManualClock::BeginFrame() { ++frames_; }

}  // namespace engine
