/*
 * Connects button components to their click actions in one of two ways. Plain buttons listen to
 * the engine button on their object; ordered buttons register with that object's
 * ButtonClickOrderHandler, which sorts the callbacks by order and runs them one after another.
 * Both ways end in the component's virtual OnClick.
 */
#include "ui/buttons/SimpleButton.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "ui/buttons/ButtonClickOrderHandler.h"

namespace Zorvo {

namespace detail {

void WireButton(engine::Component& owner, engine::Ref<engine::Button>& button, engine::Subscription& listener,
                std::function<void()> onClick) {
  // The reference is assigned even when the lookup fails, so it is null after an error, and the
  // listener is left untouched.
  button = owner.GetComponent<engine::Button>();
  if (!button) {
    engine::Log::Error("\"" + owner.sceneObject().Path() + "\": " + engine::TypeRegistry::NameOf(owner) +
                       " needs an Engine.Button on the same object");
    return;
  }
  listener = button->onClick.AddListener(std::move(onClick));
}

// The method name is only a key: together with the owner it identifies the entry for
// UnregisterClickCallback. The code that runs is `onClick`.
void RegisterOrderedClick(engine::Component& owner, std::string method, std::function<void()> onClick, int order) {
  auto handler = owner.GetComponent<ButtonClickOrderHandler>();
  if (!handler) {
    engine::Log::Error("\"" + owner.sceneObject().Path() + "\": " + engine::TypeRegistry::NameOf(owner) +
                       " needs a Zorvo.ButtonClickOrderHandler on the same object");
    return;
  }
  handler->RegisterClickCallback(owner, std::move(method), std::move(onClick), order);
}

}  // namespace detail

void SimpleButton::OnCreate() {
  detail::WireButton(*this, button, clickListener_, [this] { OnClick(); });
}

// The base step is left out on purpose of order: it would also attach OnClick to the engine button
// directly. As a result `button` stays null in these classes.
void OrderedClicksButton::OnCreate() {
  detail::RegisterOrderedClick(
      *this, "OnClick", [this] { OnClick(); }, clickExecutionOrder);
}

void OrderedClicksButton::Fields(engine::FieldVisitor& v) {
  NormalButton::Fields(v);
  v("clickExecutionOrder", clickExecutionOrder);
}

void NormalDrawableButton::OnCreate() {
  // The drawable's own creation step runs first, then the click is wired.
  DrawableBase::OnCreate();
  detail::WireButton(*this, button, clickListener_, [this] { OnClick(); });
}

void OrderedClicksDrawableButton::OnCreate() {
  detail::RegisterOrderedClick(
      *this, "OnClick", [this] { OnClick(); }, clickExecutionOrder);
}

void OrderedClicksDrawableButton::Fields(engine::FieldVisitor& v) {
  NormalDrawableButton::Fields(v);
  v("clickExecutionOrder", clickExecutionOrder);
}

void ButtonClickOrderHandler::RegisterClickCallback(engine::Object& target, std::string method,
                                                    std::function<void()> callback, int order) {
  callbacks_.push_back({order, engine::Ref<engine::Object>(&target), std::move(method), std::move(callback)});
}

void ButtonClickOrderHandler::UnregisterClickCallback(const engine::Object& target, const std::string& method) {
  // Slot and generation together identify an object, so a new object in a reused slot does not
  // match an old entry. Every entry with the same target and method is removed.
  std::erase_if(callbacks_, [&](const CallbackOrder& entry) {
    return entry.method == method && entry.target.slot() == target.slotIndex() &&
           entry.target.generation() == target.slotGeneration();
  });
}

void ButtonClickOrderHandler::OnClick() {
  if (!sorted) {
    // The stable sort keeps registration order among equals: orders 5, 0, 5 run as 0, the first 5,
    // the second 5.
    std::stable_sort(callbacks_.begin(), callbacks_.end(),
                     [](const CallbackOrder& a, const CallbackOrder& b) { return a.order < b.order; });
    sorted = true;
  }
  SendCallbacks();
}

void ButtonClickOrderHandler::SendCallbacks() {
  // A snapshot: an action may register or unregister others.
  const std::vector<CallbackOrder> entries = callbacks_;
  // The target is tested just before its call, so one destroyed by an earlier action is skipped.
  // An entry unregistered during this click still runs from the snapshot if its target lives.
  for (const CallbackOrder& entry : entries)
    if (entry.target) entry.callback();
}

ENGINE_REGISTER_TYPE(SimpleButton, "Zorvo.SimpleButton");
ENGINE_REGISTER_TYPE(NormalButton, "Zorvo.NormalButton");
ENGINE_REGISTER_TYPE(OrderedClicksButton, "Zorvo.OrderedClicksButton");
ENGINE_REGISTER_TYPE(NormalDrawableButton, "Zorvo.NormalDrawableButton");
ENGINE_REGISTER_TYPE(OrderedClicksDrawableButton, "Zorvo.OrderedClicksDrawableButton");
ENGINE_REGISTER_TYPE(ButtonClickOrderHandler, "Zorvo.ButtonClickOrderHandler");

namespace {
// The constant exists for its initialiser, which registers the methods during static
// initialisation.
const bool kClickMethods = [] {
  engine::TypeRegistry::RegisterMethod<SimpleButton>("OnClick",
                                                     [](SimpleButton& b, const engine::Json&) { b.OnClick(); });
  engine::TypeRegistry::RegisterMethod<NormalDrawableButton>(
      "OnClick", [](NormalDrawableButton& b, const engine::Json&) { b.OnClick(); });
  return true;
}();
}  // namespace

}  // namespace Zorvo
