/*
 * Loads pictures and texts by URL in coroutines and keeps decoded pictures in memory. A picture
 * request is answered from the cache, joins the waiters of a download already running for that
 * URL, or starts the download itself. The downloading routine decodes the reply through
 * WebTexture, caches a good picture and then calls back those who waited, its own caller included.
 * The cache and the waiting lists are shared state keyed by the exact URL string; text loads use
 * neither.
 */
#include "core/web/WWWUtils.h"

#include <map>
#include <vector>

#include "base/text/ZorvoExtensions.h"
#include "core/analytics/BI.h"
#include "engine/core/Log.h"
#include "engine/core/PerWorld.h"
#include "engine/io/Files.h"

namespace Zorvo {
namespace {

/// One caller waiting for a picture that is on its way.
struct ImageWaiter {
  WWWUtils::ImageCallback callback;
  WWWUtils::FailureCallback onFailure;
};

// A key in currentlyLoadingTextures means a download is running, even when its list is empty
// because the first caller passed no callbacks.
struct ImageCache {
  std::map<std::string, WWWUtils::Texture, std::less<>> textureCache;
  std::map<std::string, std::vector<ImageWaiter>, std::less<>> currentlyLoadingTextures;
};

ImageCache& Cache() {
  static engine::PerWorld<ImageCache> cache;
  return *cache;
}

// The waiting callbacks of a URL, taken out of the list in one piece: a callback may
// start another load of the same URL.
std::vector<ImageWaiter> TakeWaiting(const std::string& url) {
  ImageCache& cache = Cache();
  std::vector<ImageWaiter> waiting;
  if (auto it = cache.currentlyLoadingTextures.find(url); it != cache.currentlyLoadingTextures.end()) {
    waiting = std::move(it->second);
    cache.currentlyLoadingTextures.erase(it);
  }
  return waiting;
}

// Ends a URL's waiting list when its download routine ends without finishing (its host
// was stopped or destroyed), so that a later load of the URL downloads it again instead of
// waiting forever.
struct LoadingEntryGuard {
  std::string url;
  bool finished = false;
  ~LoadingEntryGuard() {
    if (!finished) Cache().currentlyLoadingTextures.erase(url);
  }
};

}  // namespace

// The strings and callbacks are taken by value because they live in the coroutine's frame across
// its waits, where references to a caller's objects could dangle.
engine::Routine WWWUtils::LoadImageEnumerator(std::string url, ImageCallback callback, bool ignoreWWWErrors,
                                              std::string saveToPath, FailureCallback onFailure) {
  ImageCache& cache = Cache();
  if (auto cached = cache.textureCache.find(url); cached != cache.textureCache.end()) {
    Texture texture = cached->second;
    if (!saveToPath.empty()) SaveTexture(texture, saveToPath);
    if (callback) callback(url, texture);
    co_return;
  }
  // A joining routine ends here at once, so its end does not mean the picture is there; its
  // callbacks run later, from the routine that downloads.
  if (auto loading = cache.currentlyLoadingTextures.find(url); loading != cache.currentlyLoadingTextures.end()) {
    if (callback || onFailure) loading->second.push_back({std::move(callback), std::move(onFailure)});
    co_return;
  }
  {
    auto& waiting = cache.currentlyLoadingTextures[url];
    if (callback || onFailure) waiting.push_back({std::move(callback), std::move(onFailure)});
  }
  LoadingEntryGuard guard{url};
  std::shared_ptr<engine::WebRequest> request = engine::Web::Current().Get(url);
  while (!request->isDone()) co_await engine::NextFrame{};
  // From here on TakeWaiting removes the entry. A guard still armed could erase the entry of a new
  // load of the same URL that a failure callback has just started.
  guard.finished = true;

  std::string reason = request->error();
  Texture texture;
  if (reason.empty()) {
    std::string why;
    texture = WebTexture::Decode(request->text(), why);
    if (!texture) reason = "the reply is no picture (" + why + ")";
  }
  // With an empty error and a readable picture, a status that fails IsOk discards the picture
  // here, while ignoreWWWErrors keeps and caches it.
  if (texture && !ignoreWWWErrors && !ZorvoExtensions::IsOk(*request)) {
    texture = nullptr;
    reason = "the reply's status is not OK (" +
             GetResponseHeadersStatus(request->responseHeaders()).value_or(std::to_string(request->responseCode())) +
             ")";
  }
  if (texture) {
    if (!saveToPath.empty()) SaveTexture(texture, saveToPath);
    // Stored before the callbacks run, so one that asks for the same URL again is served from the
    // cache.
    Cache().textureCache[url] = texture;
    // A callback that throws stops the others; the picture is cached already.
    for (auto& waiter : TakeWaiting(url))
      if (waiter.callback) waiter.callback(url, texture);
    co_return;
  }
  // Nothing is cached on failure, so a later load requests the URL again. Under ignoreWWWErrors a
  // waiter with both callbacks gets the null picture first, then the reason.
  for (auto& waiter : TakeWaiting(url)) {
    if (ignoreWWWErrors && waiter.callback) waiter.callback(url, nullptr);
    if (waiter.onFailure) waiter.onFailure(url, reason);
  }
}

bool WWWUtils::IsImageLoaded(const std::string& url) { return Cache().textureCache.contains(url); }

WWWUtils::Texture WWWUtils::CachedImage(const std::string& url) {
  auto it = Cache().textureCache.find(url);
  return it == Cache().textureCache.end() ? nullptr : it->second;
}

engine::Routine WWWUtils::LoadTextEnumerator(std::string url, TextCallback callback, bool ignoreWWWErrors) {
  if (!callback) co_return;
  if (engine::Web::internetReachability() == engine::NetworkReachability::NotReachable) co_await engine::NextFrame{};
  std::shared_ptr<engine::WebRequest> request = engine::Web::Current().Get(url);
  while (!request->isDone()) co_await engine::NextFrame{};
  if (request->error().empty() && (ignoreWWWErrors || ZorvoExtensions::IsOk(*request))) callback(request->text());
}

// Standard exceptions from encoding and from writing are both caught here, so such a failed save
// does not keep LoadImageEnumerator from caching the picture and calling back.
void WWWUtils::SaveTexture(const Texture& texture, const std::string& path) {
  if (!texture) return;
  try {
    engine::Files::WriteAll(path, texture->EncodeToPNG());
  } catch (const std::exception& e) {
    BI::Record data = BI::GetDataObject();
    data->Set("error", ZorvoExtensions::Clamp(engine::Log::TypeNameOf(e) + ": " + e.what(),
                                              static_cast<int>(BI::ERROR_DESCRIPTION_MAX_LENGTH)));
    data->Set("item", path);
    BI::Event("ERRORSaveTexture", data);
  }
}

std::optional<std::string> WWWUtils::GetResponseHeadersStatus(const engine::WebHeaders& headers) {
  return ZorvoExtensions::GetResponseHeadersStatus(headers);
}

}  // namespace Zorvo
