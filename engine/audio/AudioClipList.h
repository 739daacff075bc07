#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"

namespace engine {

/// The game's list of sound clips, one asset file ("Audio/clips"):
///   { "format": 1, "type": "Engine.AudioClipList",
///     "clips": [ { "name": "Click", "length": 0.12 }, { "name": "Theme", "length": 95, "channels": 2 } ] }
/// Names are unique and not empty, lengths 0 or more, frequencies above 0, channels 1 to 8;
/// a file breaking these rules fails to load with an error naming the file and the field.
/// The list owns its clips for the life of the world's resources.
class AudioClipList : public Asset {
 public:
  /// Where the engine looks for the list (AudioClip::Find).
  static constexpr std::string_view kPath = "Audio/clips";

  /// One clip as the file describes it.
  struct Entry {
    std::string name;
    double length = 0;
    int frequency = 44100;
    int channels = 2;
    void Fields(FieldVisitor& v);
  };

  std::vector<Entry> clips;

  /// The clip of this name, or unset.
  Ref<AudioClip> Find(std::string_view name) const;
  std::size_t size() const { return made_.size(); }

  void Fields(FieldVisitor& v) override;
  void OnLoaded(DataReader& reader) override;

 private:
  std::vector<std::unique_ptr<AudioClip>> made_;
};

}  // namespace engine
