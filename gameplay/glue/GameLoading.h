#pragma once

#include <string>

#include "core/loading/Loading.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace Zorvo {

/// The game's loading screen: holds the start of the game until the intro comic has
/// loaded (or failed), writing its progress. Its comic handlers end when it is destroyed.
class GameLoading : public Loading {
 public:
  /// The comic to wait for; empty means none.
  std::string introComicsId;
  /// Where the progress is written.
  engine::Ref<engine::Text> loadingText;
  /// Share of the bar already reached when the comic starts loading.
  float loadingPercentAfterSceneLoaded = 0.45f;
  /// Format of the progress text; "{0:0}" is the percent without decimals.
  std::string loadingIntroComicsText = "Almost Done...{0:0}%";
  /// The screen waits for the comic.
  bool loadingComics = false;

  /// Waits for the intro comic when it is still loading, else starts the game.
  void OnDoneWaitingForLoading() override;
  /// The comic is loaded or failed (any id): the game starts.
  void OnComicsDoneLoading(const std::string& id);
  /// The progress text for a comic progress of 0 to 1.
  std::string ProgressText(float comicProgress) const;

  void OnUpdate() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Subscription loaded_, failed_;
};

}  // namespace Zorvo
