/*
 * Fetches a profile picture in two hops: a graph path that asks for a JSON reply, not the image
 * itself, then a download from the URL found in that reply. LoadPictureAPI sends the path, gives
 * the raw reply to the deserializers and passes the URL on to LoadPictureFromUrl, which downloads
 * in a routine on the game controller. Shape errors rise as exceptions as far as LoadPictureAPI,
 * which drops them, so a caller learns of a failure only by its completion not running.
 */
#include "social/facebook/FacebookUtils.h"

#include "base/collections/CollectionsExtensions.h"
#include "core/lifecycle/GameController.h"
#include "platform/social/SocialNetworkSdk.h"

namespace Zorvo {

std::string FacebookUtils::GetPictureURL(const std::string& facebookID, std::optional<int> width,
                                         std::optional<int> height, const std::optional<std::string>& type) {
  // The bare "g" opens the query, so every later part can start with "&" whichever ones are given:
  // id "42" with only a width of 100 gives "/42/picture?g&width=100&redirect=false".
  std::string path = "/" + facebookID + "/picture?g";
  if (width) path += "&width=" + std::to_string(*width);
  if (height) path += "&height=" + std::to_string(*height);
  if (type) path += "&type=" + *type;
  return path + "&redirect=false";
}

std::optional<std::string> FacebookUtils::DeserializePictureURLString(const std::string& response) {
  CollectionsExtensions::Dictionary dictionary = CollectionsExtensions::DictionaryFromJson(response);
  // Text that yields no dictionary is passed on as a null Json, which fails the object check and
  // throws like any other wrong shape.
  return DeserializePictureURLObject(dictionary ? engine::Json(dictionary) : engine::Json(nullptr));
}

std::optional<std::string> FacebookUtils::DeserializePictureURLObject(const engine::Json& object) {
  // Never returns; the declared return type only lets the checks be written as "return fail(...)".
  const auto fail = [](const std::string& what) -> std::optional<std::string> {
    throw engine::JsonError(engine::JsonError::Kind::Access, "picture reply: " + what);
  };
  if (!object.is_object()) return fail(std::string("expected an object, found ") + object.kindName());
  const engine::Json* data = object.AsObject().Find("data");
  if (!data || !data->is_object()) return fail("no \"data\" object");
  const engine::Json* url = data->AsObject().Find("url");
  // A missing or null URL is a valid reply without a picture, unlike a missing "data" object,
  // which throws.
  if (!url || url->is_null()) return std::nullopt;
  if (!url->is_string()) return fail(std::string("\"url\" is ") + url->kindName() + ", not a text");
  return url->AsString();
}

void FacebookUtils::LoadPictureAPI(const std::string& url, PictureCompletion completion) {
  platform::SocialNetwork::Current().GraphRequest(url, platform::GraphMethod::Get,
                                                  [completion](const platform::GraphResult& result) {
                                                    if (result.error) return;
                                                    std::optional<std::string> pictureUrl;
                                                    try {
                                                      pictureUrl = DeserializePictureURLString(result.rawText);
                                                    } catch (const engine::JsonError&) {
                                                      return;  // a reply of another shape ends like an error: silently
                                                    }
                                                    if (pictureUrl) LoadPictureFromUrl(*pictureUrl, completion);
                                                  });
}

void FacebookUtils::LoadPictureFromUrl(const std::string& url, PictureCompletion completion) {
  auto controller = GameController::Instance();
  if (!controller) return;
  controller->StartRoutine(WWWUtils::LoadImageEnumerator(
      url,
      [completion](const std::string& loaded, const WWWUtils::Texture& image) {
        if (image && completion) completion(loaded, image);
      },
      false, ""));
}

}  // namespace Zorvo
