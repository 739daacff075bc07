#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/web/WWWUtils.h"
#include "engine/core/Event.h"
#include "engine/json/Json.h"
#include "social/comics/ComicsFrameConfig.h"

namespace Zorvo {

enum class ComicsState { NotLoaded = 0, Loading = 1, Loaded = 2, FailedToLoad = 3, Playing = 4 };

/// One comics read from its JSON object: image addresses under "base_url", frames, click
/// targets and click hints. Load() takes its images from the shared picture cache
/// (WWWUtils) and downloads the missing ones on the registry's component, the first
/// alone, then up to 10 at a time, each batch after every image before it arrived. A
/// failed download ends the load in FailedToLoad (reported once); a new Load() starts
/// over, taking what arrived meanwhile from the cache. Main thread only.
class ComicsConfig : public std::enable_shared_from_this<ComicsConfig> {
 public:
  static constexpr int MAX_IMAGES_TO_LOAD_AT_A_TIME = 10;
  static constexpr const char* KEY_IMAGES_BASE_URL = "base_url";
  static constexpr const char* KEY_IMAGES_LIST = "images";
  static constexpr const char* KEY_FRAMES_LIST = "frames";
  static constexpr const char* KEY_CLICKS_LIST = "clicks";
  static constexpr const char* KEY_CLICK_HINTS_LIST = "click_hints";

  /// Reads the comics; ArgumentError for an animation "ease" that names no ease type.
  ComicsConfig(std::string id, const engine::JsonObject& data);
  ComicsConfig(const ComicsConfig&) = delete;
  ComicsConfig& operator=(const ComicsConfig&) = delete;

  std::string id;
  std::vector<std::string> imagesUrls;
  /// One slot per address, null until its image arrived.
  std::vector<WWWUtils::Texture> images;
  /// In document order; each belongs to this comics.
  std::vector<std::unique_ptr<ComicsFrameConfig>> frames;
  std::vector<float> clicks;
  std::vector<float> clickHints;
  ComicsState state = ComicsState::NotLoaded;
  float loadingProgress = 0;
  int nextImageToLoad = 0;

  /// Starts or repeats the load (nothing while loading or playing; a loaded comics
  /// reports OnLoaded again).
  void Load();
  /// A download finished: `texture` null when it failed.
  void OnImageDownloadFinished(const std::string& url, const WWWUtils::Texture& texture);

  /// Raised with the id of any comics that finished loading. Reset with every new world;
  /// handlers end with their subscriptions.
  static engine::Event<const std::string&>& OnLoaded();
  /// Raised with the id of any comics whose load failed.
  static engine::Event<const std::string&>& OnLoadingFailed();

 private:
  void StartBatch(int count);
  void Finish();
};

}  // namespace Zorvo
