#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/data/Fields.h"
#include "engine/math/Vector.h"

namespace engine {

class Skeleton;

/// A named event animations may fire, with the values a key gives when it names none.
/// Data field names: "name", "int", "float", "string".
struct EventData {
  std::string name;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
  void Fields(FieldVisitor& v);
};

/// One event of an animation as it fires at `time` seconds into the animation.
struct SkeletonEvent {
  EventData data;
  float time = 0;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

// ---- keys of the animation data (each key holds from its time to the next key; a
// stepped key holds its value, any other moves linearly to the next key's value) ----

/// Moves a bone by (x, y) from its setup position.
struct TranslateKey {
  float time = 0;
  float x = 0, y = 0;
  bool stepped = false;
  void Fields(FieldVisitor& v);
};
/// Turns a bone by `angle` degrees from its setup rotation.
struct RotateKey {
  float time = 0;
  float angle = 0;
  bool stepped = false;
  void Fields(FieldVisitor& v);
};
/// Multiplies a bone's setup scale.
struct ScaleKey {
  float time = 0;
  float x = 1, y = 1;
  bool stepped = false;
  void Fields(FieldVisitor& v);
};
/// Sets a slot's colour (its alpha included).
struct ColorKey {
  float time = 0;
  Color color;
  bool stepped = false;
  void Fields(FieldVisitor& v);
};
/// Shows the named attachment in a slot from `time` on; none (null) clears the slot.
struct AttachmentKey {
  float time = 0;
  std::optional<std::string> name;
  void Fields(FieldVisitor& v);
};
/// Fires the named event; the values left out are the event's own.
struct EventKey {
  float time = 0;
  std::string name;
  std::optional<int> intValue;
  std::optional<float> floatValue;
  std::optional<std::string> stringValue;
  void Fields(FieldVisitor& v);
};

struct BoneTimeline {
  std::string bone;
  std::vector<TranslateKey> translate;
  std::vector<RotateKey> rotate;
  std::vector<ScaleKey> scale;
  int boneIndex = -1;  // resolved when the skeleton data loads
  void Fields(FieldVisitor& v);
};

struct SlotTimeline {
  std::string slot;
  std::vector<ColorKey> color;
  std::vector<AttachmentKey> attachment;
  int slotIndex = -1;  // resolved when the skeleton data loads
  void Fields(FieldVisitor& v);
};

/// An animation as the skeleton data file describes it.
struct AnimationRecord {
  std::string name;
  /// Seconds of one cycle; the time of the last key or event when not given.
  std::optional<float> duration;
  std::vector<BoneTimeline> bones;
  std::vector<SlotTimeline> slots;
  std::vector<EventKey> events;
  void Fields(FieldVisitor& v);
};

/// A named animation of a skeleton: timelines that pose bones and slots over its
/// duration, and events at times. Immutable once made; shared by the track entries that
/// play it, so it outlives its skeleton data while an entry holds it.
class Animation {
 public:
  Animation(std::string name, float duration, std::vector<BoneTimeline> bones, std::vector<SlotTimeline> slots,
            std::vector<SkeletonEvent> events);

  const std::string& name() const { return name_; }
  /// Seconds of one cycle.
  float duration() const { return duration_; }
  /// The events in time order.
  const std::vector<SkeletonEvent>& events() const { return events_; }

  /// Poses `skeleton` as the animation stands `time` seconds in (0 to duration). A
  /// timeline acts from its first key on; before it, what it drives keeps its value.
  void Apply(Skeleton& skeleton, float time) const;

 private:
  std::string name_;
  float duration_;
  std::vector<BoneTimeline> bones_;
  std::vector<SlotTimeline> slots_;
  std::vector<SkeletonEvent> events_;
};

}  // namespace engine
