#pragma once

#include <SDL2/SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/io/ImageCodec.h"

namespace engine {

/// Pictures for sprites and raw images from image files under the resources folder,
/// where real art will go: a name is looked up once, as the file of that resource path
/// with ".png" or ".jpg" added (or as given), and remembered as found or missing. A
/// missing picture is drawn by its procedural look. Pictures in memory (downloads) get
/// textures of their own. Main thread only; lives inside the
/// SDL backend.
class SdlTextures {
 public:
  struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };

  SdlTextures(SDL_Renderer* renderer, std::filesystem::path resourcesFolder)
      : renderer_(renderer), folder_(std::move(resourcesFolder)) {}
  ~SdlTextures();
  SdlTextures(const SdlTextures&) = delete;
  SdlTextures& operator=(const SdlTextures&) = delete;

  /// The picture of this name, or a texture of null when there is no such file.
  const Texture& Find(std::string_view name);
  /// The texture of a picture in memory, made at its first draw and kept while the
  /// picture lives (the textures of pictures no one holds any more are freed then).
  const Texture& FindPicture(const std::shared_ptr<const RgbaImage>& picture);

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  SDL_Renderer* renderer_;
  std::filesystem::path folder_;
  std::unordered_map<std::string, Texture, Hash, std::equal_to<>> textures_;
  struct PictureTexture {
    std::weak_ptr<const RgbaImage> owner;
    Texture texture;
  };
  std::unordered_map<const RgbaImage*, PictureTexture> pictures_;
};

}  // namespace engine
