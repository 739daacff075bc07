#include "engine/backend/sdl/SdlTextures.h"

#include <SDL2/SDL_image.h>

#include <system_error>

#include "engine/core/Log.h"

namespace engine {

SdlTextures::~SdlTextures() {
  for (auto& [name, t] : textures_)
    if (t.texture) SDL_DestroyTexture(t.texture);
}

const SdlTextures::Texture& SdlTextures::Find(std::string_view name) {
  if (auto it = textures_.find(name); it != textures_.end()) return it->second;
  Texture found;
  if (!name.empty() && !folder_.empty()) {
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
