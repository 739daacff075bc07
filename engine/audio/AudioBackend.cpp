#include "engine/audio/AudioBackend.h"

#include "engine/core/PerWorld.h"

namespace engine {
namespace {

std::unique_ptr<AudioBackend>& Installed() {
  static PerWorld<std::unique_ptr<AudioBackend>> backend;
  return *backend;
}

}  // namespace

AudioBackend& AudioBackend::Current() {
  static NullAudioBackend null;  // holds nothing, so there is nothing to reset
  auto& installed = Installed();
  return installed ? *installed : null;
}

void AudioBackend::Install(std::unique_ptr<AudioBackend> backend) { Installed() = std::move(backend); }

}  // namespace engine
