/*
 * Connects product models to the purchase service and lets generator assets turn a configured
 * model into a message. A model stores no ownership flag: IsOwned asks IAP by id on every call.
 * Fields hands the members to a visitor by name, after those of the base class.
 */
#include "monetisation/iap/IAPModel.h"

#include <stdexcept>

#include "engine/data/TypeRegistry.h"
#include "monetisation/iap/IAP.h"
#include "monetisation/iap/IAPMessages.h"

namespace Zorvo {

bool IAPModelValues::IsOwned() const { return IAP::IsOwned(comZorvoGame); }

void IAPModel::Fields(engine::FieldVisitor& v) {
  ZorvoAsset::Fields(v);
  v("comZorvoGame", comZorvoGame);
  v("priceInUSD", priceInUSD);
  v("isConsumable", isConsumable);
}

MessagePtr IAPPurchasedMessageGenerator::New() {
  // The message constructor takes a model by reference, so an empty iapModel has to stop here
  // before it is dereferenced.
  if (!iapModel) throw std::logic_error("IAPPurchasedMessageGenerator \"" + name() + "\" has no product");
  return std::make_shared<IAPPurchasedMessage>(*iapModel);
}

void IAPPurchasedMessageGenerator::Fields(engine::FieldVisitor& v) {
  MessageGeneratorBase::Fields(v);
  v("iapModel", iapModel);
}

MessagePtr RequestIAPPurchaseMessageGenerator::New() {
  if (!iapModel) throw std::logic_error("RequestIAPPurchaseMessageGenerator \"" + name() + "\" has no product");
  return std::make_shared<RequestIAPPurchaseMessage>(*iapModel);
}

void RequestIAPPurchaseMessageGenerator::Fields(engine::FieldVisitor& v) {
  MessageGeneratorBase::Fields(v);
  v("iapModel", iapModel);
}

// PureIAPModel has no registration, as it is not an asset.
ENGINE_REGISTER_TYPE(IAPModel, "Zorvo.IAPModel");
ENGINE_REGISTER_TYPE(IAPInitializedMessageGenerator, "Zorvo.IAPInitializedMessageGenerator");
ENGINE_REGISTER_TYPE(IAPPurchasedMessageGenerator, "Zorvo.IAPPurchasedMessageGenerator");
ENGINE_REGISTER_TYPE(RequestIAPPurchaseMessageGenerator, "Zorvo.RequestIAPPurchaseMessageGenerator");

}  // namespace Zorvo
