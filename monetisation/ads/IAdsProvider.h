#pragma once

#include <string>

namespace Zorvo {

/// An ad provider as the advertising service drives it. Providers are plain objects
/// shared by handle (std::shared_ptr); a provider serves one or more of the four ad
/// kinds through the interfaces below, which all share this base.
class IAdsProvider {
 public:
  virtual ~IAdsProvider() = default;
  /// Starts the provider; repeated calls are the provider's to ignore.
  virtual void Init() = 0;
  virtual void RegisterEvents() = 0;
  virtual void UnregisterEvents() = 0;
  virtual void OnGamePause(bool isPaused) = 0;
};

/// A provider of interstitials (static ads).
class IStaticAdsProvider : public virtual IAdsProvider {
 public:
  virtual bool ClickClosesStaticAd() const = 0;
  virtual void InitStaticAds() = 0;
  virtual void LoadStaticAd(const std::string& placement) = 0;
  virtual bool CanShowStaticAd(const std::string& placement) = 0;
  virtual void ShowStaticAd(const std::string& placement) = 0;
  virtual void DestroyStaticAd(const std::string& placement) = 0;
};

/// A provider of the banner.
class IBannerAdsProvider : public virtual IAdsProvider {
 public:
  virtual void InitBannerAds() = 0;
  virtual bool CanShowBanner(const std::string& placement) = 0;
  virtual void ShowBanner(const std::string& placement, bool atTopOfScreen) = 0;
  virtual void HideBanner() = 0;
  virtual void RestoreHiddenBanner() = 0;
  virtual void DestroyBanner() = 0;
};

/// A provider of rewarded videos.
class IRewardedVideoAdsProvider : public virtual IAdsProvider {
 public:
  virtual void InitRewardedVideo() = 0;
  virtual void LoadRewardedVideo() = 0;
  virtual bool CanShowRewardedVideo(const std::string& placement) = 0;
  virtual void ShowRewardedVideo(const std::string& placement) = 0;
};

/// A provider of the offer wall.
class IOfferWallProvider : public virtual IAdsProvider {
 public:
  virtual void InitOfferWall() = 0;
  virtual bool CanShowOfferWall() = 0;
  virtual void ShowOfferWall(const std::string& placement) = 0;
};

}  // namespace Zorvo
