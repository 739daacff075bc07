#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "ui/draw/DrawableBase.h"
#include "ui/draw/IUIScript.h"

namespace Zorvo {

/// Shown while any of the products is owned (or, with `showIfAnyOwned` false, while none
/// is); with no product id it answers `showIfAnyOwned`. A purchase of one of its products
/// redraws it. The menu parameter named `comZorvoGameParameterName` sets the first id.
class ShowIfIAPOwnedUI : public DrawableBase, public IUIScript {
 public:
  bool showIfAnyOwned = true;
  std::vector<std::string> comZorvoGames;
  std::string comZorvoGameParameterName;

  void Init(const MenuParametersRef& parameters) override;
  bool ShouldDraw() override;
  /// Redraws when the purchased product is one of its own.
  void OnItemPurchased(const std::string& id);

  void OnDestroy() override { purchased_.Unsubscribe(); }
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Subscription purchased_;
};

}  // namespace Zorvo
