/*
 * Plays sounds described by data assets. The plain Play takes a channel from AudioManager and
 * hands it to the virtual overload, where each kind chooses a clip and its settings and ends in
 * PlayOn. The weighted choice instead passes the same channel to another event, so a nested chain
 * uses one channel in all.
 */
#include "services/audio/AudioEvent.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "services/audio/AudioManager.h"

namespace Zorvo {

namespace {

// Channels are shared and may still carry the last sound's values, so clip, volume, pitch and pan
// are all written before playing starts.
void PlayOn(engine::AudioSource& source, engine::Ref<engine::AudioClip> clip, float volume, float pitch, float pan) {
  source.SetClip(std::move(clip));
  source.volume = volume;
  source.pitch = pitch;
  source.panStereo = pan;
  source.Play();
}

std::string Named(const engine::Asset& asset) {
  return asset.resourcePath().empty() ? std::string("(made in code)") : "\"" + asset.resourcePath() + "\"";
}

}  // namespace

void AudioEvent::Play() {
  engine::Ref<engine::AudioSource> source = AudioManager::GetAvailableSoundChannel();
  // Without a channel the overload is not reached, so a sequence keeps its position while sound is
  // disabled.
  if (engine::AudioSource* s = source.Get()) Play(*s);
}

void SimpleAudioEvent::Play(engine::AudioSource& source) { PlayOn(source, clip, volume, pitch, stereoPan); }

void SimpleAudioEvent::Fields(engine::FieldVisitor& v) {
  AudioEvent::Fields(v);
  v("clip", clip);
  v("volume", volume);
  v("pitch", pitch);
  v("stereoPan", stereoPan);
}

void SoundPoolAudioEvent::Play(engine::AudioSource& source) {
  if (clips.empty()) return;
  // Three clips give Range(0, 3), for an index from 0 to 2.
  const auto& chosen = clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
  // The draws go into locals because C++ does not fix the order in which call arguments are
  // evaluated; this keeps the random sequence repeatable.
  const float v = volume.Random();
  const float p = pitch.Random();
  const float pan = stereoPan.Random();
  PlayOn(source, chosen, v, p, pan);
}

void SoundPoolAudioEvent::Fields(engine::FieldVisitor& v) {
  AudioEvent::Fields(v);
  v("clips", clips);
  v("volume", volume);
  v("pitch", pitch);
  v("stereoPan", stereoPan);
}

void SoundsSequenceAudioEvent::Play(engine::AudioSource& source) {
  if (clips.empty()) {
    engine::Log::Error("SoundsSequenceAudioEvent " + Named(*this) + ": no clips to play");
    return;
  }
  // A position changed from outside the range starts the sequence over.
  if (nextClipIndex < 0 || nextClipIndex >= static_cast<int>(clips.size())) nextClipIndex = 0;
  // The clip is taken before the position moves. With three clips and position 2, clips[2] plays
  // and the position returns to 0.
  engine::Ref<engine::AudioClip> clip = clips[static_cast<std::size_t>(nextClipIndex)];
  if (++nextClipIndex >= static_cast<int>(clips.size())) nextClipIndex = 0;
  PlayOn(source, clip, volume, pitch, stereoPan);
}

void SoundsSequenceAudioEvent::Fields(engine::FieldVisitor& v) {
  AudioEvent::Fields(v);
  v("nextClipIndex", nextClipIndex);
  v("clips", clips);
  v("volume", volume);
  v("pitch", pitch);
  v("stereoPan", stereoPan);
}

void SoundsSequenceAudioEvent::OnLoaded(engine::DataReader& reader) {
  if (clips.empty()) reader.Fail("clips: a sounds sequence needs at least one clip");
}

void RandomWithChancesAudioEvent::Play(engine::AudioSource& source) {
  // Nested choices are counted so that an event listing itself ends instead of
  // recursing without end. Not reset per world: it counts calls in progress, 0 when none is.
  static int depth = 0;
  if (entries.empty()) {
    engine::Log::Error("RandomWithChancesAudioEvent " + Named(*this) + ": no entries to choose from");
    return;
  }
  // The outermost choice sees depth 0, so with a limit of 32 the 33rd nested one stops here,
  // before it draws a random number.
  if (depth >= MAX_NESTING) {
    engine::Log::Error("RandomWithChancesAudioEvent " + Named(*this) + ": more than " + std::to_string(MAX_NESTING) +
                       " nested choices; do the events list each other?");
    return;
  }
  const engine::Ref<AudioEvent>& chosen = RandomUtils::ChooseRandomWithChances(entries);
  AudioEvent* event = chosen.Get();
  if (!event) {
    engine::Log::Error("RandomWithChancesAudioEvent " + Named(*this) + ": the chosen entry has no event");
    return;
  }
  // The destructor lowers the count on every way out, exceptions included. The scope opens after
  // the early returns, so they leave the count untouched.
  struct DepthScope {
    DepthScope() { ++depth; }
    ~DepthScope() { --depth; }
  } scope;
  event->Play(source);
}

void RandomWithChancesAudioEvent::Fields(engine::FieldVisitor& v) {
  AudioEvent::Fields(v);
  v("entries", entries);
}

void RandomWithChancesAudioEvent::OnLoaded(engine::DataReader& reader) {
  // Play checks for this as well, since an event made in code has not been through loading.
  if (entries.empty()) reader.Fail("entries: a weighted choice needs at least one entry");
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (!entries[i].value.IsSet()) reader.Fail("entries[" + std::to_string(i) + "].value: the entry names no event");
}

ENGINE_REGISTER_TYPE(AudioEvent, "Zorvo.AudioEvent");
ENGINE_REGISTER_TYPE(SimpleAudioEvent, "Zorvo.SimpleAudioEvent");
ENGINE_REGISTER_TYPE(SoundPoolAudioEvent, "Zorvo.SoundPoolAudioEvent");
ENGINE_REGISTER_TYPE(SoundsSequenceAudioEvent, "Zorvo.SoundsSequenceAudioEvent");
ENGINE_REGISTER_TYPE(RandomWithChancesAudioEvent, "Zorvo.RandomWithChancesAudioEvent");

}  // namespace Zorvo
