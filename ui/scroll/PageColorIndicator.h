#pragma once

#include "engine/ui/Image.h"
#include "ui/scroll/PageIndicatorBase.h"

namespace Zorvo {

/// A page dot that colours the image on its object: `markedColor` while current, else
/// `unmarkedColor`.
class PageColorIndicator : public PageIndicatorBase {
 public:
  engine::Color markedColor = engine::Color::white();
  engine::Color unmarkedColor = engine::Color::white();

  /// Takes the image and colours it unmarked.
  void OnCreate() override;
  void MarkAsCurrentAnchor() override;
  void UnmarkAsCurrentAnchor() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Ref<engine::Image> image;
};

}  // namespace Zorvo
