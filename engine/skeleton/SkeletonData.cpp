/*
 * Turns the lists read from a skeleton data file into checked bones, slots and constraints that
 * refer to each other by index, and into ready-made skins and animations. OnLoaded drives this in
 * a fixed order, because each stage looks names up in what the earlier stages settled: slots and
 * constraints need bones, skins need slots and atlas regions, and animations need bones, slots,
 * skins and events. Code after a failed check uses the value just tested, so it relies on Fail and
 * FailAt not returning. The lookup methods scan linearly and return the first match.
 */
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>

#include "engine/data/DataChecks.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

void AttachmentRecord::Fields(FieldVisitor& v) {
  v("slot", slot);
  v("name", name);
  v("type", type);
  v("region", region);
  v("path", path);
  v("width", width);
  v("height", height);
  v("x", x);
  v("y", y);
  v("rotation", rotation);
  v("scaleX", scaleX);
  v("scaleY", scaleY);
  v("color", color);
  v("uvs", uvs);
  v("parent", parent);
  v("inheritDeform", inheritDeform);
}

void SkinRecord::Fields(FieldVisitor& v) {
  v("name", name);
  v("attachments", attachments);
}

// Visits just the lists the file holds. The built skins and animations are derived from them in
// OnLoaded, so they are not fields.
void SkeletonData::Fields(FieldVisitor& v) {
  v("atlases", atlases);
  v("bones", bones);
  v("slots", slots);
  v("ik", ik);
  v("skins", skins);
  v("events", events);
  v("animations", animations);
}

int SkeletonData::FindBoneIndex(std::string_view name) const {
  for (std::size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == name) return static_cast<int>(i);
  return -1;
}

int SkeletonData::FindSlotIndex(std::string_view name) const {
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (slots[i].name == name) return static_cast<int>(i);
  return -1;
}

// Searches the built skins, so it finds nothing until BuildSkins has run. The caller shares the
// skin with this asset: a change made through the pointer is seen by its other holders too.
std::shared_ptr<Skin> SkeletonData::FindSkin(std::string_view name) const {
  for (const auto& skin : builtSkins_)
    if (skin->name() == name) return skin;
  return nullptr;
}

std::shared_ptr<const Animation> SkeletonData::FindAnimation(std::string_view name) const {
  for (const auto& animation : builtAnimations_)
    if (animation->name() == name) return animation;
  return nullptr;
}

// The pointer leads into the events vector, so it lasts only while that vector is not changed.
const EventData* SkeletonData::FindEvent(std::string_view name) const {
  for (const EventData& e : events)
    if (e.name == name) return &e;
  return nullptr;
}

std::optional<Material> SkeletonData::firstMaterial() const {
  if (atlases.empty() || !atlases.front()) return std::nullopt;
  return atlases.front()->material();
}

// Atlases are asked in list order, so a region name found in two of them resolves to the earlier
// one.
std::shared_ptr<const AtlasRegion> SkeletonData::FindRegion(std::string_view name) const {
  for (const auto& atlas : atlases)
    if (atlas)
      if (auto region = atlas->FindRegion(name)) return region;
  return nullptr;
}

bool SkeletonData::AnySkinHas(int slotIndex, std::string_view name) const {
  return std::any_of(builtSkins_.begin(), builtSkins_.end(),
                     [&](const auto& skin) { return skin->GetAttachment(slotIndex, name) != nullptr; });
}

void SkeletonData::OnLoaded(DataReader& reader) {
  {
    FieldScope list(reader, "atlases");
    for (std::size_t i = 0; i < atlases.size(); ++i)
      if (!atlases[i]) {
        FieldScope item(reader, i);
        reader.Fail("an atlas reference cannot be null");
      }
  }
  CheckBonesAndSlots(reader);
  CheckIkConstraints(reader);
  BuildSkins(reader);
  {
    // Waits for BuildSkins because AnySkinHas reads the built skins; any earlier, each named
    // attachment would seem to be missing. A slot with no attachment name passes unchecked.
    FieldScope list(reader, "slots");
    for (std::size_t i = 0; i < slots.size(); ++i) {
      FieldScope item(reader, i);
      const SlotData& s = slots[i];
      if (!s.attachment.empty() && !AnySkinHas(s.index, s.attachment))
        FailAt(reader, "attachment",
               "no attachment named \"" + s.attachment + "\" for slot \"" + s.name + "\" in any skin");
    }
  }
  {
    FieldScope list(reader, "events");
    UniqueNames names("event");
    for (std::size_t i = 0; i < events.size(); ++i) {
      FieldScope item(reader, i);
      names.Check(reader, events[i].name);
    }
  }
  BuildAnimations(reader);
}

