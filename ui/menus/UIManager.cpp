#include "ui/menus/UIManager.h"

#include <algorithm>

#include "core/messages/GlobalMessagesHub.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/data/TypeRegistry.h"
#include "engine/device/Input.h"

namespace Zorvo {

engine::Ref<UIManager> UIManager::instance;
float UIManager::canvasWidth = 0;
float UIManager::canvasHeight = 0;

ENGINE_STATIC_RESET([] {
  UIManager::instance.Reset();
  UIManager::canvasWidth = 0;
  UIManager::canvasHeight = 0;
});

engine::Event<MutableBool&>& UIManager::OnBackButton() {
  static engine::Event<MutableBool&> event;
  return event;
}

void UIManager::OnCreate() { instance = engine::Ref<UIManager>(this); }

void UIManager::OnDestroy() {
  if (instance.Get() == this) instance.Reset();
}

void UIManager::OnUpdate() {
  if (!engine::Input::GetBackKeyDown()) return;
  MutableBool handled(false);
  OnBackButton().Invoke(handled);
}

void UIManager::ShowInfo(const std::string& info, bool dismissible, bool hideOthers, const std::string& noText,
                         const std::string& yesText) {
  if (hideOthers)
    popups_.clear();
  else
    HidePopup("InformationPopup", true);
  std::string text;
  for (std::size_t i = 0; i < info.size(); ++i) {
    if (info[i] == '\\' && i + 1 < info.size() && info[i + 1] == 'n') {
      text += '\n';
      ++i;
    } else {
      text += info[i];
    }
  }
  Parameters parameters{{"text", text}, {"dismissible", dismissible ? "True" : "False"}};
  if (!yesText.empty()) parameters["yes_btn"] = yesText;
  if (!noText.empty()) parameters["no_btn"] = noText;
  engine::Log::Info("information popup: " + text);
  ShowPopup("InformationPopup", parameters, false, false);
}

void UIManager::ShowPopup(const std::string& popup, const Parameters& parameters, bool hideOthers, bool) {
  if (IsPopupShown(popup)) return;
  if (hideOthers) popups_.clear();
  popups_.push_back({popup, parameters});
}

void UIManager::HidePopup(const std::string& popup, bool) {
  std::erase_if(popups_, [&](const Shown& s) { return s.name == popup; });
}

bool UIManager::IsPopupShown(const std::string& popup) const {
  return std::any_of(popups_.begin(), popups_.end(), [&](const Shown& s) { return s.name == popup; });
}

std::optional<std::string> UIManager::GetTopPopup() const {
  if (popups_.empty()) return std::nullopt;
  return popups_.back().name;
}

const UIManager::Parameters* UIManager::PopupParameters(const std::string& popup) const {
  for (const Shown& s : popups_)
    if (s.name == popup) return &s.parameters;
  return nullptr;
}

void UIManager::ToggleMenu(const std::string& menu, const Parameters&, bool) { currentMenu = menu; }

bool UIManager::IsNoneMenu(const std::string& menuName) { return menuName.empty() || menuName == "None"; }

void UIManager::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("currentMenu", currentMenu);
  v("canvas", canvas);
}

ENGINE_REGISTER_TYPE(UIManager, "Zorvo.UIManager");

}  // namespace Zorvo
