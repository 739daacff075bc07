/*
 * Defines the messages that announce a ready store connection, a granted product and a wish to buy
 * one, plus the generator assets that build them. The two product messages hold just an id string,
 * so they stay usable after the model they came from is gone. A generator keeps a reference to a
 * model and reads its id when New runs, not when the asset is loaded.
 */
#pragma once

#include <string>

#include "core/messages/IMessageGenerator.h"
#include "engine/core/Ref.h"
#include "monetisation/iap/IAPModel.h"

namespace Zorvo {

/// The store connection is ready.
class IAPInitializedMessage final : public SharedInstanceMessage<IAPInitializedMessage> {};

/// A product was granted.
class IAPPurchasedMessage final : public Message {
 public:
  explicit IAPPurchasedMessage(std::string id) : comZorvoGame(std::move(id)) {}
  // GetIapId returns its string by value, so a later change to the model's id does not alter this
  // message.
  explicit IAPPurchasedMessage(const IIAPModel& model) : comZorvoGame(model.GetIapId()) {}
  std::string comZorvoGame;
  const std::string& Id() const { return comZorvoGame; }
  /// "IAPPurchasedMessage(<id>)".
  std::string ToString() const { return "IAPPurchasedMessage(" + comZorvoGame + ")"; }
};

/// Asks the purchase service to buy a product.
class RequestIAPPurchaseMessage final : public Message {
 public:
  explicit RequestIAPPurchaseMessage(std::string id) : comZorvoGame(std::move(id)) {}
  explicit RequestIAPPurchaseMessage(const IIAPModel& model) : comZorvoGame(model.GetIapId()) {}
  std::string comZorvoGame;
  const std::string& Id() const { return comZorvoGame; }
  /// "RequestIAPPurchaseMessage(<id>)".
  std::string ToString() const { return "RequestIAPPurchaseMessage(" + comZorvoGame + ")"; }
};

class IAPInitializedMessageGenerator final : public MessageGeneratorNoParameters<IAPInitializedMessage> {
 public:
  MessagePtr New() override { return std::make_shared<IAPInitializedMessage>(); }
};

/// Builds an IAPPurchasedMessage of `iapModel`'s product.
class IAPPurchasedMessageGenerator final : public MessageGeneratorBase<IAPPurchasedMessage> {
 public:
  // Visited by Fields; New throws std::logic_error while it is empty.
  engine::Ref<IAPModel> iapModel;
  MessagePtr New() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Builds a RequestIAPPurchaseMessage of `iapModel`'s product.
class RequestIAPPurchaseMessageGenerator final : public MessageGeneratorBase<RequestIAPPurchaseMessage> {
 public:
  engine::Ref<IAPModel> iapModel;
  MessagePtr New() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
