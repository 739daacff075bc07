#include "engine/audio/AudioClipList.h"

#include <set>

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
  std::set<std::string, std::less<>> seen;
  made_.clear();
  FieldScope list(reader, "clips");
  for (std::size_t i = 0; i < clips.size(); ++i) {
    FieldScope item(reader, i);
    const Entry& entry = clips[i];
    auto fail = [&](const char* field, const std::string& message) {
      FieldScope scope(reader, field);
      reader.Fail(message);
    };
    if (entry.name.empty()) fail("name", "a clip needs a name that is not empty");
    if (!seen.insert(entry.name).second) fail("name", "a second clip named \"" + entry.name + "\"");
    if (!(entry.length >= 0)) fail("length", "the length must be 0 seconds or more");
    if (entry.frequency <= 0) fail("frequency", "the frequency must be above 0");
    if (entry.channels < 1 || entry.channels > 8) fail("channels", "a clip has 1 to 8 channels");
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
