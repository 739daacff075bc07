#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "services/pools/SceneObjectPool.h"
#include "social/comics/ComicsConfig.h"
#include "ui/comics/ComicsFrame.h"
#include "ui/conditions/ComicsConditions.h"

namespace Zorvo {

/// Plays a loaded comics on real time: its frames shown and hidden, their animations,
/// the click hint and the click targets as one sorted list of keyframes; a tap on the
/// "next" button jumps to the next click target. Frames are pooled ComicsFrame views.
/// While enabled it locks the UI's input. The events are reset with every new world;
/// handlers end with their subscriptions.
class ComicsPlayer : public ZorvoBehaviour {
 public:
  enum class KeyframeType {
    ShowFrame = 0,
    AnimationStart = 1,
    AnimationEnd = 2,
    HideFrame = 3,
    ShowClickHint = 4,
    ClickTimeTarget = 5
  };
  struct Keyframe {
    float time = 0;
    KeyframeType keyframeType = KeyframeType::ShowFrame;
    /// The frame, or null; it belongs to the comics being played.
    const ComicsFrameConfig* config = nullptr;
    /// The animation, or null.
    std::shared_ptr<ComicsAnimationConfig> animation;
  };

  std::string comicsId;
  engine::Ref<engine::Button> nextClickButton;
  engine::Ref<engine::SceneObject> clickHint;
  engine::Ref<SceneObjectPool> framesPool;

  /// Raised with the comics id when a playback starts.
  static engine::Event<const std::string&>& OnPlaybackStarted();
  /// Raised with the comics id when every keyframe was played.
  static engine::Event<const std::string&>& OnPlaybackOver();

  /// Starts playing the comics (it must stay registered while it plays).
  void ShowComics(const std::shared_ptr<ComicsConfig>& comics);
  /// Stores the id and writes it into every comics drawable below the player.
  void SetComicsId(const std::string& id);
  /// Jumps at the next frame to the next click target (nothing unless playing).
  void JumpToNextClick();
  /// Plays everything due up to the playback time.
  void PlayAnimationUpToAnimationTime(float time);
  /// The keyframes of a comics, sorted.
  static std::vector<Keyframe> BuildKeyframes(const ComicsConfig& comics);

  /// From ShowComics until every keyframe was played (a start at real time 0 counts).
  bool IsPlaying() const { return startTime >= 0; }
  float AnimationTime() const { return animationTime; }
  const std::vector<Keyframe>& Keys() const { return keys; }
  /// The view showing the frame, or unset.
  engine::Ref<ComicsFrame> FrameView(const ComicsFrameConfig& frame) const;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void ReturnAllFrames();

  std::vector<Keyframe> keys;
  std::size_t nextKeyIndex = 0;
  double startTime = -1;
  double fastForwardLength = 0;
  float animationTime = 0;
  float jumpToTime = 0;
  float animationDuration = 0;
  std::map<const ComicsFrameConfig*, engine::Ref<ComicsFrame>> frames;
  std::map<std::shared_ptr<ComicsAnimationConfig>, const ComicsFrameConfig*> activeAnimations;
  std::vector<engine::Ref<ComicsDrawable>> comicsDrawables;
  std::shared_ptr<ComicsConfig> currentComics;
  // The comics whose frames the keyframes point into: kept while the keyframes are,
  // also after the player was disabled and the registry dropped it.
  std::shared_ptr<ComicsConfig> keysOwner_;
  engine::Subscription nextClick_;
};

}  // namespace Zorvo
