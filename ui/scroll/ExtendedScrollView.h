#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "ui/draw/DrawableBase.h"
#include "ui/draw/IUIScript.h"
#include "ui/scroll/AnchorGlide.h"

namespace Zorvo {

/// A drawable whose content glides, when drawn, from 0 to the anchor named by the menu
/// parameter "anchor", in `scrollDuration` seconds of game time; no drags, no message.
class ExtendedScrollView : public DrawableBase, public IUIScript {
 public:
  static constexpr const char* ANCHOR_PARAMETER = "anchor";

  /// Glides to the anchor named `anchor`.
  void ScrollToAnchor(const std::string& anchor);
  /// The glide target from the current anchor, when it is found.
  void FindAnchor();
  /// The glide's state (read-only).
  const AnchorGlide& Glide() const { return glide; }

  /// Takes "anchor" from the parameters (none without it).
  void Init(const MenuParametersRef& parameters) override;
  /// The draw-pass check, then the content at 0 and a glide from there.
  bool OnDraw() override;
  /// One frame of the glide.
  void OnUpdate() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Ref<engine::RectTransform> content;
  AnchorGlide glide;
};

}  // namespace Zorvo