void SkeletonData::CheckBonesAndSlots(DataReader& reader) {
  if (bones.empty()) reader.Fail("a skeleton needs at least one bone");
  {
    FieldScope list(reader, "bones");
    UniqueNames names("bone");
    for (std::size_t i = 0; i < bones.size(); ++i) {
      FieldScope item(reader, i);
      BoneData& b = bones[i];
      names.Check(reader, b.name);
      // Written as a negated comparison so that NaN is refused as well; a plain "length < 0" would
      // let it through. The other negated range checks here work the same way.
      if (!(b.length >= 0)) FailAt(reader, "length", "the length must be 0 or more");
      b.index = static_cast<int>(i);
      // Cleared first because the parent search below stops as soon as this is 0 or more; an index
      // left from before would skip the search.
      b.parentIndex = -1;
      if (i == 0) {
        if (!b.parent.empty()) FailAt(reader, "parent", "the first bone is the root and has no parent");
        continue;
      }
      if (b.parent.empty()) FailAt(reader, "parent", "every bone but the first (the root) names its parent");
      // Looks only at bones before this one, so a parent's index is always below its child's and
      // no cycle can form. With root, body, arm and arm's parent "body", i is 2, p = 0 does not
      // match, p = 1 does, and parentIndex becomes 1.
      for (std::size_t p = 0; p < i && b.parentIndex < 0; ++p)
        if (bones[p].name == b.parent) b.parentIndex = static_cast<int>(p);
      // The search over the whole list only picks the message: a name that exists but was not
      // found above is an ordering mistake, not an unknown bone.
      if (b.parentIndex < 0)
        FailAt(reader, "parent",
               FindBoneIndex(b.parent) >= 0
                   ? "bone \"" + b.parent + "\" is listed after this one; a parent comes before its children"
                   : "no bone named \"" + b.parent + "\"");
    }
  }
  FieldScope list(reader, "slots");
  UniqueNames names("slot");
  for (std::size_t i = 0; i < slots.size(); ++i) {
    FieldScope item(reader, i);
    SlotData& s = slots[i];
    names.Check(reader, s.name);
    s.index = static_cast<int>(i);
    s.boneIndex = FindBoneIndex(s.bone);
    if (s.boneIndex < 0) FailAt(reader, "bone", "no bone named \"" + s.bone + "\"");
  }
}

