/*
 * Checks the clip entries read from data and builds one AudioClip from each, which Find then
 * serves by name. The entries in clips stay as plain data; lookups use only the objects in made_,
 * so nothing is found before OnLoaded has run.
 */
#include "engine/audio/AudioClipList.h"

#include "engine/data/DataChecks.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

void AudioClipList::Entry::Fields(FieldVisitor& v) {
  v("name", name);
  v("length", length);
  v("frequency", frequency);
  v("channels", channels);
}

void AudioClipList::Fields(FieldVisitor& v) { v("clips", clips); }

void AudioClipList::OnLoaded(DataReader& reader) {
  UniqueNames names("clip");
  // A repeated load would otherwise append to the clips already built.
  made_.clear();
  FieldScope list(reader, "clips");
  for (std::size_t i = 0; i < clips.size(); ++i) {
    FieldScope item(reader, i);
    const Entry& entry = clips[i];
    names.Check(reader, entry.name);
    // Written as a negation so that NaN is rejected too.
    if (!(entry.length >= 0)) FailAt(reader, "length", "the length must be 0 seconds or more");
    if (entry.frequency <= 0) FailAt(reader, "frequency", "the frequency must be above 0");
    if (entry.channels < 1 || entry.channels > 8) FailAt(reader, "channels", "a clip has 1 to 8 channels");
    // Each clip is a separate heap object, so it keeps its address when made_ grows.
    auto clip = std::make_unique<AudioClip>();
    clip->SetName(entry.name);
    clip->length = entry.length;
    clip->frequency = entry.frequency;
    clip->channels = entry.channels;
    made_.push_back(std::move(clip));
  }
}

Ref<AudioClip> AudioClipList::Find(std::string_view name) const {
  for (const auto& clip : made_)
    if (clip->name() == name) return Ref<AudioClip>(clip.get());
  return {};
}

ENGINE_REGISTER_TYPE(AudioClipList, "Engine.AudioClipList");

}  // namespace engine
