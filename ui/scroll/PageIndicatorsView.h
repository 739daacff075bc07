#pragma once

#include "engine/core/Ref.h"
#include "services/pools/SceneObjectPool.h"
#include "ui/mvc/UIView.h"

namespace Zorvo {

/// A row of page dots: one pooled indicator per active ScrollViewAnchor under the view, in
/// hierarchy order, made at the one-time initialisation and, when asked, at every draw.
class PageIndicatorsView : public UIView {
 public:
  bool refreshIndicatorsOnDraw = false;
  /// The pool of indicator copies (layout data).
  engine::Ref<SceneObjectPool> indicatorsPool;

  /// Returns every indicator and borrows one per active anchor.
  void RefreshIndicators();
  void OneTimeInitialization() override { RefreshIndicators(); }
  void Draw(const Message* message) override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
