#include "engine/skeleton/Skeleton.h"

#include <algorithm>

#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonError.h"

namespace engine {

Skeleton::Skeleton(Ref<SkeletonData> data) : data_(std::move(data)) {
  const SkeletonData* d = data_.Get();
  if (!d) throw SkeletonError("a skeleton needs skeleton data");
  if (d->bones.empty() || !d->defaultSkin()) throw SkeletonError("skeleton data \"" + d->name() + "\" is not loaded");
  defaultSkin_ = d->defaultSkin();
  // The bones live side by side in one block (the per-frame pass walks them in order);
  // each handle shares the block, so a bone kept after the skeleton goes stays valid. The
  // block is reserved whole first: it never moves, so a bone finds its parent by place.
  // The block and its bones come from the object pool, so the blocks of skeletons made in
  // a row sit side by side (one frame walks them all).
  boneBlock_ = std::allocate_shared<std::vector<Bone, PoolAllocator<Bone>>>(PoolAllocator<Bone>());
  boneBlock_->reserve(d->bones.size());
  bones_.reserve(d->bones.size());
  for (const BoneData& b : d->bones) {
    boneBlock_->emplace_back(Bone::Token{}, b,
                             b.parentIndex >= 0 ? bones_[static_cast<std::size_t>(b.parentIndex)] : nullptr);
    bones_.push_back(std::shared_ptr<Bone>(boneBlock_, &boneBlock_->back()));
  }
  ikBelow_.resize(d->ik.empty() ? 0 : d->bones.size());
  // The slots likewise, in one block of their own.
  slotBlock_ = std::allocate_shared<std::vector<Slot, PoolAllocator<Slot>>>(PoolAllocator<Slot>());
  slotBlock_->reserve(d->slots.size());
  slots_.reserve(d->slots.size());
  for (const SlotData& s : d->slots) {
    slotBlock_->emplace_back(s, bones_[static_cast<std::size_t>(s.boneIndex)]);
    slots_.push_back(std::shared_ptr<Slot>(slotBlock_, &slotBlock_->back()));
  }
  ikConstraints_.reserve(d->ik.size());
  for (const IkConstraintData& c : d->ik) {
    std::vector<std::shared_ptr<Bone>> constrained;
    for (int index : c.boneIndices) constrained.push_back(bones_[static_cast<std::size_t>(index)]);
    ikConstraints_.push_back(std::allocate_shared<IkConstraint>(
        PoolAllocator<IkConstraint>(), c, std::move(constrained), bones_[static_cast<std::size_t>(c.targetIndex)]));
  }
  std::stable_sort(ikConstraints_.begin(), ikConstraints_.end(),
                   [](const auto& a, const auto& b) { return a->order() < b->order(); });
  SetSlotsToSetupPose();
  UpdateWorldTransform();
}

std::shared_ptr<Bone> Skeleton::FindBone(std::string_view name) const {
  for (const auto& b : bones_)
    if (b->name() == name) return b;
  return nullptr;
}

std::shared_ptr<Slot> Skeleton::FindSlot(std::string_view name) const {
  for (const auto& s : slots_)
    if (s->name() == name) return s;
  return nullptr;
}

std::shared_ptr<IkConstraint> Skeleton::FindIkConstraint(std::string_view name) const {
  for (const auto& c : ikConstraints_)
    if (c->name() == name) return c;
  return nullptr;
}

int Skeleton::FindSlotIndex(std::string_view name) const {
  auto slot = FindSlot(name);
  return slot ? slot->index() : -1;
}

void Skeleton::SetSkin(std::string_view skinName) {
  const SkeletonData* d = data_.Get();
  auto skin = d ? d->FindSkin(skinName) : nullptr;
  if (!skin)
    throw SkeletonError("skin \"" + std::string(skinName) + "\" not found in skeleton data \"" +
                        (d ? d->resourcePath() : std::string("(destroyed)")) + "\"");
  SetSkin(std::move(skin));
}

void Skeleton::SetSkin(std::shared_ptr<Skin> skin) {
  if (skin == skin_) return;
  if (skin) {
    for (const auto& slot : slots_) {
      if (skin_) {
        // A slot showing the old skin's attachment takes the new skin's of the same name.
        const auto& shown = slot->attachment();
        if (!shown) continue;
        for (const Skin::Entry& e : skin_->entries())
          if (e.slotIndex == slot->index() && e.attachment == shown) {
            if (auto replacement = skin->GetAttachment(slot->index(), e.name)) slot->SetAttachment(replacement);
            break;
          }
      } else if (!slot->data().attachment.empty()) {
        if (auto setup = skin->GetAttachment(slot->index(), slot->data().attachment)) slot->SetAttachment(setup);
      }
    }
  }
  skin_ = std::move(skin);
}

std::shared_ptr<Attachment> Skeleton::GetAttachment(int slotIndex, std::string_view name) const {
  if (name.empty()) return nullptr;
  if (skin_)
    if (auto found = skin_->GetAttachment(slotIndex, name)) return found;
  return defaultSkin_ ? defaultSkin_->GetAttachment(slotIndex, name) : nullptr;
}

std::shared_ptr<Attachment> Skeleton::GetAttachment(std::string_view slotName, std::string_view name) const {
  return GetAttachment(FindSlotIndex(slotName), name);
}

void Skeleton::SetAttachment(std::string_view slotName, std::string_view attachmentName) {
  auto slot = FindSlot(slotName);
  if (!slot) throw SkeletonError("slot \"" + std::string(slotName) + "\" not found");
  if (attachmentName.empty()) {
    slot->SetAttachment(nullptr);
    return;
  }
  auto attachment = GetAttachment(slot->index(), attachmentName);
  if (!attachment)
    throw SkeletonError("attachment \"" + std::string(attachmentName) + "\" not found for slot \"" +
                        std::string(slotName) + "\"");
  slot->SetAttachment(std::move(attachment));
}

std::shared_ptr<Skin> Skeleton::UnshareSkin(bool includeDefaultSkin, bool unshareAttachments) {
  auto own = std::make_shared<Skin>(skin_ ? skin_->name() : std::string("default"));
  auto add = [&](const Skin& from) {
    if (unshareAttachments)
      own->CopySkin(from);
    else
      own->AddSkin(from);
  };
  if (includeDefaultSkin && defaultSkin_) add(*defaultSkin_);
  if (skin_) add(*skin_);
  // Slots keep showing what they showed, now through the skin's own entries.
  for (const auto& slot : slots_) {
    const auto& shown = slot->attachment();
    if (!shown) continue;
    for (const Skin* from : {skin_.get(), defaultSkin_.get()}) {
      if (!from) continue;
      auto entry = std::find_if(from->entries().begin(), from->entries().end(), [&](const Skin::Entry& e) {
        return e.slotIndex == slot->index() && e.attachment == shown;
      });
      if (entry == from->entries().end()) continue;
      if (auto mine = own->GetAttachment(slot->index(), entry->name)) slot->SetAttachment(mine);
      break;
    }
  }
  skin_ = own;
  return own;
}

void Skeleton::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
  for (const auto& b : bones_) b->SetToSetupPose();
  for (const auto& c : ikConstraints_) c->SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
  for (const auto& s : slots_) {
    s->color = s->data().color;
    s->SetAttachment(GetAttachment(s->index(), s->data().attachment));
  }
}

