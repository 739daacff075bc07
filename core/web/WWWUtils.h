#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/web/WebTexture.h"
#include "engine/routines/Routine.h"
#include "engine/web/Web.h"

namespace Zorvo {

/// Loading of texts and pictures by URL as routines the caller starts on a host
/// component, with one process-wide picture cache: a picture is downloaded once however
/// many callers ask for it while it loads, and served from the cache afterwards.
/// Requests go through the engine's web layer (off the main thread, completed on it).
/// Callbacks run on the main thread; one that outlives its caller must hold only
/// engine::Ref handles to it. Main thread only.
class WWWUtils {
 public:
  using Texture = std::shared_ptr<const WebTexture>;
  /// Takes the URL and the picture (null for a failed load reported under ignoreWWWErrors).
  using ImageCallback = std::function<void(const std::string& url, const Texture& texture)>;
  using TextCallback = std::function<void(const std::string& text)>;
  /// Takes the URL and what failed, in words: the transport's error or the HTTP status,
  /// the status that is not OK, or why the reply's bytes are no picture.
  using FailureCallback = std::function<void(const std::string& url, const std::string& reason)>;

  /// Loads the picture at `url` (from the cache when it is there, at once inside the
  /// start call), calls `callback` (may be empty) and, when `saveToPath` is not empty,
  /// writes it there as PNG. A failed load calls back with null only when
  /// `ignoreWWWErrors`; without it, also a reply that fails IsOk is a failure. Every
  /// failed load calls `onFailure` (may be empty) with its reason, also for a caller that
  /// joined a download already under way.
  static engine::Routine LoadImageEnumerator(std::string url, ImageCallback callback, bool ignoreWWWErrors,
                                             std::string saveToPath, FailureCallback onFailure = {});
  /// Whether the cache holds the picture of this URL.
  static bool IsImageLoaded(const std::string& url);
  /// The cached picture of this URL, or null.
  static Texture CachedImage(const std::string& url);
  /// GETs `url` and calls `callback` with the reply text when there was no error and
  /// (`ignoreWWWErrors` or IsOk); nothing is requested for an empty callback.
  static engine::Routine LoadTextEnumerator(std::string url, TextCallback callback, bool ignoreWWWErrors);
  /// Writes the picture as PNG over the file at `path`; nothing for a null picture. A
  /// failure is reported as the analytics event "ERRORSaveTexture".
  static void SaveTexture(const Texture& texture, const std::string& path);
  /// The reply's status line: the first value under "NULL", "null", "STATUS", "status".
  static std::optional<std::string> GetResponseHeadersStatus(const engine::WebHeaders& headers);
};

}  // namespace Zorvo
