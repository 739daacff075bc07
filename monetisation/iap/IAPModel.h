#pragma once

#include <memory>
#include <string>

#include "core/lifecycle/ZorvoAsset.h"
#include "engine/core/Ref.h"

namespace Zorvo {

/// A purchasable product: its short id (without the store's namespace), price and kind.
class IIAPModel {
 public:
  virtual ~IIAPModel() = default;
  virtual std::string GetIapId() const = 0;
  virtual float GetDiscountFactor() const = 0;
  virtual float GetDefaultPriceInUSD() const = 0;
  virtual bool IsConsumable() const = 0;
  /// Whether the store reports the product as owned (IAP::IsOwned).
  virtual bool IsOwned() const = 0;
};

/// The figures both product models hold and answer with.
class IAPModelValues : public IIAPModel {
 public:
  std::string comZorvoGame;
  float priceInUSD = 0;
  bool isConsumable = false;

  std::string GetIapId() const override { return comZorvoGame; }
  float GetDiscountFactor() const override { return 0; }
  float GetDefaultPriceInUSD() const override { return priceInUSD; }
  bool IsConsumable() const override { return isConsumable; }
  bool IsOwned() const override;
};

/// A product set up in asset data.
class IAPModel : public ZorvoAsset, public IAPModelValues {
 public:
  void Fields(engine::FieldVisitor& v) override;
};

/// A product made from an entry of the remote "iaps" list.
class PureIAPModel : public IAPModelValues {};

/// A product model held by the purchase service: an asset by handle, or a plain model
/// it shares. Empty when neither, or when the asset died.
class IAPModelHandle {
 public:
  IAPModelHandle() = default;
  IAPModelHandle(engine::Ref<IIAPModel> asset) : asset_(std::move(asset)) {}      // NOLINT
  IAPModelHandle(std::shared_ptr<IIAPModel> plain) : plain_(std::move(plain)) {}  // NOLINT
  /// The model while it lives, else null (transient).
  IIAPModel* get() const { return plain_ ? plain_.get() : asset_.Get(); }
  IIAPModel* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  engine::Ref<IIAPModel> asset_;
  std::shared_ptr<IIAPModel> plain_;
};

}  // namespace Zorvo