void SkeletonData::CheckIkConstraints(DataReader& reader) {
  // True when bone `index` is `ancestor` or lies below it.
  auto within = [&](int index, int ancestor) {
    // Climbs from parent to parent and ends at the root, whose parentIndex is -1. This terminates
    // because CheckBonesAndSlots has already made each parent index lower than its child's.
    for (int i = index; i >= 0; i = bones[static_cast<std::size_t>(i)].parentIndex)
      if (i == ancestor) return true;
    return false;
  };
  FieldScope list(reader, "ik");
  UniqueNames names("constraint");
  for (std::size_t i = 0; i < ik.size(); ++i) {
    FieldScope item(reader, i);
    IkConstraintData& c = ik[i];
    names.Check(reader, c.name);
    const std::string what = "constraint \"" + c.name + "\": ";
    if (c.bones.empty() || c.bones.size() > 2)
      FailAt(reader, "bones",
             what + "names 1 or 2 bones (a parent, then its child), not " + std::to_string(c.bones.size()));
    // Emptied before filling, since the indices are appended and must match the names in `bones`
    // one for one.
    c.boneIndices.clear();
    {
      FieldScope bonesScope(reader, "bones");
      for (std::size_t b = 0; b < c.bones.size(); ++b) {
        const int index = FindBoneIndex(c.bones[b]);
        if (index < 0) {
          FieldScope bone(reader, b);
          reader.Fail(what + "no bone named \"" + c.bones[b] + "\"");
        }
        c.boneIndices.push_back(index);
      }
      // The second bone must be a direct child, not just a descendant. With root 0, body 1 and arm
      // 2 in a chain, [body, arm] passes because arm's parentIndex is 1, while [root, arm] fails.
      if (c.boneIndices.size() == 2 &&
          bones[static_cast<std::size_t>(c.boneIndices[1])].parentIndex != c.boneIndices[0]) {
        FieldScope bone(reader, 1);
        reader.Fail(what + "bone \"" + c.bones[1] + "\" is not a child of \"" + c.bones[0] + "\"");
      }
    }
    c.targetIndex = FindBoneIndex(c.target);
    if (c.target.empty()) FailAt(reader, "target", what + "names no target bone");
    if (c.targetIndex < 0) FailAt(reader, "target", what + "no bone named \"" + c.target + "\"");
    // Testing against the first bone is enough: a second bone is its child, so whatever lies below
    // the second lies below the first too. Solving turns these bones, and a target beneath them
    // would move along as they turn.
    if (within(c.targetIndex, c.boneIndices[0]))
      FailAt(reader, "target",
             what + "the target \"" + c.target + "\" is one of the constrained bones or lies below one");
    if (!(c.mix >= 0 && c.mix <= 1))
      FailAt(reader, "mix", what + "the mix must be between 0 and 1, not " + FormatGeneral(c.mix, 6));
  }
}

