/*
 * Reads a comic's description from JSON and downloads its images in order, reporting the outcome
 * through per-world events. Load starts with a single image; each answer comes back to
 * OnImageDownloadFinished, which waits for the requested images and then starts a larger batch or
 * finishes. The slots of images match those of imagesUrls, and nextImageToLoad marks the first one
 * not yet requested.
 */
#include "social/comics/ComicsConfig.h"

#include <algorithm>

#include "base/collections/CollectionsExtensions.h"
#include "engine/core/PerWorld.h"
#include "social/comics/ComicsManager.h"

namespace Zorvo {
namespace {

using CE = CollectionsExtensions;

engine::PerWorldEvent<const std::string&> loaded;
engine::PerWorldEvent<const std::string&> loadingFailed;

/// The array's numbers (0 for an element that is no number); none when the key is missing or no array.
std::vector<float> FloatsOrNone(const engine::JsonObject& data, const char* key) {
  const engine::Json* value = data.Find(key);
  return value && value->is_array() ? CE::GetFloatArray(data, key) : std::vector<float>();
}

}  // namespace

engine::Event<const std::string&>& ComicsConfig::OnLoaded() { return loaded; }

engine::Event<const std::string&>& ComicsConfig::OnLoadingFailed() { return loadingFailed; }

ComicsConfig::ComicsConfig(std::string comicsId, const engine::JsonObject& data) : id(std::move(comicsId)) {
  std::string prefix = CE::GetString(data, KEY_IMAGES_BASE_URL, "");
  if (!prefix.ends_with('/')) prefix += '/';
  for (const std::string& name : CE::GetStringList(data, KEY_IMAGES_LIST)) imagesUrls.push_back(prefix + name);
  // Empty slots stand for images that have not arrived, which is what the completion check looks
  // for.
  images.resize(imagesUrls.size());
  if (const engine::Json* list = data.Find(KEY_FRAMES_LIST); list && list->is_array())
    for (const engine::Json& frame : list->AsArray())
      if (frame.is_object()) frames.push_back(std::make_unique<ComicsFrameConfig>(frame.AsObject(), *this));
  clicks = FloatsOrNone(data, KEY_CLICKS_LIST);
  clickHints = FloatsOrNone(data, KEY_CLICK_HINTS_LIST);
}

void ComicsConfig::Load() {
  // A load under way or a comic being played is left alone without an event, while a loaded one
  // announces itself again. After a failure the call falls through and starts over.
  if (state == ComicsState::Loading || state == ComicsState::Playing) return;
  if (state == ComicsState::Loaded) {
    OnLoaded().Invoke(id);
    return;
  }
  state = ComicsState::Loading;
  loadingProgress = 0;
  for (std::size_t i = 0; i < imagesUrls.size(); ++i) {
    // Skips the leading run of cached images and stops at the first one absent: with 8 images and
    // the first 2 cached, image 2 is requested and progress is 0.25.
    if (WWWUtils::IsImageLoaded(imagesUrls[i])) {
      images[i] = WWWUtils::CachedImage(imagesUrls[i]);
      continue;
    }
    nextImageToLoad = static_cast<int>(i);
    loadingProgress = static_cast<float>(i) / static_cast<float>(imagesUrls.size());
    StartBatch(1);
    return;
  }
  // Reached when there is nothing to download, so OnLoaded fires inside Load itself and listeners
  // must subscribe beforehand.
  Finish();
}

void ComicsConfig::StartBatch(int count) {
  engine::Ref<ComicsManager> host = ComicsManager::Instance();
  // Fixed before the loop, so if an immediate answer starts a nested batch that moves
  // nextImageToLoad past this point, the outer loop simply ends.
  const int end = std::min(nextImageToLoad + count, static_cast<int>(imagesUrls.size()));
  // A weak handle lets the comic be released during a download; it requires the config to be owned
  // by a shared_ptr, or the answers are dropped.
  std::weak_ptr<ComicsConfig> self = weak_from_this();
  while (nextImageToLoad < end) {
    // Taken before the download starts: a cached image answers at once, and the batch its
    // answer starts must begin after it.
    const auto index = static_cast<std::size_t>(nextImageToLoad++);
    auto routine = WWWUtils::LoadImageEnumerator(
        imagesUrls[index],
        [self](const std::string& url, const WWWUtils::Texture& texture) {
          if (auto comics = self.lock()) comics->OnImageDownloadFinished(url, texture);
        },
        true, "");
    if (host) host->StartRoutine(std::move(routine));
  }
}

void ComicsConfig::OnImageDownloadFinished(const std::string& url, const WWWUtils::Texture& texture) {
  if (!texture) {
    // Several downloads of one batch may fail, but only the first failure raises the event.
    if (state == ComicsState::FailedToLoad) return;
    state = ComicsState::FailedToLoad;
    OnLoadingFailed().Invoke(id);
    return;
  }
  if (auto it = std::find(imagesUrls.begin(), imagesUrls.end(), url); it != imagesUrls.end())
    images[static_cast<std::size_t>(it - imagesUrls.begin())] = texture;
  // A late image of a failed load is kept, but the load does not go on.
  if (state != ComicsState::Loading) return;
  // Progress counts only the unbroken run from the start: with 10 images and number 3 still
  // missing, it is 0.3 even if number 4 has arrived.
  for (int i = 0; i < nextImageToLoad; ++i) {
    if (images[static_cast<std::size_t>(i)]) continue;
    loadingProgress = static_cast<float>(i) / static_cast<float>(images.size());
    return;
  }
  if (nextImageToLoad < static_cast<int>(imagesUrls.size())) {
    StartBatch(MAX_IMAGES_TO_LOAD_AT_A_TIME);
    return;
  }
  Finish();
}

void ComicsConfig::Finish() {
  // State and progress are set before the event, so listeners already see the comic as loaded.
  state = ComicsState::Loaded;
  loadingProgress = 1;
  OnLoaded().Invoke(id);
}

}  // namespace Zorvo
