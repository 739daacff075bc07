/*
 * Views that turn UI activity into messages: being enabled, being drawn, or a model value reaching
 * a threshold. The concrete views decide when, in OnEnable or Draw, and leave the sending to the
 * shared DispatchMessages. The threshold kinds poll their model at each draw and keep a flag that
 * arms on one side of the threshold and is used up by the dispatch, so a change that no draw sees
 * goes unnoticed.
 */
#include "ui/views/MessageDispatchers.h"

#include "core/messages/GlobalMessagesHub.h"
#include "engine/data/TypeRegistry.h"

namespace Zorvo {

void MessageDispatcherBase::DispatchMessages() {
  // A copy: a receiver may change the layout that holds this view.
  const std::vector<engine::Ref<IMessageGenerator>> generators = messagesToDispatch;
  // An empty slot is skipped and does not stop the generators after it.
  for (const auto& generator : generators)
    if (generator) GlobalMessagesHub::Instance().Dispatch(generator->New());
}

void MessageDispatcherBase::Fields(engine::FieldVisitor& v) {
  UIView::Fields(v);
  v("messagesToDispatch", messagesToDispatch);
}

void MessageDispatcherOnUIEnable::OnEnable() {
  uIenabled = true;
  if (dispatchOnEveryEnable) DispatchMessages();
}

void MessageDispatcherOnUIEnable::Draw(const Message*) {
  // With `dispatchOnEveryEnable`, OnEnable has already sent the messages, so a draw must not send
  // them again.
  if (!uIenabled || dispatchOnEveryEnable) return;
  DispatchMessages();
  // One draw uses up the enabling; the next OnEnable arms it again.
  uIenabled = false;
}

void MessageDispatcherOnUIEnable::Fields(engine::FieldVisitor& v) {
  MessageDispatcherBase::Fields(v);
  v("dispatchOnEveryEnable", dispatchOnEveryEnable);
}

void MessageDispatcherOnUIRefresh::Draw(const Message* message) {
  if (!dispatchOnAnyRefresh || !message) DispatchMessages();
}

void MessageDispatcherOnUIRefresh::Fields(engine::FieldVisitor& v) {
  MessageDispatcherBase::Fields(v);
  v("dispatchOnAnyRefresh", dispatchOnAnyRefresh);
}

void MessageDispatcherOnTimeLeftBase::Draw(const Message*) {
  const int time = timeInSecondsModel->GetTimeInSeconds(0);
  // With a threshold of 10, draws that see 12, 7 and 6 arm at 12, dispatch at 7 and stay silent at
  // 6. Rising above 10 again re-arms.
  if (TimeToDispatch() < time) {
    shouldDispatch = true;
  } else if (shouldDispatch) {
    // Lowered before the dispatch, so a draw caused by a receiver does not send a second time.
    shouldDispatch = false;
    DispatchMessages();
  }
}

void MessageDispatcherOnTimeLeftBase::Fields(engine::FieldVisitor& v) {
  MessageDispatcherBase::Fields(v);
  v("timeInSecondsModel", timeInSecondsModel);
}

void MessageDispatcherOnTimeLeft::Fields(engine::FieldVisitor& v) {
  MessageDispatcherOnTimeLeftBase::Fields(v);
  v("timeToDispatch", timeToDispatch);
}

void MessageDispatcherOnProgressComplete::Draw(const Message*) {
  const float p = progressModel->GetProgress(progressIndex);
  // Filling: 0.4 arms, 1 dispatches. Emptying: 0.4 arms, 0 dispatches. Resting at the target sends
  // nothing more.
  if ((progreesToFull && p < 1) || (!progreesToFull && p > 0)) {
    shouldDispatch = true;
  } else if (shouldDispatch) {
    shouldDispatch = false;
    DispatchMessages();
  }
}

void MessageDispatcherOnProgressComplete::Fields(engine::FieldVisitor& v) {
  MessageDispatcherBase::Fields(v);
  v("progressModel", progressModel);
  v("progressIndex", progressIndex);
  v("progreesToFull", progreesToFull);
}

ENGINE_REGISTER_TYPE(MessageDispatcherOnUIEnable, "Zorvo.MessageDispatcherOnUIEnable");
ENGINE_REGISTER_TYPE(MessageDispatcherOnUIRefresh, "Zorvo.MessageDispatcherOnUIRefresh");
ENGINE_REGISTER_TYPE(MessageDispatcherOnTimeLeft, "Zorvo.MessageDispatcherOnTimeLeft");
ENGINE_REGISTER_TYPE(MessageDispatcherOnTimeout, "Zorvo.MessageDispatcherOnTimeout");
ENGINE_REGISTER_TYPE(MessageDispatcherOnProgressComplete, "Zorvo.MessageDispatcherOnProgressComplete");

}  // namespace Zorvo