// Works in two passes: the first makes every attachment, the second links meshes to their parents.
// A parent may be listed after its child or sit in the default skin, so linking cannot happen
// while the skins are still being made.
void SkeletonData::BuildSkins(DataReader& reader) {
  builtSkins_.clear();
  defaultSkin_.reset();
  // Keeps the built skins at the same indices as `skins`. builtSkins_ cannot serve for this, as a
  // default skin inserted at its front shifts the rest by one.
  std::vector<std::shared_ptr<Skin>> byRecord;
  FieldScope list(reader, "skins");
  UniqueNames names("skin");
  for (std::size_t s = 0; s < skins.size(); ++s) {
    FieldScope skinScope(reader, s);
    const SkinRecord& record = skins[s];
    names.Check(reader, record.name);
    auto skin = std::make_shared<Skin>(record.name);
    FieldScope attachmentsScope(reader, "attachments");
    for (std::size_t a = 0; a < record.attachments.size(); ++a) {
      FieldScope item(reader, a);
      const AttachmentRecord& r = record.attachments[a];
      const int slot = FindSlotIndex(r.slot);
      if (slot < 0) FailAt(reader, "slot", "no slot named \"" + r.slot + "\"");
      if (r.name.empty()) FailAt(reader, "name", "an attachment needs a name that is not empty");
      // SetAttachment would silently replace the earlier entry, so a duplicate has to be caught
      // here. The key is slot and name together; the same name in another slot is allowed.
      if (skin->GetAttachment(slot, r.name))
        FailAt(reader, "name", "a second attachment named \"" + r.name + "\" for slot \"" + r.slot + "\"");
      // The region name falls back from region to path to name. An attachment "head" with neither
      // looks for region "head"; with path "parts/head" it looks for "parts/head"; a region given
      // as well wins the lookup but leaves the path as it is.
      const std::string path = r.path.empty() ? r.name : r.path;
      const std::string regionName = r.region.empty() ? path : r.region;
      auto region = FindRegion(regionName);
      // The failure is reported on the field that supplied the name, so the message points at the
      // text to correct.
      if (!region)
        FailAt(reader,
               !r.region.empty() ? "region"
               : !r.path.empty() ? "path"
                                 : "name",
               "no region named \"" + regionName + "\" in the skeleton's atlases");
      // Only an absent size falls back to the region's original one: a 64 wide original gives 64,
      // while an explicit 0 is kept and then refused below.
      const float width = r.width.value_or(static_cast<float>(region->originalWidth));
      const float height = r.height.value_or(static_cast<float>(region->originalHeight));
      if (!(width > 0)) FailAt(reader, "width", "the width must be above 0");
      if (!(height > 0)) FailAt(reader, "height", "the height must be above 0");
      std::shared_ptr<Attachment> attachment;
      if (r.type == AttachmentType::Region) {
        auto made = std::make_shared<RegionAttachment>(r.name);
        made->region = region;
        made->x = r.x;
        made->y = r.y;
        made->rotation = r.rotation;
        made->scaleX = r.scaleX;
        made->scaleY = r.scaleY;
        made->UpdateRegion();
        attachment = made;
      } else {
        auto made = std::make_shared<MeshAttachment>(r.name);
        if (!r.uvs.empty()) {
          // Six numbers make the smallest mesh, three vertices. Eight pass as four vertices; seven
          // fail because the last u has no v.
          if (r.uvs.size() < 6 || r.uvs.size() % 2 != 0)
            FailAt(reader, "uvs", "a mesh needs pairs of u and v for at least 3 vertices");
          made->regionUVs = r.uvs;
        }
        made->inheritDeform = r.inheritDeform;
        made->SetRegion(region, true);
        attachment = made;
      }
      attachment->path = path;
      attachment->color = r.color;
      attachment->width = width;
      attachment->height = height;
      skin->SetAttachment(slot, r.name, std::move(attachment));
    }
    if (record.name == "default") defaultSkin_ = skin;
    byRecord.push_back(skin);
    builtSkins_.push_back(std::move(skin));
  }
  // Guarantees that defaultSkin_ is never null after this point, which the linking pass relies on.
  // With the single skin "red", builtSkins_ becomes default, red, while byRecord[0] is still red.
  if (!defaultSkin_) {
    defaultSkin_ = std::make_shared<Skin>("default");
    builtSkins_.insert(builtSkins_.begin(), defaultSkin_);
  }
  // Linked meshes, once every mesh exists.
  for (std::size_t s = 0; s < skins.size(); ++s) {
    FieldScope skinScope(reader, s);
    FieldScope attachmentsScope(reader, "attachments");
    for (std::size_t a = 0; a < skins[s].attachments.size(); ++a) {
      const AttachmentRecord& r = skins[s].attachments[a];
      if (r.parent.empty()) continue;
      FieldScope item(reader, a);
      const int slot = FindSlotIndex(r.slot);
      // The cast gives null for an attachment that is not a mesh, so a region attachment naming a
      // parent is refused.
      auto mesh = std::dynamic_pointer_cast<MeshAttachment>(byRecord[s]->GetAttachment(slot, r.name));
      if (!mesh) FailAt(reader, "parent", "only a mesh can be linked to a parent mesh");
      auto parent = byRecord[s]->GetAttachment(slot, r.parent);
      // A mesh that names itself means the default skin's mesh of that name: "body" with parent
      // "body" in skin "red" links to the default "body". In the default skin the same lookup
      // returns the mesh itself, which the next check refuses.
      if (!parent || parent == mesh) parent = defaultSkin_->GetAttachment(slot, r.parent);
      auto parentMesh = std::dynamic_pointer_cast<MeshAttachment>(parent);
      if (!parentMesh || parentMesh == mesh)
        FailAt(reader, "parent", "no other mesh named \"" + r.parent + "\" for slot \"" + r.slot + "\" to link to");
      mesh->SetParentMesh(parentMesh);
      mesh->UpdateUVs();
    }
  }
}

