#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"

namespace engine {

/// A named sound: its length and sample layout. Playback itself is the audio backend's
/// matter; the engine only needs the length to know when a source stops. Clips come from
/// the clip list resources/Audio/clips.json (see AudioClipList), from a single clip asset
/// file, or from code (Create). Refer to one with Ref<AudioClip>.
class AudioClip : public Asset {
 public:
  /// Seconds of sound at pitch 1.
  double length = 0;
  /// Samples per second of each channel.
  int frequency = 44100;
  /// Interleaved channels (1 mono, 2 stereo).
  int channels = 2;

  /// Sample frames in the clip (length times frequency, rounded).
  int64_t samples() const;

  /// The clip of this name in the clip list "Audio/clips", or unset when the list has none
  /// (or there is no list). Loads the list on first use; DataError when it is malformed.
  static Ref<AudioClip> Find(std::string_view name);
  /// A clip made in code, owned by the running world's resources; not in the clip list.
  static Ref<AudioClip> Create(std::string name, double lengthSeconds, int frequency = 44100, int channels = 2);

  void Fields(FieldVisitor& v) override;
};

/// A clip field in data is either the clip's name in the clip list ("Click") or an
/// ordinary asset reference ({"asset": "Audio/Theme"}); null leaves it unset. An unknown
/// name is a DataError naming the file and the field.
template <>
struct FieldCodec<Ref<AudioClip>> {
  static constexpr const char* kKind = "clip name or reference";
  /// Reads a clip name or a reference; DataError for an unknown name.
  static void Read(const Json& in, Ref<AudioClip>& out, DataReader& r);
  /// Writes the clip as a reference (null when unset).
  static Json Write(const Ref<AudioClip>& v, DataWriter& w);
};

}  // namespace engine
