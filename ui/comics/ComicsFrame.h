#pragma once

#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "services/pools/IPoolable.h"
#include "social/comics/ComicsFrameConfig.h"
#include "social/comics/IComicsFrameView.h"
#include "ui/menus/ZorvoUIBehaviour.h"

namespace Zorvo {

/// The pooled view of one comics frame: the raw image and the canvas on its own object.
/// The raw image draws the frame's downloaded picture (the comics' own, else the one
/// WWWUtils holds for its address).
/// Activated with its frame's configuration; returns itself by deactivating. The frame
/// configuration belongs to the comics being played, which outlives the playback.
class ComicsFrame : public ZorvoUIBehaviour, public IPoolable, public IComicsFrameView {
 public:
  /// The frame it shows, or null.
  const ComicsFrameConfig* config = nullptr;

  void OnCreate() override;
  /// The first parameter is the frame to show (a std::reference_wrapper<const ComicsFrameConfig>); uses 1.
  int Activate(ActivateParams activateParams) override;
  void ReturnSelf() override;
  /// Shows the frame: white, then configured.
  void Show(const ComicsFrameConfig& frame);

  void SetSortingOrder(int order) override;
  void SetPicture(const std::shared_ptr<const WebTexture>& picture, const std::string& url) override;
  void SetAnchoredPosition(engine::Vector2 position) override;
  engine::Vector2 AnchoredPosition() const override;
  void SetLocalScale(engine::Vector3 scale) override;
  engine::Vector3 LocalScale() const override;
  void SetRotation(float degrees) override;
  void SetColor(engine::Color color) override;

  engine::Ref<engine::RawImage> image;
  engine::Ref<engine::Canvas> canvas;

 private:
  /// The picture the raw image holds a copy of.
  std::shared_ptr<const WebTexture> shownPicture_;
};

}  // namespace Zorvo
