#include "engine/audio/AudioBackend.h"

#include "engine/core/StaticReset.h"

namespace engine {
namespace {

std::unique_ptr<AudioBackend>& Installed() {
  static std::unique_ptr<AudioBackend> backend;
  return backend;
}

ENGINE_STATIC_RESET([] { Installed().reset(); });

}  // namespace

AudioBackend& AudioBackend::Current() {
  static NullAudioBackend null;
  auto& installed = Installed();
  return installed ? *installed : null;
}

void AudioBackend::Install(std::unique_ptr<AudioBackend> backend) { Installed() = std::move(backend); }

}  // namespace engine
