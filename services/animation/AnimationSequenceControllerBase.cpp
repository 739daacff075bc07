/*
 * Turns every request to play into at most one _Play call with a valid index, relying on the
 * derived class for the count, the current position and the playing itself. The enable and start
 * callbacks go through the same Play, and the type registry offers Play and PlayNext by name with
 * a JSON argument.
 */
#include "services/animation/AnimationSequenceControllerBase.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"

namespace Zorvo {

void AnimationSequenceControllerBase::Play(int sequenceIndex) {
  // Compares the raw index, before clamping. When no listed animation is current the position is
  // -1, so Play(-1) returns here while Play(-5) goes on to entry 0.
  if (sequenceIndex == CurrentAnimationIndex()) return;
  const int count = AnimationsCount();
  // Has to come before the clamping: with a count of 0 the upper bound would turn the index into
  // -1.
  if (count <= 0) {
    engine::Log::Error(engine::TypeRegistry::NameOf(*this) + " on \"" + sceneObject().Path() +
                       "\": no animations in its sequence");
    return;
  }
  if (sequenceIndex < 0) sequenceIndex = 0;
  if (sequenceIndex >= count) sequenceIndex = count - 1;
  // The clamped index is not compared again: PlayNext on the last entry replays it.
  _Play(sequenceIndex);
}

void AnimationSequenceControllerBase::OnEnable() {
  if (playOnEnable) Play(0);
}

void AnimationSequenceControllerBase::OnStart() {
  // With both flags set this follows the Play(0) of OnEnable, and does nothing if entry 0 is
  // already reported as current.
  if (playOnStart) Play(0);
}

void AnimationSequenceControllerBase::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("playOnEnable", playOnEnable);
  v("playOnStart", playOnStart);
}

ENGINE_REGISTER_TYPE(AnimationSequenceControllerBase, "Zorvo.AnimationSequenceControllerBase");

namespace {
// The constant exists for its initialiser, which registers the two methods during static
// initialisation.
const bool kSequenceMethods = [] {
  engine::TypeRegistry::RegisterMethod<AnimationSequenceControllerBase>(
      "Play", [](AnimationSequenceControllerBase& c, const engine::Json& argument) {
        if (!argument.is_integer()) throw std::invalid_argument("Play takes an integer argument");
        c.Play(static_cast<int>(argument.IntegerValue()));
      });
  engine::TypeRegistry::RegisterMethod<AnimationSequenceControllerBase>(
      "PlayNext", [](AnimationSequenceControllerBase& c, const engine::Json&) { c.PlayNext(); });
  return true;
}();
}  // namespace

}  // namespace Zorvo
