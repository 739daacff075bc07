/*
 * Holds back-key presses per world until BeginFrame turns them into one frame of "down"; several
 * presses between two frames count as one.
 */
#include "engine/device/Input.h"

#include "engine/core/PerWorld.h"

namespace engine {
namespace {
struct InputState {
  bool backPending = false;
  bool backDown = false;
};
InputState& State() {
  static PerWorld<InputState> state;
  return *state;
}
}  // namespace

bool Input::GetBackKeyDown() { return State().backDown; }
void Input::PressBackKey() { State().backPending = true; }
void Input::BeginFrame() {
  State().backDown = State().backPending;
  State().backPending = false;
}
void Input::Reset() { State() = InputState{}; }

}  // namespace engine
