#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/ui/TextMeasure.h"

namespace engine {

/// Texts through SDL2_ttf: one DejaVu face found under /usr/share/fonts, opened at every
/// pixel size asked for. It lays texts out (markup stripped, lines broken at newlines
/// and, when wrapping, word by word, a word wider than a line by characters), measures
/// them for TextMeasure, and renders laid-out texts to white textures that the caller
/// tints. Rendered texts are kept while they are drawn and dropped once they have not
/// been for kKeepFrames frames. Main thread only; lives inside the SDL backend.
class SdlFonts {
 public:
  static constexpr int kKeepFrames = 120;

  /// One laid-out line: its text and width in pixels.
  struct Line {
    std::string text;
    int width = 0;
  };
  /// A text rendered at one pixel size: its lines, each with its texture (null for an
  /// empty line), and the distance between baselines in pixels.
  struct Block {
    std::vector<Line> lines;
    std::vector<SDL_Texture*> textures;
    std::vector<int> heights;
    int lineSkip = 0;
    int width = 0;
    int64_t lastUsed = 0;
  };

  /// Opens SDL2_ttf and the font; `renderer` may be null when only measuring. ok() tells
  /// whether a font was found.
  explicit SdlFonts(SDL_Renderer* renderer);
  ~SdlFonts();
  SdlFonts(const SdlFonts&) = delete;
  SdlFonts& operator=(const SdlFonts&) = delete;

  bool ok() const { return !fontFile_.empty(); }
  const std::filesystem::path& fontFile() const { return fontFile_; }
  /// DejaVuSans.ttf under /usr/share/fonts (else any DejaVu, else any TrueType font), or
  /// an empty path.
  static std::filesystem::path FindFontFile();

  /// Lays `text` out at `pixelSize`; `wrapWidth` pixels (0: no wrapping).
  void Layout(std::string_view text, int pixelSize, float wrapWidth, bool richText, std::vector<Line>& lines);
  /// The distance between baselines at `pixelSize`, in pixels.
  int LineSkip(int pixelSize);
  /// TextMeasure's answer from the font: width and height in canvas units.
  Vector2 Measure(std::string_view text, const TextMeasureSettings& settings);
  /// The text laid out and rendered at `pixelSize` (transient: valid until EndFrame).
  const Block& Render(std::string_view text, int pixelSize, float wrapWidth, bool richText);
  /// Drops rendered texts not used for kKeepFrames frames; call once per frame.
  void EndFrame();

 private:
  TTF_Font* FontAt(int pixelSize);
  int WidthOf(TTF_Font* font, const std::string& text);

  SDL_Renderer* renderer_;
  std::filesystem::path fontFile_;
  bool ttfOpen_ = false;
  std::map<int, TTF_Font*> fonts_;
  std::unordered_map<std::string, Block> blocks_;
  std::string key_;
  std::vector<Line> scratch_;
  int64_t frame_ = 0;
};

}  // namespace engine
