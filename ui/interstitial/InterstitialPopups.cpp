#include "ui/interstitial/InterstitialPopups.h"

#include "engine/core/StaticReset.h"
#include "ui/menus/UIManager.h"

namespace Zorvo {

namespace {

struct Delayed {
  std::string popup;
  MenuParametersRef parameters;
  engine::Subscription restore;
};
Delayed& DelayedState() {
  static Delayed delayed;
  return delayed;
}
ENGINE_STATIC_RESET([] { DelayedState() = Delayed{}; });

}  // namespace

std::string InterstitialPopups::GetCurrentlySetPopup() {
  engine::Ref<UIManager> manager = UIManager::instance;
  return manager ? manager->interstitialPopup : std::string();
}

void InterstitialPopups::UnsetInterstitialPopup() {
  if (engine::Ref<UIManager> manager = UIManager::instance) {
    manager->interstitialPopup.clear();
    manager->interstitialPopupParameters = nullptr;
  }
}

bool InterstitialPopups::SetInterstitialPopup(const std::string& popup, MenuParametersRef parameters) {
  engine::Ref<UIManager> manager = UIManager::instance;
  if (!manager) return false;
  manager->interstitialPopup = popup;
  manager->interstitialPopupParameters = std::move(parameters);
  return true;
}

void InterstitialPopups::SkipInterstitialPopup() {
  engine::Ref<UIManager> manager = UIManager::instance;
  if (!manager || UIManager::IsNoneMenu(manager->interstitialPopup)) return;
  Delayed& delayed = DelayedState();
  delayed.popup = manager->interstitialPopup;
  delayed.parameters = manager->interstitialPopupParameters;
  UnsetInterstitialPopup();
  delayed.restore = UIManager::OnMoveInOverEvent().Subscribe(
      [](const std::string& menu) { RestoreSkippedInterstitial(menu); });
}

void InterstitialPopups::RestoreSkippedInterstitial(const std::string&) {
  if (!UIManager::IsNoneMenu(GetCurrentlySetPopup())) return;
  Delayed& delayed = DelayedState();
  delayed.restore.Unsubscribe();
  SetInterstitialPopup(std::exchange(delayed.popup, std::string()), std::exchange(delayed.parameters, nullptr));
}

}  // namespace Zorvo
