#pragma once

#include <vector>

#include "base/maths/MathsUtils.h"
#include "base/random/RandomUtils.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "services/actions/IZorvoAction.h"

namespace Zorvo {

/// A sound described by data: a configuration asset that plays itself on a channel of
/// the sound service. It is also an action, so a trigger can list it. Events set the
/// channel's pitch themselves; the service's pitch glide reaches them only while it moves.
/// Main thread only.
class AudioEvent : public engine::Asset, public IZorvoAction {
 public:
  /// Play(): the action interface.
  void ActivateAction() override { Play(); }
  /// Asks the service for a channel (flat, none while sound is disabled) and plays on it.
  void Play();
  /// Plays on the given channel (used for the call only).
  virtual void Play(engine::AudioSource& source) = 0;
};

/// One clip at a fixed volume, pitch and pan.
class SimpleAudioEvent : public AudioEvent {
 public:
  engine::Ref<engine::AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  float stereoPan = 0;

  using AudioEvent::Play;
  /// Sets the channel's clip, volume, pitch and pan, then plays it.
  void Play(engine::AudioSource& source) override;
  void Fields(engine::FieldVisitor& v) override;
};

/// A random clip at a random volume, pitch and pan, each drawn from its range.
class SoundPoolAudioEvent : public AudioEvent {
 public:
  std::vector<engine::Ref<engine::AudioClip>> clips;
  RangedFloat volume{1, 1};
  RangedFloat pitch{1, 1};
  RangedFloat stereoPan{0, 0};

  using AudioEvent::Play;
  /// Nothing without clips (the channel stays as it was); otherwise a uniform clip, then
  /// volume, pitch and pan drawn in that order, then plays.
  void Play(engine::AudioSource& source) override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Its clips in turn. The position is state of the asset itself, shared by every
/// component that plays it.
class SoundsSequenceAudioEvent : public AudioEvent {
 public:
  int nextClipIndex = 0;
  std::vector<engine::Ref<engine::AudioClip>> clips;
  float volume = 1;
  float pitch = 1;
  float stereoPan = 0;

  using AudioEvent::Play;
  /// Plays clips[nextClipIndex] and moves the position on, back to 0 after the last.
  /// Without clips nothing plays and an error is logged.
  void Play(engine::AudioSource& source) override;
  void Fields(engine::FieldVisitor& v) override;
  /// A file with no clips is rejected: the sequence would have nothing to play.
  void OnLoaded(engine::DataReader& reader) override;
};

/// One of other events, chosen by weight, played on the channel already taken.
class RandomWithChancesAudioEvent : public AudioEvent {
 public:
  using CompositeEntry = RandomUtils::ValueWithChance<engine::Ref<AudioEvent>>;
  /// How deep events may nest before the chain is taken for a cycle and stopped.
  static constexpr int MAX_NESTING = 32;

  std::vector<CompositeEntry> entries;

  using AudioEvent::Play;
  /// Chooses an entry by weight and plays its event on `source`. Without entries, with a
  /// dead chosen event or past MAX_NESTING nested choices, nothing plays and an error is
  /// logged.
  void Play(engine::AudioSource& source) override;
  void Fields(engine::FieldVisitor& v) override;
  /// A file without entries, or with an empty entry, is rejected.
  void OnLoaded(engine::DataReader& reader) override;
};

}  // namespace Zorvo
