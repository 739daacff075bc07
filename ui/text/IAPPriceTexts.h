#pragma once

#include <string>

#include "core/models/ITextModel.h"
#include "ui/draw/IUIScript.h"
#include "ui/text/StaticTexts.h"

namespace Zorvo {

class IAPModel;

/// A store price with two decimals and thousands separators, keeping the cents of the
/// real price: (price − ⌊price⌋) + ⌊scaled⌋, so 2.99 scaled to 5.98 shows "5.99".
std::string FormatScaledPrice(float price, float scaled);

/// The store's price of a product: the localised price text at a factor of 1, else the
/// price scaled by `priceFactor` (or divided by 1 − factor with `reverseFactor`) as
/// FormatScaledPrice writes it. The menu parameters named by the two parameter names may
/// choose the product and the factor.
class IAPPriceStaticText : public StaticText, public IUIScript {
 public:
  std::string comZorvoGame;
  float priceFactor = 1;
  std::string comZorvoGameParameterName;
  std::string priceFactorParameterName;
  bool reverseFactor = false;

  std::string GetText() override;
  void Init(const MenuParametersRef& parameters) override;
  void Fields(engine::FieldVisitor& v) override;
};

/// The text model of a product's price: the localised price text, or with
/// `showPriceBeforeDiscount` and a discount the price before it.
class IAPPriceTextModel : public ZorvoBehaviour, public ITextModel {
 public:
  engine::Ref<IAPModel> iapModel;
  bool showPriceBeforeDiscount = false;

  std::string GetText(int index) override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
