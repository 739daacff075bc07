/*
 * Answers a screenshot request by logging a warning instead of writing a file.
 */
#include "engine/backend/RenderBackend.h"

#include "engine/core/Log.h"

namespace engine {

void NullRenderBackend::RequestScreenshot(std::filesystem::path path) {
  Log::Warning("no window: the screenshot \"" + path.string() + "\" is not saved");
}

}  // namespace engine
