/*
 * Keeps SDL textures in two caches: one keyed by name for image files, one keyed by address for
 * pictures in memory. Each lookup returns a cached entry or builds one with renderer_, and a
 * failed build is stored as a null texture, so it is neither retried nor logged again.
 */
#include "engine/backend/sdl/SdlTextures.h"

#include <SDL2/SDL_image.h>

#include <system_error>

#include "engine/core/Log.h"

namespace engine {

// Must run while the renderer is alive: SDL destroys a renderer's textures with it, which would
// leave these pointers dangling.
SdlTextures::~SdlTextures() {
  for (auto& [name, t] : textures_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  for (auto& [key, p] : pictures_)
    if (p.texture.texture) SDL_DestroyTexture(p.texture.texture);
}

// The picture must not be null, since its size is read. The returned reference lasts until a later
// call drops that entry.
const SdlTextures::Texture& SdlTextures::FindPicture(const std::shared_ptr<const RgbaImage>& picture) {
  // Neither owner ordering before the other means both share one control block, which tells a new
  // picture from a dead one at the same address.
  auto sameOwner = [&picture](const std::weak_ptr<const RgbaImage>& owner) {
    return !owner.owner_before(picture) && !picture.owner_before(owner);
  };
  if (auto it = pictures_.find(picture.get()); it != pictures_.end() && sameOwner(it->second.owner))
    return it->second.texture;
  // A new picture: first free the textures of pictures no one holds (one may have had
  // this address).
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    // The address test removes a stale entry under this key; otherwise emplace below would keep it
    // and return the old texture.
    if (it->second.owner.expired() || it->first == picture.get()) {
      if (it->second.texture.texture) SDL_DestroyTexture(it->second.texture.texture);
      it = pictures_.erase(it);
    } else {
      ++it;
    }
  }
  PictureTexture made{picture, {}};
  const RgbaImage& image = *picture;
  // SDL_UpdateTexture reads width * 4 bytes for each row, so a 2 by 3 picture must hold exactly 24
  // bytes.
  const bool whole =
      image.width > 0 && image.height > 0 &&
      image.pixels.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
  if (whole) {
    made.texture.texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (made.texture.texture) {
      SDL_UpdateTexture(made.texture.texture, nullptr, image.pixels.data(), image.width * 4);
      SDL_SetTextureBlendMode(made.texture.texture, SDL_BLENDMODE_BLEND);
      made.texture.width = image.width;
      made.texture.height = image.height;
    } else {
      Log::Warning(std::string("cannot make a texture of a picture in memory: ") + SDL_GetError());
    }
  }
  return pictures_.emplace(picture.get(), std::move(made)).first->second.texture;
}

const SdlTextures::Texture& SdlTextures::Find(std::string_view name) {
  if (auto it = textures_.find(name); it != textures_.end()) return it->second;
  Texture found;
  if (!name.empty() && !folder_.empty()) {
    // The first existing file wins: "a" tries "a.png", "a.jpg", then "a". One that cannot be
    // decoded ends the search.
    for (const char* extension : {".png", ".jpg", ""}) {
      std::filesystem::path file = folder_ / (std::string(name) + extension);
      std::error_code error;
      if (!std::filesystem::is_regular_file(file, error)) continue;
      SDL_Surface* surface = IMG_Load(file.c_str());
      if (!surface) {
        Log::Warning("cannot read the picture \"" + file.string() + "\": " + IMG_GetError());
        break;
      }
      found.texture = SDL_CreateTextureFromSurface(renderer_, surface);
      found.width = surface->w;
      found.height = surface->h;
      SDL_FreeSurface(surface);
      if (found.texture) SDL_SetTextureBlendMode(found.texture, SDL_BLENDMODE_BLEND);
      break;
    }
  }
  return textures_.emplace(std::string(name), found).first->second;
}

}  // namespace engine
