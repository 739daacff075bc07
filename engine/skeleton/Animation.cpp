/*
 * Poses a skeleton from keyed timelines at a given time, and lists the data fields of the keys and
 * timelines. Apply goes through the bone timelines, then the slot timelines, finding each target
 * by its resolved index. Sample picks the keys around the time and hands them with a fraction to a
 * lambda, which mixes them and writes the result. Values overwrite the current pose instead of
 * blending with it, so a later Apply wins where two drive the same property.
 */
#include "engine/skeleton/Animation.h"

#include <algorithm>

#include "engine/skeleton/Skeleton.h"

namespace engine {
namespace {

/// Calls apply(from, to, fraction) with the keys around `time`; nothing before the first key.
template <class Key, class F>
void Sample(const std::vector<Key>& keys, float time, F&& apply) {
  if (keys.empty() || time < keys.front().time) return;
  // Finds the first key strictly after `time`, so the keys must be sorted by time. The check above
  // guarantees a key before it. With keys at 0, 1 and 3, time 2 gives the pair 1 and 3 and a
  // fraction of 0.5.
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  const Key& from = *(next - 1);
  // Past the last key, or on a stepped one, the same key is passed twice with fraction 0, so
  // callers need no special case to hold a value.
  if (next == keys.end() || from.stepped) {
    apply(from, from, 0.0f);
    return;
  }
  const float span = next->time - from.time;
  apply(from, *next, span > 0 ? (time - from.time) / span : 1.0f);
}

float Mix(float a, float b, float f) { return a + (b - a) * f; }

}  // namespace

void EventData::Fields(FieldVisitor& v) {
  v("name", name);
  v("int", intValue);
  v("float", floatValue);
  v("string", stringValue);
}

void TranslateKey::Fields(FieldVisitor& v) {
  v("time", time);
  v("x", x);
  v("y", y);
  v("stepped", stepped);
}

void RotateKey::Fields(FieldVisitor& v) {
  v("time", time);
  v("angle", angle);
  v("stepped", stepped);
}

void ScaleKey::Fields(FieldVisitor& v) {
  v("time", time);
  v("x", x);
  v("y", y);
  v("stepped", stepped);
}

void ColorKey::Fields(FieldVisitor& v) {
  v("time", time);
  v("color", color);
  v("stepped", stepped);
}

void AttachmentKey::Fields(FieldVisitor& v) {
  v("time", time);
  v("name", name);
}

void EventKey::Fields(FieldVisitor& v) {
  v("time", time);
  v("name", name);
  v("int", intValue);
  v("float", floatValue);
  v("string", stringValue);
}

// boneIndex is not listed, because it is derived from the bone name and is not part of the data.
void BoneTimeline::Fields(FieldVisitor& v) {
  v("bone", bone);
  v("translate", translate);
  v("rotate", rotate);
  v("scale", scale);
}

void SlotTimeline::Fields(FieldVisitor& v) {
  v("slot", slot);
  v("color", color);
  v("attachment", attachment);
}

void AnimationRecord::Fields(FieldVisitor& v) {
  v("name", name);
  v("duration", duration);
  v("bones", bones);
  v("slots", slots);
  v("events", events);
}

// The events must arrive sorted by time: they are stored as given, and AnimationState stops
// scanning at the first one past its range.
Animation::Animation(std::string name, float duration, std::vector<BoneTimeline> bones, std::vector<SlotTimeline> slots,
                     std::vector<SkeletonEvent> events)
    : name_(std::move(name)),
      duration_(duration),
      bones_(std::move(bones)),
      slots_(std::move(slots)),
      events_(std::move(events)) {}

void Animation::Apply(Skeleton& skeleton, float time) const {
  // The block itself (the bones in data order), not the handles to them: one load less a bone.
  auto& bones = *skeleton.boneBlock_;
  for (const BoneTimeline& t : bones_) {
    // An index of -1, left when no bone was resolved, skips the timeline.
    if (t.boneIndex < 0 || static_cast<std::size_t>(t.boneIndex) >= bones.size()) continue;
    Bone& bone = bones[static_cast<std::size_t>(t.boneIndex)];
    const BoneData& setup = bone.data();
    Sample(t.translate, time, [&](const TranslateKey& a, const TranslateKey& b, float f) {
      // Offsets start from the setup pose, not the current one, so repeated calls don't
      // accumulate: setup x 10 with keys 0 and 4 at fraction 0.5 gives 12.
      bone.x = setup.x + Mix(a.x, b.x, f);
      bone.y = setup.y + Mix(a.y, b.y, f);
    });
    Sample(t.rotate, time, [&](const RotateKey& a, const RotateKey& b, float f) {
      // Degrees are mixed linearly without wrapping, so keys of 0 and 360 make a full turn.
      bone.rotation = setup.rotation + Mix(a.angle, b.angle, f);
    });
    Sample(t.scale, time, [&](const ScaleKey& a, const ScaleKey& b, float f) {
      bone.scaleX = setup.scaleX * Mix(a.x, b.x, f);
      bone.scaleY = setup.scaleY * Mix(a.y, b.y, f);
    });
  }
  const auto& slots = skeleton.slots();
  for (const SlotTimeline& t : slots_) {
    if (t.slotIndex < 0 || static_cast<std::size_t>(t.slotIndex) >= slots.size()) continue;
    Slot& slot = *slots[static_cast<std::size_t>(t.slotIndex)];
    Sample(t.color, time, [&](const ColorKey& a, const ColorKey& b, float f) {
      // Unlike the bone values, the colour replaces the slot's own and takes nothing from the
      // setup pose.
      slot.color = {Mix(a.color.r, b.color.r, f), Mix(a.color.g, b.color.g, f), Mix(a.color.b, b.color.b, f),
                    Mix(a.color.a, b.color.a, f)};
    });
    if (t.attachment.empty() || time < t.attachment.front().time) continue;
    // Takes the last key at or before `time`. Attachments switch at their key and are never mixed.
    auto key = std::upper_bound(t.attachment.begin(), t.attachment.end(), time,
                                [](float at, const AttachmentKey& k) { return at < k.time; }) -
               1;
    slot.SetAttachment(key->name ? skeleton.GetAttachment(t.slotIndex, *key->name) : nullptr);
  }
}

}  // namespace engine
