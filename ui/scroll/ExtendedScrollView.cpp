/*
 * Connects an AnchorGlide to the draw cycle: Init stores the anchor's name, OnDraw rewinds the
 * content and OnUpdate moves it. Init has to come before the draw that should use its anchor.
 */
#include "ui/scroll/ExtendedScrollView.h"

#include "engine/data/TypeRegistry.h"
#include "engine/time/Time.h"

namespace Zorvo {

namespace {
float Now() { return static_cast<float>(engine::Time::time()); }
}  // namespace

void ExtendedScrollView::Init(const MenuParametersRef& parameters) {
  glide.TakeAnchorParameter(parameters, ANCHOR_PARAMETER);
}

bool ExtendedScrollView::OnDraw() {
  if (!DrawableBase::OnDraw()) return false;
  // A refused draw returns earlier and leaves the content and a running glide as they are.
  glide.Restart(content, Now());
  return true;
}

void ExtendedScrollView::FindAnchor() { glide.FindAnchor(sceneObject()); }

void ExtendedScrollView::ScrollToAnchor(const std::string& anchor) {
  glide.ScrollToAnchor(anchor, content, sceneObject(), Now());
}

void ExtendedScrollView::OnUpdate() { glide.Step(content, sceneObject(), Now()); }

void ExtendedScrollView::Fields(engine::FieldVisitor& v) {
  DrawableBase::Fields(v);
  v("content", content);
  v("anchorsSetXPosition", glide.horizontal);
  glide.Fields(v);
}

ENGINE_REGISTER_TYPE(ExtendedScrollView, "Zorvo.ExtendedScrollView");

}  // namespace Zorvo
