#pragma once

#include <string>

#include "engine/core/Event.h"
#include "ui/draw/DrawableBase.h"
#include "ui/draw/IUIScript.h"

namespace Zorvo {

/// An element of the draw pass that belongs to a comics ("comics_id" of the menu's
/// parameters, or set by the comics player). With the update flags it is checked again
/// when that comics finished or failed loading; its subscriptions end with it.
class ComicsDrawable : public DrawableBase, public IUIScript {
 public:
  static constexpr const char* COMICS_ID_PARAMETER = "comics_id";

  std::string comicsId;
  bool updateOnComicsLoaded = false;
  bool updateOnComicsFailedToLoad = false;

  /// The base answer; listens for the load events of the flags set.
  bool ShouldDraw() override;
  void Init(const MenuParametersRef& parameters) override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  virtual void OnComicsLoaded(const std::string& id);
  virtual void OnComicsFailedToLoad(const std::string& id);

 private:
  engine::Subscription loaded_;
  engine::Subscription failed_;
};

/// Drawn when the comics being loaded (ComicsManager.IsComicsLoaded) equals the setting.
class ShowIfComicsIsLoaded : public ComicsDrawable {
 public:
  bool showIfComicsIsLoaded = true;
  bool ShouldDraw() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Drawn when the comics loading (ComicsManager.IsComicsLoading) equals the setting.
class ShowIfComicsIsLoading : public ComicsDrawable {
 public:
  bool showIfComicsIsLoading = true;
  bool ShouldDraw() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Drawn when the comics having failed to load (ComicsManager.IsComicsFailedToLoad) equals the setting.
class ShowIfComicsFailedToLoad : public ComicsDrawable {
 public:
  bool showIfComicsFailedToLoad = true;
  bool ShouldDraw() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
