#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

/// The source of real time for a world. The world reads Now() at the start of every
/// frame and whenever real time is asked for.
class Clock {
 public:
  virtual ~Clock() = default;
  /// Seconds of real time since the clock was created.
  virtual double Now() const = 0;
  /// Called at the start of every frame, before Now() is read for it.
  virtual void BeginFrame() {}
  /// Called after a frame; a paced clock waits here until the next frame is due.
  virtual void EndFrame(double targetFrameSeconds) { (void)targetFrameSeconds; }
};

/// Real time from the steady clock, frames paced at the target frame rate.
class RealClock final : public Clock {
 public:
  RealClock();
  double Now() const override;
  void EndFrame(double targetFrameSeconds) override;

 private:
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point nextFrame_;
};

/// A clock tests and --fixed-fps drive: every frame advances real time by exactly
/// 1/framesPerSecond, and Advance() moves it on inside a frame (a hook that "takes
/// 40 ms"). Deterministic; frames run as fast as they can.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(double framesPerSecond = 60.0);
  double Now() const override;
  void BeginFrame() override;
  /// Moves real time on by `seconds` without starting a frame.
  void Advance(double seconds) { extra_ += seconds; }
  double framesPerSecond() const { return fps_; }

 private:
  double fps_;
  int64_t frames_ = 0;
  double extra_ = 0;
};

}  // namespace engine
