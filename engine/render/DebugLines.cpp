/*
 * Collects debug lines in a list per world and hands them out for drawing, dropping the finished
 * ones on the way.
 */
#include "engine/render/DebugLines.h"

#include <algorithm>

#include "engine/core/PerWorld.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

struct State {
  std::vector<DebugLines::Line> lines;
};

State& Lines() {
  static PerWorld<State> state;
  return *state;
}

}  // namespace

void DebugLines::DrawLine(Vector3 start, Vector3 end, Color color, float duration) {
  Line line{start, end, color, Time::time() + std::max(0.0f, duration), duration <= 0, false};
  Lines().lines.push_back(line);
}

const std::vector<DebugLines::Line>& DebugLines::TakeCurrent() {
  State& state = Lines();
  const double now = Time::time();
  // A line drawn once is judged by its taken mark, not by time. Marking comes after the removal,
  // so such a line is returned by one call and removed by the next.
  std::erase_if(state.lines, [&](const Line& line) { return line.once ? line.taken : line.until <= now; });
  for (Line& line : state.lines) line.taken = true;
  return state.lines;
}

const std::vector<DebugLines::Line>& DebugLines::lines() { return Lines().lines; }

}  // namespace engine
