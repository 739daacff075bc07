#pragma once

#include <string>

#include "core/web/WWWUtils.h"
#include "engine/ui/RawImage.h"
#include "ui/draw/DrawableBase.h"
#include "ui/draw/IUIScript.h"

namespace Zorvo {

/// A picture downloaded by URL on the raw image of its object, through WWWUtils' shared
/// loader and cache (one download per URL however many images show it). The URL is layout
/// data or a menu parameter named by `urlParameterName`. While `showOnlyWhenLoaded`, the
/// draw pass hides it until its picture arrives; a failed download leaves it so (or, when
/// shown anyway, on its previous picture) and tells ImageFailed, which does nothing here.
/// Loads run on the UI manager and call back on the main thread; a callback that finds
/// the image destroyed does nothing.
class UrlImage : public DrawableBase, public IUIScript {
 public:
  /// Shrinks the element to the picture's aspect when it arrives.
  bool fitAspect = false;
  bool showOnlyWhenLoaded = true;
  std::string url;
  std::string urlParameterName;

  /// Starts loading `url`; the image counts as not loaded until the picture arrives.
  void LoadImage();
  /// Loads another URL, then has the draw pass check the element again.
  void LoadImage(const std::string& newUrl);
  /// Shows the arrived picture, marks the image loaded and has the draw pass check it again.
  void GotImage(const std::string& loadedUrl, const WWWUtils::Texture& texture);
  /// True once a picture arrived for the current URL's load.
  bool isLoadedNow() const { return isLoaded; }

  void Init(const MenuParametersRef& parameters) override;
  bool ShouldDraw() override;
  void OnCreate() override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  /// Told when the load of `failedUrl` failed and why; the image stays as it was.
  virtual void ImageFailed(const std::string& failedUrl, const std::string& reason);

  engine::Ref<engine::RawImage> imageComponent;
  bool isLoaded = false;
};

/// A movie element by URL: it has no playback, and draws as a plain element.
class UrlMovie : public DrawableBase {
 public:
  bool showOnlyWhenLoaded = true;
  std::string url;

  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
