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

/// Texts through SDL2_ttf (HarfBuzz shaping) and FriBidi: one DejaVu face found under
/// /usr/share/fonts, with its bold and oblique faces beside it (else the regular face
/// emboldened and slanted by SDL2_ttf), opened at every pixel size asked for. A text's
/// markup (TextMarkup) becomes styled runs: bold, italic, sizes and colours. It lays
/// texts out (lines broken at newlines and, when wrapping, word by word across runs, a
/// word wider than a line by characters), splits each line into segments of one style, one
/// direction and one script in visual order (right-to-left and mixed lines by FriBidi,
/// each segment shaped in its direction), measures them for TextMeasure, and renders each
/// segment to a white texture that the caller tints with the segment's colour times its own.
/// Rendered texts are kept while they are drawn and dropped once they have not been for
/// kKeepFrames frames. Main thread only; lives inside the SDL backend.
class SdlFonts {
 public:
  static constexpr int kKeepFrames = 120;

  /// What to lay out: the text, its size and how its lines break.
  struct Request {
    std::string_view text;
    /// Font size in the text's units; "<size=N>" tags are in the same units.
    float fontSize = 14;
    /// Pixels per unit of the text: a run of size s is drawn at s × this pixels.
    float pixelsPerUnit = 1;
    /// Lines wrap at this many pixels; 0: no wrapping.
    float wrapWidth = 0;
    /// Markup tags are read (else shown as text).
    bool richText = false;
    /// Every paragraph is right to left; otherwise its first strong character decides.
    bool rightToLeft = false;
    /// The characters are already in drawing order, left to right: no reordering, and
    /// every segment is shaped left to right.
    bool displayOrder = false;
  };
  /// A part of a laid-out line in one style, direction and script, at its place on the
  /// line: characters in logical order, shaped in their direction.
  struct Segment {
    std::string text;
    bool bold = false;
    bool italic = false;
    int pixelSize = 0;
    /// The tint of the run it comes from (white without a colour tag).
    Color color = Color::white();
    bool rightToLeft = false;
    /// The four-letter script it is shaped as ("Arab", "Hebr", or "Zzzz" for the rest).
    std::string script;
    /// From the line's left edge, and the advance, in pixels.
    int x = 0;
    int width = 0;
    /// From the line's top to the top of the segment's glyph box, in pixels.
    int y = 0;
  };
  /// One laid-out line: its segments left to right, its width, and the distance from its
  /// top to the next line's top before line spacing (the largest line skip in it).
  struct Line {
    std::vector<Segment> segments;
    int width = 0;
    int lineSkip = 0;
    /// Its segments' texts joined left to right.
    std::string text() const;
  };
  /// A segment rendered: its texture (white glyphs), its line, its place and size in
  /// pixels from the line's left edge and top, and its tint.
  struct Glyphs {
    SDL_Texture* texture = nullptr;
    std::size_t line = 0;
    float x = 0, y = 0, w = 0, h = 0;
    Color color = Color::white();
  };
  /// A text laid out and rendered.
  struct Block {
    std::vector<Line> lines;
    std::vector<Glyphs> glyphs;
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

  /// Lays the request's text out into `lines`.
  void Layout(const Request& request, std::vector<Line>& lines);
  /// The distance between baselines of the regular face at `pixelSize`, in pixels.
  int LineSkip(int pixelSize);
  /// TextMeasure's answer from the font: width and height in canvas units.
  Vector2 Measure(std::string_view text, const TextMeasureSettings& settings);
  /// The text laid out and rendered (transient: valid until EndFrame).
  const Block& Render(const Request& request);
  /// Drops rendered texts not used for kKeepFrames frames; call once per frame.
  void EndFrame();

 private:
  /// The face of a style at a pixel size (clamped to 1..512), opened on first use.
  TTF_Font* FontAt(int pixelSize, bool bold = false, bool italic = false);
  /// Sets the font's shaping direction and script for what follows.
  static void Shape(TTF_Font* font, bool rightToLeft, const std::string& script);
  /// The advance of `text` in `font`, shaped as given, in pixels.
  static int WidthOf(TTF_Font* font, const std::string& text, bool rightToLeft, const std::string& script);
  static void Destroy(Block& block);

  SDL_Renderer* renderer_;
  std::filesystem::path fontFile_;
  /// The bold, oblique and bold oblique faces beside the regular one (empty: synthesised).
  std::filesystem::path styleFiles_[3];
  bool ttfOpen_ = false;
  std::map<int, TTF_Font*> fonts_;  // by pixel size × 4 + style
  std::unordered_map<std::string, Block> blocks_;
  std::string key_;
  std::vector<Line> scratch_;
  int64_t frame_ = 0;
};

}  // namespace engine
