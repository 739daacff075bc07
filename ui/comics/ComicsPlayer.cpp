/*
 * Plays a comics as one sorted list of timed keyframes measured against the real-time clock.
 * ShowComics builds the list and resets the playback state; from then on OnUpdate works out the
 * playback time and PlayAnimationUpToAnimationTime consumes the due keys through nextKeyIndex,
 * borrowing frame views from the pool, returning them and applying the running animations. A
 * negative startTime means idle, and both the update and the jump depend on it. The "next" button
 * only records a target in jumpToTime, which the following update turns into fast-forwarded time.
 */
#include "ui/comics/ComicsPlayer.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/ui/IUserInterface.h"
#include "engine/core/PerWorld.h"
#include "engine/data/TypeRegistry.h"
#include "engine/time/Time.h"
#include "services/scene/ComponentUtils.h"
#include "social/comics/ComicsManager.h"
#include "ui/menus/ZorvoMenu.h"

namespace Zorvo {
namespace {

// Shared by the players of a world, so handlers tell playbacks apart by the comics id they
// receive.
engine::PerWorldEvent<const std::string&> playbackStarted;
engine::PerWorldEvent<const std::string&> playbackOver;

// The constant exists only so that its initialiser runs and installs the finder; its value is not
// read.
[[maybe_unused]] const bool playerFinderInstalled = [] {
  // Not reset per world: installed once per process, from code; it searches the running world.
  ComicsManager::SetPlayerFinder([]() -> engine::Ref<engine::Component> {
    // With several players in the world, the first one found is the answer.
    for (const engine::Ref<ComicsPlayer>& player : ComponentUtils::FindAllObjectsOfType<ComicsPlayer>())
      if (player) return player;
    return {};
  });
  return true;
}();

double Now() { return engine::Time::realtimeSinceStartup(); }

/// The order of two keyframes: negative puts `a` first.
int Compare(const ComicsPlayer::Keyframe& a, const ComicsPlayer::Keyframe& b) {
  // Adds the time difference, rounded up to whole milliseconds, to the difference of the enum
  // values, so at equal times the numeric order of KeyframeType decides: ShowFrame before
  // AnimationStart, AnimationEnd before HideFrame. Renumbering the enum changes playback. The type
  // can outweigh a tiny time gap: ShowFrame at 0.001 against ClickTimeTarget at 0 gives 1 + 0 - 5
  // = -4, so the frame sorts first.
  return static_cast<int>(std::ceil((a.time - b.time) * 1000)) + static_cast<int>(a.keyframeType) -
         static_cast<int>(b.keyframeType);
}

}  // namespace

engine::Event<const std::string&>& ComicsPlayer::OnPlaybackStarted() { return playbackStarted; }

engine::Event<const std::string&>& ComicsPlayer::OnPlaybackOver() { return playbackOver; }

// The keys hold raw pointers to the frames of `comics`, so the list must not be used after that
// config is gone.
std::vector<ComicsPlayer::Keyframe> ComicsPlayer::BuildKeyframes(const ComicsConfig& comics) {
  std::vector<Keyframe> built;
  for (float time : comics.clicks) built.push_back({time, KeyframeType::ClickTimeTarget, nullptr, nullptr});
  for (float time : comics.clickHints) built.push_back({time, KeyframeType::ShowClickHint, nullptr, nullptr});
  for (const auto& frame : comics.frames) {
    built.push_back({frame->showTime, KeyframeType::ShowFrame, frame.get(), nullptr});
    if (frame->showAnimations)
      for (const auto& animation : *frame->showAnimations) {
        built.push_back({frame->showTime, KeyframeType::AnimationStart, frame.get(), animation});
        built.push_back({frame->showTime + animation->duration, KeyframeType::AnimationEnd, frame.get(), animation});
      }
    // A hide time of zero or less means the frame has no hide keys; its view stays until
    // ReturnAllFrames.
    if (frame->hideTime <= 0) continue;
    float longest = 0;
    if (frame->hideAnimations)
      for (const auto& animation : *frame->hideAnimations) {
        built.push_back({frame->hideTime, KeyframeType::AnimationStart, frame.get(), animation});
        built.push_back({frame->hideTime + animation->duration, KeyframeType::AnimationEnd, frame.get(), animation});
        longest = std::max(longest, animation->duration);
      }
    // The view is kept until its longest hide animation has ended: hideTime 4 with animations of
    // 0.5 and 1.5 seconds puts HideFrame at 5.5. The AnimationEnd at 5.5 sorts before it and so
    // still finds the view.
    built.push_back({frame->hideTime + longest, KeyframeType::HideFrame, frame.get(), nullptr});
  }
  // Insertion by the comparison: it need not be a strict order (close times mix both
  // terms), and this sort stays within bounds whatever it answers.
  for (std::size_t i = 1; i < built.size(); ++i)
    for (std::size_t j = i; j > 0 && Compare(built[j], built[j - 1]) < 0; --j) std::swap(built[j], built[j - 1]);
  return built;
}

void ComicsPlayer::OnCreate() {
  ZorvoBehaviour::OnCreate();
  // Collected once, before SetComicsId below uses the list; a drawable added under the player
  // later does not receive the id.
  comicsDrawables = sceneObject().GetComponentsInChildren<ComicsDrawable>(true);
  if (nextClickButton) {
    engine::Ref<ComicsPlayer> self(this);
    nextClick_ = nextClickButton->onClick.AddListener([self] {
      if (self) self->JumpToNextClick();
    });
  }
  SetComicsId(comicsId);
}

void ComicsPlayer::OnEnable() {
  if (clickHint) clickHint->SetActive(false);
  SetComicsId(comicsId);
  // Balanced by EnableInput in OnDisable.
  if (IUserInterface* ui = IUserInterface::Current()) ui->DisableInput(true);
}

// The keys, nextKeyIndex and startTime are left as they are, so an update after enabling again
// goes on from there. This is why currentComics is released here but keysOwner_ is not.
void ComicsPlayer::OnDisable() {
  if (currentComics && currentComics->state == ComicsState::Playing) currentComics->state = ComicsState::Loaded;
  currentComics.reset();
  ReturnAllFrames();
  activeAnimations.clear();
  if (IUserInterface* ui = IUserInterface::Current()) ui->EnableInput(true);
}

// Walks the pool instead of the map, so active copies the map no longer knows are returned too. An
// active object is what marks a copy as in use.
void ComicsPlayer::ReturnAllFrames() {
  frames.clear();
  if (!framesPool) return;
  for (const auto& copy : framesPool->pool)
    if (copy)
      if (auto view = copy->GetComponent<ComicsFrame>(); view && copy->activeSelf()) view->ReturnSelf();
}

void ComicsPlayer::SetComicsId(const std::string& id) {
  comicsId = id;
  for (const auto& drawable : comicsDrawables)
    if (drawable) drawable->comicsId = id;
}

// Needs a non-null comics. Calling it during a playback starts over, because every piece of
// playback state is set again here.
void ComicsPlayer::ShowComics(const std::shared_ptr<ComicsConfig>& comics) {
  currentComics = comics;
  SetComicsId(comics->id);
  keys = BuildKeyframes(*comics);
  // Replaced after the keys, since until then the old keys point into the frames of the old owner.
  keysOwner_ = comics;
  animationDuration = keys.empty() ? 0 : keys.back().time;
  jumpToTime = 0;
  nextKeyIndex = 0;
  startTime = Now();
  fastForwardLength = 0;
  ReturnAllFrames();
  activeAnimations.clear();
  if (clickHint) clickHint->SetActive(false);
  comics->state = ComicsState::Playing;
  // Raised last, so handlers find the player already playing and the comics marked as Playing.
  OnPlaybackStarted().Invoke(comics->id);
}

void ComicsPlayer::OnUpdate() {
  if (startTime < 0) return;
  // Real time since the start plus everything skipped so far. Started at 100 and now at 103, the
  // time is 3; a jump to 8 adds 5 to fastForwardLength, and at 103.5 the time is 8.5. The old
  // target is then behind the clock, so jumpToTime needs no reset.
  animationTime = static_cast<float>(Now() - startTime + fastForwardLength);
  if (jumpToTime > animationTime) {
    fastForwardLength += jumpToTime - animationTime;
    animationTime = jumpToTime;
  }
  PlayAnimationUpToAnimationTime(animationTime);
}

void ComicsPlayer::JumpToNextClick() {
  if (startTime < 0) return;
  // Zero means no jump, which is also the result when no click target is left. The search begins
  // at the first unplayed key, so two taps before the next update pick the same target.
  jumpToTime = 0;
  for (std::size_t i = nextKeyIndex; i < keys.size(); ++i) {
    if (keys[i].keyframeType != KeyframeType::ClickTimeTarget) continue;
    jumpToTime = keys[i].time;
    return;
  }
}

engine::Ref<ComicsFrame> ComicsPlayer::FrameView(const ComicsFrameConfig& frame) const {
  auto it = frames.find(&frame);
  return it == frames.end() ? engine::Ref<ComicsFrame>() : it->second;
}

void ComicsPlayer::PlayAnimationUpToAnimationTime(float time) {
  animationTime = time;
  // Several keys can be due at once after a jump or a slow frame; they are still handled one by
  // one in list order.
  while (nextKeyIndex < keys.size() && keys[nextKeyIndex].time <= time) {
    // A copy, which shares ownership of the animation, so the key stays usable whatever happens to
    // the list during this step.
    const Keyframe key = keys[nextKeyIndex++];
    if (key.keyframeType == KeyframeType::ClickTimeTarget) {
      if (clickHint) clickHint->SetActive(false);
      continue;
    }
    if (key.keyframeType == KeyframeType::ShowClickHint) {
      if (clickHint) ZorvoMenu::DrawUI(*clickHint, true, false);
      continue;
    }
    if (!key.config) continue;
    engine::Ref<ComicsFrame> view = FrameView(*key.config);
    // Whichever key of a frame comes due while it has no view borrows one, normally its ShowFrame.
    if (!view && framesPool) {
      view = framesPool->Borrow<ComicsFrame>({PoolParameter(std::cref(*key.config))});
      if (view) frames[key.config] = view;
    }
    switch (key.keyframeType) {
      case KeyframeType::HideFrame:
        if (view) view->ReturnSelf();
        frames.erase(key.config);
        break;
      case KeyframeType::AnimationEnd:
        // Taken out of the running set, then applied once more at a time at or past its end. An
        // animation whose start and end fall into the same step is therefore still applied.
        activeAnimations.erase(key.animation);
        if (view) key.animation->Apply(time, *view);
        break;
      case KeyframeType::AnimationStart:
        // Marked with the scheduled time, not the current one, so a late update does not shift the
        // animation.
        key.animation->MarkStarted(key.time);
        activeAnimations[key.animation] = key.config;
        break;
      // ShowFrame ends up here: borrowing the view above was all it needed.
      default: break;
    }
  }
  // Runs after all due keys, so animations started in this step are applied in it as well.
  for (const auto& [animation, frame] : activeAnimations)
    if (engine::Ref<ComicsFrame> view = FrameView(*frame)) animation->Apply(time, *view);
  // The check of startTime lets the ending run once per playback. A comics without keys ends at
  // its first update.
  if (nextKeyIndex < keys.size() || startTime < 0) return;
  // Cleared before the event, so handlers find IsPlaying false and a ShowComics called by one of
  // them keeps its new start time.
  startTime = -1;
  if (currentComics && currentComics->state == ComicsState::Playing) currentComics->state = ComicsState::Loaded;
  if (engine::Ref<engine::Animator> animator = Animator()) animator->SetTrigger("hide");
  OnPlaybackOver().Invoke(comicsId);
}

void ComicsPlayer::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("comicsId", comicsId);
  v("nextClickButton", nextClickButton);
  v("clickHint", clickHint);
  v("framesPool", framesPool);
}

ENGINE_REGISTER_TYPE(ComicsPlayer, "Zorvo.ComicsPlayer");

}  // namespace Zorvo
