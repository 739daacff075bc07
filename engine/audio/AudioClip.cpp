/*
 * Gives sound clips their lookup by name, their creation from code and their form in data. A clip
 * field that holds a string goes through AudioClip::Find to the clip list, while other non-null
 * values go to the reader's reference handling. Writing uses a reference or null, so a clip that
 * was read by name is not written back as a name.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>

#include "engine/audio/AudioClipList.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

// Rounding absorbs floating-point error in the product: 0.12 s at 44100 Hz gives 5292, not 5291.
int64_t AudioClip::samples() const { return static_cast<int64_t>(std::llround(length * frequency)); }

Ref<AudioClip> AudioClip::Find(std::string_view name) {
  // The list is looked up before it is loaded, so a game without one gets an unset clip.
  Resources& resources = Resources::Current();
  if (!resources.Find(AudioClipList::kPath)) return {};
  return resources.LoadAsset<AudioClipList>(AudioClipList::kPath)->Find(name);
}

Ref<AudioClip> AudioClip::Create(std::string name, double lengthSeconds, int frequency, int channels) {
  AudioClip& clip = Resources::Current().CreateAsset<AudioClip>();
  clip.SetName(std::move(name));
  clip.length = lengthSeconds;
  clip.frequency = frequency;
  clip.channels = channels;
  return Ref<AudioClip>(clip);
}

void AudioClip::Fields(FieldVisitor& v) {
  v("length", length);
  v("frequency", frequency);
  v("channels", channels);
}

void FieldCodec<Ref<AudioClip>>::Read(const Json& in, Ref<AudioClip>& out, DataReader& r) {
  if (in.is_null()) {
    out.Reset();
    return;
  }
  if (in.is_string()) {
    Ref<AudioClip> clip = AudioClip::Find(in.AsString());
    if (!clip) r.Fail("no clip named \"" + in.AsString() + "\" in " + std::string(AudioClipList::kPath) + ".json");
    out = clip;
    return;
  }
  // The callbacks work on a void pointer to the field, so the reader can fill it without knowing
  // its type.
  ReferenceTarget target{&out,
                         [](void* field, Object* object) {
                           auto* clip = dynamic_cast<AudioClip*>(object);
                           // An object of another type is refused and leaves the field untouched.
                           if (!clip) return false;
                           *static_cast<Ref<AudioClip>*>(field) = Ref<AudioClip>(clip);
                           return true;
                         },
                         [](SceneObject& object, const TypeInfo* componentType, int index) {
                           return detail::PickSceneObjectPart(object, componentType, index, &detail::IsA<AudioClip>);
                         },
                         typeid(AudioClip).name()};
  r.ReadReference(in, target);
}

Json FieldCodec<Ref<AudioClip>>::Write(const Ref<AudioClip>& v, DataWriter& w) {
  // Null reads back as an unset clip, so the unset state survives a round trip.
  if (!v.IsSet()) return Json();
  return w.WriteReference(v.slot(), v.generation());
}

ENGINE_REGISTER_TYPE(AudioClip, "Engine.AudioClip");

}  // namespace engine
