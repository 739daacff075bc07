/*
 * Builds the price texts of store products. Both text classes return the store's own localised
 * string when no scaling applies; otherwise they scale the numeric price and pass it with the
 * original to FormatScaledPrice, whose result carries no currency sign. Init can swap the product
 * and the factor of the static text and then rewrites it at once.
 */
#include "ui/text/IAPPriceTexts.h"

#include <cmath>
#include <cstdio>

#include "base/collections/CollectionsExtensions.h"
#include "engine/data/TypeRegistry.h"
#include "monetisation/iap/IAP.h"
#include "monetisation/iap/IAPModel.h"
#include "services/scene/Utilities.h"

namespace Zorvo {

namespace {

bool NearlyOne(float value) { return std::fabs(value - 1.0f) < 1e-6f; }

}  // namespace

std::string FormatScaledPrice(float price, float scaled) {
  const double value = (price - std::floor(price)) + std::floor(scaled);
  // Rounding to whole cents before the split lets a fraction carry: 5.999 becomes 600 cents and
  // shows "6.00".
  const long long cents = std::llround(value * 100.0);
  const long long whole = cents / 100;
  char fraction[4];
  std::snprintf(fraction, sizeof fraction, "%02lld", std::llabs(cents % 100));
  std::string digits = std::to_string(std::llabs(whole));
  // The sign comes from cents because whole can lose it: -50 cents has a whole part of 0 but shows
  // "-0.50".
  std::string text = cents < 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // For 12345 the comma goes in at i = 2, where three digits remain.
    if (i > 0 && (digits.size() - i) % 3 == 0) text.push_back(',');
    text.push_back(digits[i]);
  }
  return text + "." + fraction;
}

std::string IAPPriceStaticText::GetText() {
  // Returning here at a factor of 1 also keeps 1 - priceFactor from being 0 below.
  if (NearlyOne(priceFactor)) return IAP::GetLocalizedPriceString(comZorvoGame);
  const float price = IAP::GetLocalizedPrice(comZorvoGame);
  // For a price of 2.99, a factor of 0.5 gives 1.495, shown as "1.99"; with reverseFactor, 0.4
  // gives about 4.98, shown as "4.99".
  const float scaled = reverseFactor ? price / (1 - priceFactor) : price * priceFactor;
  return FormatScaledPrice(price, scaled);
}

void IAPPriceStaticText::Init(const MenuParametersRef& parameters) {
  if (!parameters) return;
  bool changed = false;
  if (!comZorvoGameParameterName.empty())
    if (auto it = parameters->find(comZorvoGameParameterName); it != parameters->end()) {
      comZorvoGame = it->second;
      changed = true;
    }
  if (!priceFactorParameterName.empty())
    if (auto it = parameters->find(priceFactorParameterName); it != parameters->end()) {
      priceFactor = CollectionsExtensions::GetFloat(*parameters, priceFactorParameterName, priceFactor);
      changed = true;
    }
  if (changed) RefreshValue();
}

void IAPPriceStaticText::Fields(engine::FieldVisitor& v) {
  StaticText::Fields(v);
  v("comZorvoGame", comZorvoGame);
  v("priceFactor", priceFactor);
  v("comZorvoGameParameterName", comZorvoGameParameterName);
  v("priceFactorParameterName", priceFactorParameterName);
  v("reverseFactor", reverseFactor);
}

std::string IAPPriceTextModel::GetText(int) {
  if (!iapModel) throw std::logic_error("\"" + sceneObject().Path() + "\": IAPPriceTextModel has no iapModel");
  const std::string id = iapModel->GetIapId();
  const float factor = iapModel->GetDiscountFactor();
  // A factor of 1 must not reach the division by 1 - factor.
  if (!showPriceBeforeDiscount || NearlyOne(factor)) return IAP::GetLocalizedPriceString(id);
  const float price = IAP::GetLocalizedPrice(id);
  return FormatScaledPrice(price, price / (1 - factor));
}

void IAPPriceTextModel::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("iapModel", iapModel);
  v("showPriceBeforeDiscount", showPriceBeforeDiscount);
}

ENGINE_REGISTER_TYPE(IAPPriceStaticText, "Zorvo.IAPPriceStaticText");
ENGINE_REGISTER_TYPE(IAPPriceTextModel, "Zorvo.IAPPriceTextModel");

}  // namespace Zorvo
