#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "engine/math/Vector.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

namespace Zorvo {

/// The framework's development logging and drawing: messages to the engine's log stream
/// prefixed with the real time since start-up ("12.34: ..."), debug lines over the
/// scene, and the dotted path of an object. Main thread only.
class DebugUtils {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  /// The local date and time of its first reading in this world.
  static TimePoint LogStartTime();

  /// Throws std::runtime_error with `message` when `condition` is false.
  static void Assert(bool condition, const std::string& message);
  /// Does nothing.
  static void WarningAssert(bool condition, const std::string& message) { (void)condition, (void)message; }

  /// "<seconds since start-up, 0.00>: <message>" to the log.
  static void Log(std::string_view message);
  /// As Log.
  static void LogGame(std::string_view message) { Log(message); }
  /// As Log.
  static void LogUI(std::string_view message) { Log(message); }
  /// The same text as a warning, naming the context object (a component by its object's
  /// path) in the entry's stack-trace field when there is one.
  static void LogWarning(std::string_view message, const engine::Object* context = nullptr);
  /// The same text as an error, naming the context object when there is one.
  static void LogError(std::string_view message, const engine::Object* context = nullptr);
  /// "<time>: <color=teal><message></color>" as a warning.
  static void LogMessagesSystem(std::string_view message);
  /// LogMessagesSystem when `condition` holds.
  static void LogMessagesSystemIf(bool condition, std::string_view message);
  /// "<time>: <color=aqua><message></color>" to the log.
  static void LogBI(std::string_view message);
  /// "<wall-clock span since LogStartTime, hh:mm:ss.fffffff>: <message>" to the log.
  static void LogOnThread(std::string_view message);
  /// The same as an error.
  static void LogErrorOnThread(std::string_view message);
  /// The loggers of dictionaries and collections write nothing.
  template <class Collection>
  static void LogCollection(std::string_view name, const Collection& collection) {
    (void)name, (void)collection;
  }

  /// The engine's debug line from `start` to `end` for one frame, or for `duration` game seconds.
  static void DrawLine(engine::Vector3 start, engine::Vector3 end, engine::Color color, float duration = 0);
  /// Does nothing.
  static void DrawCross(engine::Vector3 position, float size, engine::Color color, float duration = 0) {
    (void)position, (void)size, (void)color, (void)duration;
  }
  /// Does nothing.
  static void DrawCircle(engine::Vector3 position, float radius, engine::Color color, float duration = 0) {
    (void)position, (void)radius, (void)color, (void)duration;
  }

  /// The names of the object's ancestors and the object joined by "." from the top
  /// down, at most `maxLevels` names; below 2 levels, or without a parent, its own name.
  static std::string GetPathToTransform(const engine::Transform& transform, int maxLevels);
  /// The same path, starting just below the ancestor named `stopAtName`, or at the top
  /// when there is none.
  static std::string GetPathToTransform(const engine::Transform& transform, std::string_view stopAtName);

  /// The prefix of the time-stamped lines: the real time since start-up, two decimals.
  static std::string TimeStamp();
};

}  // namespace Zorvo
