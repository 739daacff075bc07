/*
 * Builds prefixed messages for the engine's log and dotted paths from the transform hierarchy. The
 * log methods compose their text and pass it to Write, which fills a single LogEntry. Most
 * prefixes use the engine's time since start-up; the OnThread pair uses the wall-clock span since
 * a start point that the first LogStartTime call sets. Both path overloads go through JoinedPath,
 * with different limits and stop rules.
 */
#include "base/debug/DebugUtils.h"

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/PerWorld.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/DebugLines.h"
#include "engine/time/Time.h"

namespace Zorvo {
namespace {

// Empty until LogStartTime fills it through the returned reference.
std::optional<DebugUtils::TimePoint>& StartTime() {
  static engine::PerWorld<std::optional<DebugUtils::TimePoint>> start;
  return *start;
}

void Write(engine::LogType type, std::string text, const engine::Object* context) {
  engine::LogEntry entry;
  entry.type = type;
  entry.condition = std::move(text);
  // A null context fails both tests and leaves stackTrace as it was.
  if (const auto* component = dynamic_cast<const engine::Component*>(context))
    entry.stackTrace = "context: " + component->sceneObject().Path();
  else if (context)
    entry.stackTrace = "context: " + context->name();
  engine::Log::Write(std::move(entry));
}

/// The names from the object up to (not including) the first ancestor for which `stop`
/// holds, at most `limit` of them, top-down.
template <class Stop>
std::string JoinedPath(const engine::Transform& transform, std::size_t limit, Stop stop) {
  std::vector<const engine::Transform*> chain;
  for (const engine::Transform* t = &transform; t && chain.size() < limit; t = t->parent()) {
    // The starting object is exempt from the stop test, so its own name is in the path even when
    // it equals the stop name.
    if (t != &transform && stop(*t)) break;
    chain.push_back(t);
  }
  std::string path;
  // The chain runs from the object upwards, so it is read backwards: C, B, A becomes "A.B.C".
  // Testing before the decrement keeps the unsigned index from wrapping.
  for (std::size_t i = chain.size(); i-- > 0;) {
    if (!path.empty()) path += '.';
    path += chain[i]->sceneObject().name();
  }
  return path;
}

}  // namespace

DebugUtils::TimePoint DebugUtils::LogStartTime() {
  auto& start = StartTime();
  // Only the first call reads the clock; later calls return the same point.
  if (!start) start = std::chrono::system_clock::now();
  return *start;
}

std::string DebugUtils::TimeStamp() {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", engine::Time::realtimeSinceStartup());
  return text;
}

// An ordinary function, so both arguments are evaluated even when the condition holds.
void DebugUtils::Assert(bool condition, const std::string& message) {
  if (!condition) throw std::runtime_error(message);
}

void DebugUtils::Log(std::string_view message) {
  Write(engine::LogType::Log, TimeStamp() + ": " + std::string(message), nullptr);
}

void DebugUtils::LogWarning(std::string_view message, const engine::Object* context) {
  Write(engine::LogType::Warning, TimeStamp() + ": " + std::string(message), context);
}

void DebugUtils::LogError(std::string_view message, const engine::Object* context) {
  Write(engine::LogType::Error, TimeStamp() + ": " + std::string(message), context);
}

void DebugUtils::LogMessagesSystem(std::string_view message) {
  Write(engine::LogType::Warning, TimeStamp() + ": <color=teal>" + std::string(message) + "</color>", nullptr);
}

void DebugUtils::LogMessagesSystemIf(bool condition, std::string_view message) {
  if (condition) LogMessagesSystem(message);
}

void DebugUtils::LogBI(std::string_view message) {
  Write(engine::LogType::Log, TimeStamp() + ": <color=aqua>" + std::string(message) + "</color>", nullptr);
}

namespace {
/// A wall-clock span as hh:mm:ss.fffffff (ticks of 100 ns).
std::string Span(DebugUtils::TimePoint from) {
  auto ticks = std::chrono::duration_cast<std::chrono::duration<long long, std::ratio<1, 10000000>>>(
                   std::chrono::system_clock::now() - from)
                   .count();
  // The system clock can be set back, which would make the span negative; it then shows as zero.
  if (ticks < 0) ticks = 0;
  // For 36615000000 ticks, seconds is 3661 and fraction 5000000, printed as "01:01:01.5000000".
  // Hours do not wrap into days, so 25 hours starts with "25".
  const long long seconds = ticks / 10000000, fraction = ticks % 10000000;
  char text[48];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld.%07lld", seconds / 3600, seconds / 60 % 60, seconds % 60,
                fraction);
  return text;
}
}  // namespace

void DebugUtils::LogOnThread(std::string_view message) {
  // LogStartTime runs before Span reads the clock, so a first call here sets the start point and
  // prints a span near zero.
  Write(engine::LogType::Log, Span(LogStartTime()) + ": " + std::string(message), nullptr);
}

void DebugUtils::LogErrorOnThread(std::string_view message) {
  Write(engine::LogType::Error, Span(LogStartTime()) + ": " + std::string(message), nullptr);
}

void DebugUtils::DrawLine(engine::Vector3 start, engine::Vector3 end, engine::Color color, float duration) {
  engine::DebugLines::DrawLine(start, end, color, duration);
}

std::string DebugUtils::GetPathToTransform(const engine::Transform& transform, int maxLevels) {
  // This also keeps a negative maxLevels from reaching the cast to an unsigned size below.
  if (maxLevels < 2 || !transform.parent()) return transform.sceneObject().name();
  // The limit keeps the names nearest the object: for C under B under A, maxLevels 2 gives "B.C".
  return JoinedPath(transform, static_cast<std::size_t>(maxLevels), [](const engine::Transform&) { return false; });
}

std::string DebugUtils::GetPathToTransform(const engine::Transform& transform, std::string_view stopAtName) {
  // The cast of -1 gives the largest size, so only the stop name or the top of the hierarchy ends
  // the walk.
  return JoinedPath(transform, static_cast<std::size_t>(-1),
                    [&](const engine::Transform& t) { return t.sceneObject().name() == stopAtName; });
}

}  // namespace Zorvo