void Skeleton::UpdateWorldTransform() {
  // Parents come before their children in the block, so each parent's transform is ready.
  auto& bones = *boneBlock_;
  for (Bone& b : bones) {
    b.appliedRotation_ = b.rotation;
    b.UpdateWorldTransform(b.ParentInBlock(), x, y, scaleX, scaleY);
  }
  std::vector<char>& below = ikBelow_;
  for (const auto& c : ikConstraints_) {
    if (!(c->mix > 0)) continue;
    c->Apply(x, y, scaleX, scaleY);
    // The constrained bones have their new transforms; the bones below them (listed after
    // their parents) follow.
    std::fill(below.begin(), below.end(), 0);
    for (const auto& b : c->bones()) below[static_cast<std::size_t>(b->index())] = 1;
    for (std::size_t i = static_cast<std::size_t>(c->bones().front()->index()) + 1; i < bones.size(); ++i) {
      // The root (offset 0) comes first, so never here: every bone here has a parent.
      const std::size_t parent = i + static_cast<std::size_t>(static_cast<std::ptrdiff_t>(bones[i].parentOffset_));
      if (below[i] || !below[parent]) continue;
      below[i] = 1;
      bones[i].UpdateWorldTransform(&bones[parent], x, y, scaleX, scaleY);
    }
  }
}

void Skeleton::SetFlipX(bool flip) {
  if (flip != flipX()) scaleX = -scaleX;
}

void Skeleton::SetFlipY(bool flip) {
  if (flip != flipY()) scaleY = -scaleY;
}

}  // namespace engine
