#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/web/WWWUtils.h"
#include "engine/json/Json.h"

namespace Zorvo {

/// The social network's picture helpers: the graph path of a profile picture, reading
/// the picture URL out of its reply, and downloading a picture through the shared image
/// cache. Main thread only.
class FacebookUtils {
 public:
  using PictureCompletion = std::function<void(const std::string& url, const WWWUtils::Texture& image)>;

  /// "/{id}/picture?g" then "&width=", "&height=", "&type=" when given, and "&redirect=false".
  static std::string GetPictureURL(const std::string& facebookID, std::optional<int> width = std::nullopt,
                                   std::optional<int> height = std::nullopt,
                                   const std::optional<std::string>& type = std::nullopt);
  /// The picture URL of a reply's text; engine::JsonError when it is not the reply's shape.
  static std::optional<std::string> DeserializePictureURLString(const std::string& response);
  /// The "data" object's "url" (unset when absent or null); engine::JsonError for another shape.
  static std::optional<std::string> DeserializePictureURLObject(const engine::Json& object);
  /// Asks the graph for the picture URL at the path, then downloads it; a failure ends silently.
  static void LoadPictureAPI(const std::string& url, PictureCompletion completion);
  /// Downloads the picture on the life-cycle controller; the completion runs only when it arrives.
  static void LoadPictureFromUrl(const std::string& url, PictureCompletion completion);
};

}  // namespace Zorvo
