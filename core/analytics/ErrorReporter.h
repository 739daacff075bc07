#pragma once

#include <string>

#include "core/lifecycle/ZorvoAsset.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"

namespace Zorvo {

/// Turns the first unhandled exception of the process (the first Exception entry of the
/// engine's log stream) into the analytics error "ERROR", the on-screen text
/// "ERROR: <what happened>" for the subscribers of OnError, the time scale 0 and quitting
/// 10 real seconds later on the GameController. Later exceptions are not handled again.
/// Armed in the first start-up pass; the log subscription is class-wide and ends at the
/// first exception or with the run.
class ErrorReporter : public ZorvoAsset {
 public:
  /// Real seconds from the first exception to the quit.
  static constexpr float QUIT_DELAY_SECONDS = 10;
  /// Characters of the stack trace kept in the analytics report.
  static constexpr int REPORTED_STACK_TRACE_LENGTH = 1000;

  /// Raised once, with the text to show, at the first unhandled exception. A subscriber
  /// that dies first ends its subscription with it.
  static engine::Event<const std::string&>& OnError();
  /// The exception text shortened for reports by one fixed table of replacements. C++
  /// scope separators "::" are first written ".", so that the table's dotted names
  /// match the engine's type names ("std::out_of_range" becomes "Sys.out_of_range").
  static std::string TrimErrorMessage(const std::string& text);
  /// The log callback: handles the first entry of the exception kind, ignores the others.
  static void CaptureLog(const std::string& condition, const std::string& stackTrace, engine::LogType logType);
  /// Whether the reporter listens on the log stream now.
  static bool IsArmed();

  void OnGameAwake() override;
};

}  // namespace Zorvo
