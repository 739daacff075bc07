/*
 * Views that push model values, placement settings or a permission request into the engine when
 * drawn. OnCreate fills in some targets the layout left unset; Draw then pulls the current value
 * and writes it, whatever message caused the draw. Models are not watched, so a changed value
 * shows only at the next draw, which a language change can cause for TextView and
 * TickingUIRefresher can cause on a timer. InputTextView and RectTransformView also keep flags
 * that decide whether a draw writes at all.
 */
#include "ui/views/Views.h"

#include "core/lifecycle/ServiceLocator.h"
#include "engine/data/TypeRegistry.h"
#include "engine/time/Time.h"
#include "ui/localization/LanguageChangedMessage.h"
#include "ui/menus/UIMovable.h"
#include "ui/mvc/UIController.h"
#include "ui/mvc/UIMessages.h"
#include "ui/popups/NotificationsPermissionController.h"
#include "ui/text/TextComponent.h"
#include "ui/widgets/ProgressBars.h"

namespace Zorvo {

void TextView::OnCreate() {
  UIView::OnCreate();
  // A component named by the layout wins; the search only fills a gap.
  if (!text) text = GetComponentInChildren<TextComponent>(true);
}

void TextView::Draw(const Message*) { text->SetText(textModel->GetText(textIndex)); }

void TextView::SubscribeToRefreshMessages(UIController& controller) {
  // Only registers interest: the controller causes the redraw, and Draw then asks the model for
  // its text again.
  controller.SubscribeToRefreshMessage(MessageType<LanguageChangedMessage>());
}

void TextView::Fields(engine::FieldVisitor& v) {
  UIView::Fields(v);
  v("text", text);
  v("textModel", textModel);
  v("textIndex", textIndex);
}

void ImageView::OnCreate() {
  UIView::OnCreate();
  if (!image) image = GetComponentInChildren<engine::Image>(true);
}

// An empty name is written like any other, so the previous sprite name does not linger.
void ImageView::Draw(const Message*) { image->sprite = spriteModel->GetSprite(spriteIndex); }

void ImageView::Fields(engine::FieldVisitor& v) {
  UIView::Fields(v);
  v("image", image);
  v("spriteModel", spriteModel);
  v("spriteIndex", spriteIndex);
}

void ColorView::OnCreate() {
  UIView::OnCreate();
  if (!graphic) graphic = GetComponentInChildren<engine::Graphic>(true);
}

void ColorView::Draw(const Message*) { graphic->color = colorModel->GetColor(colorIndex); }

void ColorView::Fields(engine::FieldVisitor& v) {
  UIView::Fields(v);
  v("graphic", graphic);
  v("colorModel", colorModel);
  v("colorIndex", colorIndex);
}

void ProgressBarView::Draw(const Message*) {
  // Nothing here searches for a bar, so the layout has to name one.
  progressBar->SetCurrentProgress(progressModel->GetProgress(progressIndex));
}

void ProgressBarView::Fields(engine::FieldVisitor& v) {
  UIView::Fields(v);
  v("progressBar", progressBar);
  v("progressModel", progressModel);
  v("progressIndex", progressIndex);
}

std::string InputTextView::Text() const { return input->text(); }

void InputTextView::SetText(const std::string& value) { input->SetText(value); }

void InputTextView::Draw(const Message*) {
  // The flag is true by default and OnDisable raises it again, so the first draw of each showing
  // overwrites the field. After that a typed "abc" survives further draws, but a field the player
  // has emptied gets the model's text back.
  if (shouldResetText || input->text().empty()) {
    shouldResetText = false;
    input->SetText(textModel->GetText(textIndex));
  }
  if (autoActivateInput && shouldActivateInput) shouldActivateInput = false;
}

void InputTextView::OnDisable() {
  // Only the flags change here; the typed text stays readable through Text() until the next draw
  // replaces it.
  shouldActivateInput = true;
  shouldResetText = true;
}

void InputTextView::Fields(engine::FieldVisitor& v) {
  UIView::Fields(v);
  v("input", input);
  v("textModel", textModel);
  v("textIndex", textIndex);
  v("autoActivateInput", autoActivateInput);
  v("shouldActivateInput", shouldActivateInput);
  // Being a field, this can start false in a layout; the first draw then keeps text already in the
  // input.
  v("shouldResetText", shouldResetText);
}

void RectTransformView::Draw(const Message*) {
  if (!shouldSet) return;
  // With `setOnce` this drops to false and nothing here raises it again, so re-enabling the object
  // does not repeat the placement. Without it the flag stays true.
  shouldSet = !setOnce;
  engine::RectTransform& rect = *referencedTransform;
  // Keep this order: where two of these values affect the same part of the rect, the later write
  // has the last word.
  if (setAnchoredPosition) rect.SetAnchoredPosition(anchoredPosition);
  if (setAnchorMin) rect.SetAnchorMin(anchorMin);
  if (setAnchorMax) rect.SetAnchorMax(anchorMax);
  if (setOffsetMin) rect.SetOffsetMin(offsetMin);
  if (setOffsetMax) rect.SetOffsetMax(offsetMax);
  if (setPivot) rect.SetPivot(pivot);
  if (setSize) rect.SetSizeDelta(size);
  // Has to follow all the writes, or the movable would take a half-changed placement as its
  // original one.
  if (auto movable = rect.sceneObject().GetComponent<UIMovable>()) movable->ResetOriginalTransform();
}

void RectTransformView::Fields(engine::FieldVisitor& v) {
  UIView::Fields(v);
  v("referencedTransform", referencedTransform);
  v("setAnchoredPosition", setAnchoredPosition);
  v("anchoredPosition", anchoredPosition);
  v("setAnchorMin", setAnchorMin);
  v("anchorMin", anchorMin);
  v("setAnchorMax", setAnchorMax);
  v("anchorMax", anchorMax);
  v("setOffsetMin", setOffsetMin);
  v("offsetMin", offsetMin);
  v("setOffsetMax", setOffsetMax);
  v("offsetMax", offsetMax);
  v("setPivot", setPivot);
  v("pivot", pivot);
  v("setSize", setSize);
  v("size", size);
  v("setOnce", setOnce);
  v("shouldSet", shouldSet);
}

void TickingUIRefresher::Draw(const Message*) {
  // A draw from any cause counts as a refresh: with an interval of 1, a draw at 10.5 moves the
  // next one to 11.5.
  nextRefresh = static_cast<float>(engine::Time::time()) + secondsBetweenRefresh;
}

void TickingUIRefresher::OnUpdate() {
  // Cast to float like `nextRefresh`, so both sides of the comparison are rounded alike.
  const float now = static_cast<float>(engine::Time::time());
  if (now < nextRefresh) return;
  if (controller) controller->OnMessage(*UIRefreshMessage::instance);
  // Counted from now, not from the missed due time, so a long frame causes one refresh and no
  // burst: due at 5, updated at 8.5, next at 9.5. It also restarts the wait when there is no
  // controller.
  nextRefresh = now + secondsBetweenRefresh;
}

void TickingUIRefresher::Fields(engine::FieldVisitor& v) {
  UIView::Fields(v);
  v("secondsBetweenRefresh", secondsBetweenRefresh);
}

void RequestNotificationsPermissionOnDraw::OnCreate() {
  UIView::OnCreate();
  // Looked up once here; draws reuse the stored reference, so creation must come before the first
  // draw.
  notificationsPermissionController = ServiceLocator::Get<NotificationsPermissionController>();
}

void RequestNotificationsPermissionOnDraw::Draw(const Message*) {
  notificationsPermissionController->ShowNotificationsPermissionRequest(placement);
}

void RequestNotificationsPermissionOnDraw::Fields(engine::FieldVisitor& v) {
  UIView::Fields(v);
  v("placement", placement);
}

ENGINE_REGISTER_TYPE(TextView, "Zorvo.TextView");
ENGINE_REGISTER_TYPE(ImageView, "Zorvo.ImageView");
ENGINE_REGISTER_TYPE(ColorView, "Zorvo.ColorView");
ENGINE_REGISTER_TYPE(ProgressBarView, "Zorvo.ProgressBarView");
ENGINE_REGISTER_TYPE(InputTextView, "Zorvo.InputTextView");
ENGINE_REGISTER_TYPE(RectTransformView, "Zorvo.RectTransformView");
ENGINE_REGISTER_TYPE(TickingUIRefresher, "Zorvo.TickingUIRefresher");
ENGINE_REGISTER_TYPE(RequestNotificationsPermissionOnDraw, "Zorvo.RequestNotificationsPermissionOnDraw");

}  // namespace Zorvo
