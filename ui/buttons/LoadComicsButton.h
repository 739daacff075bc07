#pragma once

#include <string>

#include "engine/core/Event.h"
#include "ui/buttons/SimpleButton.h"
#include "ui/draw/IUIScript.h"

namespace Zorvo {

/// Asks the comics registry to load its comics ("comics_id" of the menu's parameters, or
/// its own) and, with `playWhenLoaded`, to play it once the load ended either way, showing
/// `loadingIndicator` meanwhile; a playback that starts first ends the wait. Its waits
/// end with it.
class LoadComicsButton : public OrderedClicksButton, public IUIScript {
 public:
  std::string comicsId;
  engine::Ref<engine::SceneObject> loadingIndicator;
  bool playWhenLoaded = true;

  void Init(const MenuParametersRef& parameters) override;
  void OnClick() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;
  /// True while it waits for the load.
  bool IsWaiting() const { return loaded_.active(); }

 private:
  void OnLoadDone(const std::string& id);
  void StopWaiting();

  engine::Subscription loaded_;
  engine::Subscription failed_;
  engine::Subscription playbackStarted_;
};

}  // namespace Zorvo
