#pragma once

namespace Zorvo {

/// A timeout: an end time on some clock. An end time of 0 (or less) means "not set". A
/// timeout whose end time has passed stays set until it is cleared.
class ITimeout {
 public:
  virtual ~ITimeout() = default;
  /// The end time, in the seconds of the timeout's clock.
  virtual double EndTime() const = 0;
  /// Set, and its clock's now is before the end time.
  virtual bool IsTicking() const = 0;
  virtual bool IsSet() const = 0;
  /// Sets the end time, in the seconds of the timeout's clock.
  virtual void SetTimeout(double endTime) = 0;
  /// Sets the end time `secondsToTimeout` after the clock's now.
  virtual void SetSecondsToTimeout(double secondsToTimeout) = 0;
  virtual void ClearTimeout() = 0;
};

/// The rules of a timeout over an end time and a clock given by the subclass.
class TimeoutBase : public ITimeout {
 public:
  bool IsTicking() const override;
  bool IsSet() const override;
  void SetTimeout(double endTime) override;
  void SetSecondsToTimeout(double secondsToTimeout) override;
  void ClearTimeout() override;

  /// Writes the end time.
  virtual void SetEndTime(double endTime) = 0;
  /// The clock's now, in seconds.
  virtual double Now() const = 0;
};

}  // namespace Zorvo
