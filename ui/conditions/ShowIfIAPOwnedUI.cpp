/*
 * Shows or hides an element by whether any product in its list is owned, and asks again when one
 * of those products is bought. Init may put an id from the menu parameters in the first slot
 * before ShouldDraw reads the list.
 */
#include "ui/conditions/ShowIfIAPOwnedUI.h"

#include <algorithm>

#include "engine/data/TypeRegistry.h"
#include "monetisation/iap/IAP.h"
#include "services/scene/Utilities.h"

namespace Zorvo {

void ShowIfIAPOwnedUI::Init(const MenuParametersRef& parameters) {
  if (!parameters) return;
  auto it = parameters->find(comZorvoGameParameterName);
  if (it == parameters->end()) return;
  // Makes sure slot 0 exists before it is overwritten; further ids in the list are kept.
  if (comZorvoGames.empty()) comZorvoGames.emplace_back();
  comZorvoGames[0] = it->second;
}

bool ShowIfIAPOwnedUI::ShouldDraw() {
  // Subscribes before any early return, so an element that is currently hidden still hears of a
  // purchase that could show it.
  purchased_ = IAP::OnItemPurchased().Subscribe([this](const std::string& id) { OnItemPurchased(id); });
  if (!DrawableBase::ShouldDraw()) return false;
  // Only the first id is checked for being empty; an empty one skips the ownership query even if
  // later ids are set.
  if (comZorvoGames.empty() || comZorvoGames[0].empty()) return showIfAnyOwned;
  return IAP::IsAnyOwned(comZorvoGames) == showIfAnyOwned;
}

void ShowIfIAPOwnedUI::OnItemPurchased(const std::string& id) {
  if (Utilities::IsAlive(*this) && std::find(comZorvoGames.begin(), comZorvoGames.end(), id) != comZorvoGames.end())
    CheckShouldDrawAgain();
}

void ShowIfIAPOwnedUI::Fields(engine::FieldVisitor& v) {
  DrawableBase::Fields(v);
  v("showIfAnyOwned", showIfAnyOwned);
  v("comZorvoGames", comZorvoGames);
  v("comZorvoGameParameterName", comZorvoGameParameterName);
}

ENGINE_REGISTER_TYPE(ShowIfIAPOwnedUI, "Zorvo.ShowIfIAPOwnedUI");

}  // namespace Zorvo