void SkeletonData::BuildAnimations(DataReader& reader) {
  builtAnimations_.clear();
  FieldScope list(reader, "animations");
  UniqueNames names("animation");
  for (std::size_t n = 0; n < animations.size(); ++n) {
    FieldScope animationScope(reader, n);
    // Not const: the bone and slot indices found below are written into the record, and its
    // timelines are then handed to the Animation.
    AnimationRecord& record = animations[n];
    names.Check(reader, record.name);
    float last = 0;
    // Checks one timeline and raises `last`, the latest time seen across the whole animation.
    // Equal times are accepted: 0, 0.5, 0.5 passes, but 0.5, 0.2 fails.
    auto checkKeys = [&](const auto& keys, const char* field) {
      FieldScope keysScope(reader, field);
      float previous = 0;
      for (std::size_t k = 0; k < keys.size(); ++k) {
        FieldScope item(reader, k);
        const float time = keys[k].time;
        if (!(time >= 0)) FailAt(reader, "time", "a key's time must be 0 seconds or more");
        if (time < previous) FailAt(reader, "time", "keys must be in time order");
        previous = time;
        last = std::max(last, time);
      }
    };
    {
      FieldScope timelines(reader, "bones");
      for (std::size_t b = 0; b < record.bones.size(); ++b) {
        FieldScope item(reader, b);
        BoneTimeline& t = record.bones[b];
        t.boneIndex = FindBoneIndex(t.bone);
        if (t.boneIndex < 0) FailAt(reader, "bone", "no bone named \"" + t.bone + "\"");
        checkKeys(t.translate, "translate");
        checkKeys(t.rotate, "rotate");
        checkKeys(t.scale, "scale");
      }
    }
    {
      FieldScope timelines(reader, "slots");
      for (std::size_t s = 0; s < record.slots.size(); ++s) {
        FieldScope item(reader, s);
        SlotTimeline& t = record.slots[s];
        t.slotIndex = FindSlotIndex(t.slot);
        if (t.slotIndex < 0) FailAt(reader, "slot", "no slot named \"" + t.slot + "\"");
        checkKeys(t.color, "color");
        checkKeys(t.attachment, "attachment");
        FieldScope keys(reader, "attachment");
        for (std::size_t k = 0; k < t.attachment.size(); ++k) {
          const auto& name = t.attachment[k].name;
          // A key without a name needs no attachment to exist, so it is skipped.
          if (!name || AnySkinHas(t.slotIndex, *name)) continue;
          FieldScope key(reader, k);
          FailAt(reader, "name", "no attachment named \"" + *name + "\" for slot \"" + t.slot + "\" in any skin");
        }
      }
    }
    std::vector<SkeletonEvent> fired;
    {
      FieldScope keys(reader, "events");
      for (std::size_t e = 0; e < record.events.size(); ++e) {
        FieldScope item(reader, e);
        const EventKey& key = record.events[e];
        const EventData* data = FindEvent(key.name);
        if (!data) FailAt(reader, "name", "no event named \"" + key.name + "\"");
        if (!(key.time >= 0)) FailAt(reader, "time", "an event's time must be 0 seconds or more");
        last = std::max(last, key.time);
        // A value on the key overrides the event's own, even when it is 0: with an event value of
        // 3, a key without one fires 3 and a key giving 0 fires 0.
        fired.push_back({*data, key.time, key.intValue.value_or(data->intValue),
                         key.floatValue.value_or(data->floatValue), key.stringValue.value_or(data->stringValue)});
      }
    }
    // Event keys, unlike timeline keys, may be listed in any order. The stable sort keeps events
    // at the same time in file order.
    std::stable_sort(fired.begin(), fired.end(),
                     [](const SkeletonEvent& a, const SkeletonEvent& b) { return a.time < b.time; });
    // Without a given duration the animation ends at its last key or event: keys up to 0.5 and an
    // event at 0.8 give 0.8, and no keys at all give 0.
    float duration = last;
    if (record.duration) {
      duration = *record.duration;
      if (!(duration >= 0)) FailAt(reader, "duration", "the duration must be 0 seconds or more");
      // The small tolerance absorbs float rounding, so a key meant to sit exactly at the end is
      // not refused. With a duration of 1, a key at 1.1 still fails.
      if (last > duration + 1e-6f)
        FailAt(reader, "duration",
               "a key or event at " + FormatGeneral(last, 6) + " s lies past the duration of " +
                   FormatGeneral(duration, 6) + " s");
    }
    builtAnimations_.push_back(
        std::make_shared<const Animation>(record.name, duration, record.bones, record.slots, std::move(fired)));
  }
}

ENGINE_REGISTER_TYPE(SkeletonData, "Engine.SkeletonData");

}  // namespace engine
