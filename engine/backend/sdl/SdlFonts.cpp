#include "engine/backend/sdl/SdlFonts.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kLargestSize = 512;

/// The byte length of the UTF-8 character starting at `i`.
std::size_t CharacterLength(std::string_view s, std::size_t i) {
  std::size_t n = 1;
  while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
  return n;
}

}  // namespace

std::filesystem::path SdlFonts::FindFontFile() {
  const std::filesystem::path preferred = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::error_code error;
  if (std::filesystem::is_regular_file(preferred, error)) return preferred;
  std::filesystem::path dejaVu, any;
  for (auto it = std::filesystem::recursive_directory_iterator("/usr/share/fonts", error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    const std::filesystem::path& p = it->path();
    if (p.extension() != ".ttf") continue;
    std::string name = p.filename().string();
    if (name == "DejaVuSans.ttf") return p;
    if (dejaVu.empty() && name.rfind("DejaVuSans", 0) == 0) dejaVu = p;
    if (any.empty()) any = p;
  }
  return !dejaVu.empty() ? dejaVu : any;
}

SdlFonts::SdlFonts(SDL_Renderer* renderer) : renderer_(renderer) {
  if (TTF_Init() != 0) {
    Log::Warning(std::string("SDL2_ttf does not start: ") + TTF_GetError());
    return;
  }
  ttfOpen_ = true;
  fontFile_ = FindFontFile();
  if (fontFile_.empty()) {
    Log::Warning("no TrueType font under /usr/share/fonts: texts are not drawn");
    return;
  }
  if (!FontAt(16)) fontFile_.clear();
}

SdlFonts::~SdlFonts() {
  for (auto& [key, block] : blocks_)
    for (SDL_Texture* t : block.textures)
      if (t) SDL_DestroyTexture(t);
  for (auto& [size, font] : fonts_) TTF_CloseFont(font);
  if (ttfOpen_) TTF_Quit();
}

TTF_Font* SdlFonts::FontAt(int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, kLargestSize);
  auto it = fonts_.find(pixelSize);
  if (it != fonts_.end()) return it->second;
  if (!ttfOpen_ || fontFile_.empty()) return nullptr;
  TTF_Font* font = TTF_OpenFont(fontFile_.c_str(), pixelSize);
  if (!font) {
    Log::Warning("cannot open the font \"" + fontFile_.string() + "\": " + TTF_GetError());
    return nullptr;
  }
  fonts_.emplace(pixelSize, font);
  return font;
}

int SdlFonts::WidthOf(TTF_Font* font, const std::string& text) {
  if (text.empty()) return 0;
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

int SdlFonts::LineSkip(int pixelSize) {
  TTF_Font* font = FontAt(pixelSize);
  return font ? TTF_FontLineSkip(font) : pixelSize;
}

void SdlFonts::Layout(std::string_view text, int pixelSize, float wrapWidth, bool richText, std::vector<Line>& lines) {
  lines.clear();
  TTF_Font* font = FontAt(pixelSize);
  std::string stripped;
  if (richText) {
    stripped = TextMeasure::StripTags(text);
    text = stripped;
  }
  auto push = [&](std::string line) {
    int width = font ? WidthOf(font, line) : 0;
    lines.push_back({std::move(line), width});
  };
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t newline = text.find('\n', start);
    std::string_view paragraph =
        text.substr(start, newline == std::string_view::npos ? std::string_view::npos : newline - start);
    if (!font || wrapWidth <= 0) {
      push(std::string(paragraph));
    } else {
      std::string current;
      std::size_t wordStart = 0;
      while (wordStart <= paragraph.size()) {
        std::size_t space = paragraph.find(' ', wordStart);
        std::string_view word =
            paragraph.substr(wordStart, space == std::string_view::npos ? std::string_view::npos : space - wordStart);
        std::string candidate = current.empty() ? std::string(word) : current + " " + std::string(word);
        if (WidthOf(font, candidate) <= wrapWidth) {
          current = std::move(candidate);
        } else {
          if (!current.empty()) push(std::move(current));
          current.clear();
          // A word wider than the line goes character by character.
          std::string piece;
          for (std::size_t i = 0; i < word.size();) {
            std::size_t n = CharacterLength(word, i);
            std::string longer = piece + std::string(word.substr(i, n));
            if (!piece.empty() && WidthOf(font, longer) > wrapWidth) {
              push(std::move(piece));
              piece = std::string(word.substr(i, n));
            } else {
              piece = std::move(longer);
            }
            i += n;
          }
          current = std::move(piece);
        }
        if (space == std::string_view::npos) break;
        wordStart = space + 1;
      }
      push(std::move(current));
    }
    if (newline == std::string_view::npos) break;
    start = newline + 1;
  }
}

Vector2 SdlFonts::Measure(std::string_view text, const TextMeasureSettings& s) {
  if (!ok() || !(s.fontSize > 0)) return TextMeasure::Estimate(text, s);
  // Glyphs are measured at the nearest whole pixel size and scaled to the size asked for.
  const int size = std::clamp(static_cast<int>(std::lround(s.fontSize)), 1, kLargestSize);
  const float scale = s.fontSize / static_cast<float>(size);
  Layout(text, size, s.wrap ? s.wrapWidth / scale : 0, s.richText, scratch_);
  int widest = 0;
  for (const Line& line : scratch_) widest = std::max(widest, line.width);
  const auto lines = static_cast<float>(std::max<std::size_t>(1, scratch_.size()));
  return {static_cast<float>(widest) * scale, lines * static_cast<float>(LineSkip(size)) * s.lineSpacing * scale};
}

const SdlFonts::Block& SdlFonts::Render(std::string_view text, int pixelSize, float wrapWidth, bool richText) {
  pixelSize = std::clamp(pixelSize, 1, kLargestSize);
  const int wrap = wrapWidth > 0 ? static_cast<int>(std::lround(wrapWidth)) : 0;
  key_.assign(text);
  key_ += '\x1f';
  key_ += std::to_string(pixelSize) + ":" + std::to_string(wrap) + (richText ? "r" : "p");
  auto [it, fresh] = blocks_.try_emplace(key_);
  Block& block = it->second;
  block.lastUsed = frame_;
  if (!fresh) return block;
  Layout(text, pixelSize, static_cast<float>(wrap), richText, block.lines);
  block.lineSkip = LineSkip(pixelSize);
  TTF_Font* font = FontAt(pixelSize);
  for (const Line& line : block.lines) {
    block.width = std::max(block.width, line.width);
    SDL_Texture* texture = nullptr;
    int height = 0;
    if (font && renderer_ && !line.text.empty()) {
      if (SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line.text.c_str(), SDL_Color{255, 255, 255, 255})) {
        texture = SDL_CreateTextureFromSurface(renderer_, surface);
        height = surface->h;
        SDL_FreeSurface(surface);
        if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      }
    }
    block.textures.push_back(texture);
    block.heights.push_back(height);
  }
  return block;
}

void SdlFonts::EndFrame() {
  ++frame_;
  for (auto it = blocks_.begin(); it != blocks_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      for (SDL_Texture* t : it->second.textures)
        if (t) SDL_DestroyTexture(t);
      it = blocks_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
