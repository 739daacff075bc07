#pragma once

#include <memory>
#include <string>

#include "engine/data/Fields.h"
#include "engine/math/Vector.h"

namespace engine {

class Attachment;
class Bone;

/// A slot as the skeleton data file describes it: its bone, its setup colour and the
/// name of the attachment it shows in the setup pose (empty: none).
struct SlotData {
  std::string name;
  std::string bone;
  Color color;
  std::string attachment;
  int index = -1;  // resolved when the skeleton data loads
  int boneIndex = -1;
  void Fields(FieldVisitor& v);
};

/// One slot of a skeleton instance: what it shows (an attachment or nothing) on its
/// bone, tinted by its colour (alpha 0 hides it). Held by shared_ptr like bones.
class Slot {
 public:
  Slot(SlotData data, std::shared_ptr<Bone> bone) : data_(std::move(data)), bone_(std::move(bone)) {
    color = data_.color;
  }

  const std::string& name() const { return data_.name; }
  int index() const { return data_.index; }
  const SlotData& data() const { return data_; }
  std::shared_ptr<Bone> bone() const { return bone_.lock(); }

  /// Tint and alpha, 0 to 1.
  Color color;

  /// The attachment shown, or null.
  const std::shared_ptr<Attachment>& attachment() const { return attachment_; }
  void SetAttachment(std::shared_ptr<Attachment> attachment) { attachment_ = std::move(attachment); }

 private:
  SlotData data_;
  std::weak_ptr<Bone> bone_;
  std::shared_ptr<Attachment> attachment_;
};

}  // namespace engine
