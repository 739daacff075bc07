#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {

enum class LogType { Log, Warning, Error, Assert, Exception };

const char* ToString(LogType type);

/// One message of the engine's log stream.
struct LogEntry {
  LogType type = LogType::Log;
  /// The message; for an exception "<type>: <text>".
  std::string condition;
  /// Where it happened, when known (for an exception: the engine boundary that caught it).
  std::string stackTrace;
};

/// The engine's process-wide log stream. Subscribers are called in order on the thread
/// that logs (the main thread in this program). Main thread only.
class Log {
 public:
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Assert(std::string_view message);
  /// Publishes an exception entry: its type name and text, and where it was caught.
  static void Exception(const std::exception& error, std::string_view where);
  static void ExceptionEntry(std::string_view typeName, std::string_view text, std::string_view where);
  static void Write(LogEntry entry);

  /// Receives every later entry until the subscription ends.
  [[nodiscard]] static Subscription Subscribe(std::function<void(const LogEntry&)> handler);

  /// The readable type name of the exception currently being handled.
  static std::string TypeNameOf(const std::exception& error);
};

/// Runs an outermost call from the engine into game code. An escaping exception becomes
/// an Exception entry on the log stream instead of ending the process. Returns false
/// when the call threw.
template <class F>
bool Guarded(std::string_view where, F&& call) {
  try {
    call();
    return true;
  } catch (const std::exception& e) {
    Log::Exception(e, where);
  } catch (...) {
    Log::ExceptionEntry("UnknownException", "a non-standard exception was thrown", where);
  }
  return false;
}

}  // namespace engine
