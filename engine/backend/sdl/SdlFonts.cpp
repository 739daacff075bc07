/*
 * Turns styled text into positioned segments and white textures. Layout parses markup into runs,
 * decodes them into paragraphs with bidirectional levels, picks line ranges by measuring
 * candidates, then cuts each range into spans, puts them in visual order and places them from left
 * to right. Measure and Render both go through Layout: Measure sums the lines in a scratch vector,
 * while Render keeps its result in a cache keyed by the request. FontAt opens faces on demand and
 * shares them, and direction and script are state on the face, so Shape has to run before each
 * measuring or drawing call. EndFrame advances the counter by which cached blocks age.
 */
#include "engine/backend/sdl/SdlFonts.h"

#include <fribidi.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/ui/TextMarkup.h"

namespace engine {
namespace {

constexpr int kLargestSize = 512;
constexpr char32_t kReplacement = 0xFFFD;

/// The code points of UTF-8 text; a malformed sequence is one U+FFFD.
void Decode(std::string_view s, std::u32string& out) {
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte gives the sequence length; 0 marks a byte that cannot start one, such as a
    // lone continuation byte. The bytes E2 82 AC take n = 3 and c = 2, then c becomes 0x82 and
    // finally 0x20AC.
    std::size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    char32_t c = n == 1 ? b : n == 2 ? b & 0x1F : n == 3 ? b & 0x0F : b & 0x07;
    // The length check comes before any continuation byte is read, so a sequence cut off by the
    // end of the text never reads past it.
    bool good = n > 0 && i + n <= s.size();
    for (std::size_t k = 1; good && k < n; ++k) {
      const auto next = static_cast<unsigned char>(s[i + k]);
      good = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    // Surrogates and values above U+10FFFF are refused even when their bytes are well formed, so
    // Encode only receives code points it can write.
    if (!good || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      out += kReplacement;
      // Only one byte is skipped, so decoding resumes at the very next one and a good character
      // after a broken lead byte survives: E2 82 41 gives two replacements and then "A".
      ++i;
      continue;
    }
    out += c;
    i += n;
  }
}

// The inverse of Decode, appending one to four bytes by the size of the code point. It does no
// checking of its own and relies on Decode having replaced invalid values.
void Encode(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

/// The scripts shaped on their own; the rest is shaped with the script left to HarfBuzz.
enum class Script { Arabic, Hebrew, Other, Common };

const char* ScriptName(Script s) {
  switch (s) {
    case Script::Arabic: return "Arab";
    case Script::Hebrew: return "Hebr";
    default: return "Zzzz";
  }
}

// The block ranges are tested before the bidirectional type, so digits and marks inside the Arabic
// and Hebrew blocks count as that script. Elsewhere a strong character such as "A" is Other, while
// "1" or a space is Common and gets its script from its neighbours in Spans.
Script ScriptOf(char32_t c, FriBidiCharType type) {
  if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
      (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF))
    return Script::Arabic;
  if ((c >= 0x0590 && c <= 0x05FF) || (c >= 0xFB1D && c <= 0xFB4F)) return Script::Hebrew;
  return FRIBIDI_IS_STRONG(type) ? Script::Other : Script::Common;
}

/// One paragraph (text between newlines) as code points, each with its styled run, its
/// bidirectional type and its resolved embedding level.
struct Paragraph {
  // The four vectors run in parallel: index i means the same character in each. Newlines are not
  // stored.
  std::u32string chars;
  // Index into the styled runs, from which Layout takes the style, size and colour.
  std::vector<std::size_t> runs;
  std::vector<FriBidiCharType> types;
  std::vector<FriBidiLevel> levels;
  FriBidiLevel baseLevel = 0;
};

/// The paragraphs of styled runs, with their levels; `rightToLeft` forces the base
/// direction, else each paragraph's first strong character gives it. With `displayOrder`
/// every character stays at level 0, in the order given.
std::vector<Paragraph> Paragraphs(const std::vector<StyledRun>& runs, bool rightToLeft, bool displayOrder) {
  // Starting with one paragraph makes an empty text still yield a line, and "a\n" yields two
  // paragraphs, the second one empty.
  std::vector<Paragraph> paragraphs(1);
  std::u32string decoded;
  // Paragraphs and runs cut the text independently: a newline may fall inside a run, and a
  // paragraph may collect characters from several runs.
  for (std::size_t r = 0; r < runs.size(); ++r) {
    decoded.clear();
    Decode(runs[r].text, decoded);
    for (char32_t c : decoded) {
      if (c == U'\n') {
        paragraphs.emplace_back();
        continue;
      }
      paragraphs.back().chars += c;
      paragraphs.back().runs.push_back(r);
    }
  }
  std::vector<FriBidiBracketType> brackets;
  for (Paragraph& p : paragraphs) {
    const auto n = static_cast<FriBidiStrIndex>(p.chars.size());
    p.types.resize(p.chars.size());
    p.levels.assign(p.chars.size(), 0);
    brackets.resize(p.chars.size());
    // FRIBIDI_PAR_ON leaves the direction open; the level call below writes the resolved one back
    // into this variable, which then decides baseLevel.
    FriBidiParType direction = rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_ON;
    if (displayOrder) {
      p.baseLevel = 0;
      continue;
    }
    if (n > 0) {
      // The equal size lets FriBidi read the code points in place, without a converted copy.
      static_assert(sizeof(FriBidiChar) == sizeof(char32_t));
      const auto* chars = reinterpret_cast<const FriBidiChar*>(p.chars.data());
      fribidi_get_bidi_types(chars, n, p.types.data());
      fribidi_get_bracket_types(chars, n, p.types.data(), brackets.data());
      if (fribidi_get_par_embedding_levels_ex(p.types.data(), brackets.data(), n, &direction, p.levels.data()) == 0) {
        // FriBidi ran out of memory: the paragraph stays in the base direction asked for.
        direction = rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
        p.levels.assign(p.chars.size(), rightToLeft ? 1 : 0);
      }
    }
    // FriBidi resolves the direction of a paragraph with characters; an empty one keeps the asked one.
    p.baseLevel = (n > 0 ? FRIBIDI_IS_RTL(direction) : rightToLeft) ? 1 : 0;
  }
  return paragraphs;
}

/// A segment before it is measured: its run, its level and its script, over [begin, end).
struct Span {
  std::size_t begin = 0, end = 0;
  std::size_t run = 0;
  FriBidiLevel level = 0;
  Script script = Script::Other;
};

/// The spans of the characters [begin, end) of a paragraph in logical order, with the
/// line's trailing white space at the paragraph's level (rule L1 of the bidirectional
/// algorithm). A character of no script of its own (white space, digits, punctuation)
/// takes the script of the character before it at its level, else of the next one at its
/// level with a script, else of the one before it.
void Spans(const Paragraph& p, std::size_t begin, std::size_t end, std::vector<Span>& spans) {
  spans.clear();
  if (begin >= end) return;
  // Trailing white space depends on where the line ends, so it is worked out here for each range
  // and not once for the paragraph. Without it, a space at the end of a wrapped line could be
  // placed in the middle of the line by Reorder.
  std::size_t trailing = end;
  while (trailing > begin && FRIBIDI_IS_EXPLICIT_OR_BN_OR_WS(p.types[trailing - 1])) --trailing;
  auto levelAt = [&](std::size_t i) { return i >= trailing ? p.baseLevel : p.levels[i]; };
  for (std::size_t i = begin; i < end; ++i) {
    const FriBidiLevel level = levelAt(i);
    Script script = ScriptOf(p.chars[i], p.types[i]);
    // No span ever keeps Common, since each path here ends in a real script or Other. In a
    // right-to-left "שלום 12" the space shares level 1 with the Hebrew letters and joins them; the
    // digits sit at level 2 with no scripted character there, so they form their own span with the
    // script of the span before, Hebrew.
    if (script == Script::Common) {
      if (!spans.empty() && spans.back().level == level) {
        script = spans.back().script;
      } else {
        script = spans.empty() ? Script::Other : spans.back().script;
        for (std::size_t k = i + 1; k < end && levelAt(k) == level; ++k) {
          const Script next = ScriptOf(p.chars[k], p.types[k]);
          if (next != Script::Common) {
            script = next;
            break;
          }
        }
      }
    }
    // A change of run splits a span even at the same level and script, because each span is drawn
    // with a single font and colour.
    if (!spans.empty() && spans.back().run == p.runs[i] && spans.back().level == level &&
        spans.back().script == script) {
      spans.back().end = i + 1;
    } else {
      spans.push_back({i, i + 1, p.runs[i], level, script});
    }
  }
}

/// Puts spans from logical into visual order (rule L2): from the highest level down to
/// the lowest odd one, each stretch of spans at that level or above is reversed.
void Reorder(std::vector<Span>& spans) {
  if (spans.empty()) return;
  // The large start value for lowestOdd keeps the loop below from running when no level is odd, so
  // a purely left-to-right line stays as it is.
  int highest = 0, lowestOdd = 1000;
  for (const Span& s : spans) {
    highest = std::max(highest, static_cast<int>(s.level));
    if (s.level % 2 == 1) lowestOdd = std::min(lowestOdd, static_cast<int>(s.level));
  }
  // Spans A B C D E at levels 0 1 2 1 0: level 2 reverses C alone, then level 1 reverses B C D,
  // giving A D C B E. Characters inside a span are not touched; shaping in the span's direction
  // lays those out.
  for (int level = highest; level >= lowestOdd && level > 0; --level) {
    for (std::size_t i = 0; i < spans.size();) {
      if (spans[i].level < level) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < spans.size() && spans[j].level >= level) ++j;
      std::reverse(spans.begin() + static_cast<std::ptrdiff_t>(i), spans.begin() + static_cast<std::ptrdiff_t>(j));
      i = j;
    }
  }
}

std::string Utf8(const Paragraph& p, std::size_t begin, std::size_t end) {
  std::string out;
  for (std::size_t i = begin; i < end; ++i) Encode(p.chars[i], out);
  return out;
}

// The shortest text that reads back as the same float, so different values give different cache
// keys in Render.
std::string Number(float v) {
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return error == std::errc() ? std::string(buffer, end) : std::string("?");
}

}  // namespace

// Segments stand in visual order but each holds its characters in logical order, so a line of
// mixed direction need not read like the source text. Spaces at which Layout broke the line are
// absent.
std::string SdlFonts::Line::text() const {
  std::string out;
  for (const Segment& segment : segments) out += segment.text;
  return out;
}

std::filesystem::path SdlFonts::FindFontFile() {
  const std::filesystem::path preferred = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::error_code error;
  if (std::filesystem::is_regular_file(preferred, error)) return preferred;
  std::filesystem::path dejaVu, any;
  // The error_code overloads make a missing or unreadable directory end the search without an
  // exception; whatever was found up to then is still used.
  for (auto it = std::filesystem::recursive_directory_iterator("/usr/share/fonts", error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    const std::filesystem::path& p = it->path();
    if (p.extension() != ".ttf") continue;
    std::string name = p.filename().string();
    if (name == "DejaVuSans.ttf") return p;
    // The first match of each kind is kept while the walk goes on, since an exact DejaVuSans.ttf
    // may still turn up. Directory order is unspecified, so the choice among fallbacks can differ
    // between systems.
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
  // Set only after a successful start, so that the destructor calls TTF_Quit just when there is
  // something to close.
  ttfOpen_ = true;
  fontFile_ = FindFontFile();
  if (fontFile_.empty()) {
    Log::Warning("no TrueType font under /usr/share/fonts: texts are not drawn");
    return;
  }
  // The face's own bold and oblique files ("DejaVuSans-Bold.ttf" beside "DejaVuSans.ttf").
  const std::string stem = fontFile_.stem().string();
  // The order must match the style numbers in FontAt less one: bold, italic, then both.
  const std::vector<std::string> suffixes[3] = {{"-Bold"}, {"-Oblique", "-Italic"}, {"-BoldOblique", "-BoldItalic"}};
  for (int style = 0; style < 3; ++style) {
    for (const std::string& suffix : suffixes[style]) {
      std::filesystem::path candidate = fontFile_.parent_path() / (stem + suffix + fontFile_.extension().string());
      std::error_code error;
      if (std::filesystem::is_regular_file(candidate, error)) {
        styleFiles_[style] = candidate;
        break;
      }
    }
  }
  // Opening one size proves that the file really loads. On failure the path is cleared, which
  // makes ok() false and sends Measure to its estimate.
  if (!FontAt(16)) fontFile_.clear();
}

// The textures belong to the renderer, so this has to run while the renderer still exists. Fonts
// are closed before TTF_Quit, which ends the library they depend on.
SdlFonts::~SdlFonts() {
  for (auto& [key, block] : blocks_) Destroy(block);
  for (auto& [size, font] : fonts_) TTF_CloseFont(font);
  if (ttfOpen_) TTF_Quit();
}

// Block does not free its textures itself, so this must come before a block leaves the cache.
void SdlFonts::Destroy(Block& block) {
  for (Glyphs& g : block.glyphs)
    if (g.texture) SDL_DestroyTexture(g.texture);
  block.glyphs.clear();
}

TTF_Font* SdlFonts::FontAt(int pixelSize, bool bold, bool italic) {
  // Clamping before the key is built makes all sizes above the limit share one face.
  pixelSize = std::clamp(pixelSize, 1, kLargestSize);
  const int style = (bold ? 1 : 0) + (italic ? 2 : 0);
  // Style takes 0 to 3, so four keys per size never collide: 16 pixels in bold italic is 16 * 4 +
  // 3 = 67.
  const int key = pixelSize * 4 + style;
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  if (!ttfOpen_ || fontFile_.empty()) return nullptr;
  TTF_Font* font = nullptr;
  if (style > 0 && !styleFiles_[style - 1].empty()) {
    font = TTF_OpenFont(styleFiles_[style - 1].c_str(), pixelSize);
    if (!font)
      Log::Warning("cannot open the font \"" + styleFiles_[style - 1].string() + "\": " + TTF_GetError() +
                   "; the regular face is emboldened and slanted instead");
  }
  if (!font) {
    font = TTF_OpenFont(fontFile_.c_str(), pixelSize);
    if (!font) {
      Log::Warning("cannot open the font \"" + fontFile_.string() + "\": " + TTF_GetError());
      return nullptr;
    }
    // Only the regular face is altered; a face from a bold or oblique file already has the style
    // and would get it twice.
    if (style > 0) TTF_SetFontStyle(font, (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0));
  }
  // A regular face standing in for a style is stored under that style's key, so a style file that
  // does not open is tried once per size. The map owns the font, and callers must not close it.
  fonts_.emplace(key, font);
  return font;
}

void SdlFonts::Shape(TTF_Font* font, bool rightToLeft, const std::string& script) {
  // Both fail only without HarfBuzz, where SDL2_ttf lays glyphs out left to right anyway.
  TTF_SetFontDirection(font, rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
  TTF_SetFontScriptName(font, script.c_str());
}

// Gives 0 for empty text, a missing font or a failed measurement, so callers can add the result
// without checks.
int SdlFonts::WidthOf(TTF_Font* font, const std::string& text, bool rightToLeft, const std::string& script) {
  if (text.empty() || !font) return 0;
  Shape(font, rightToLeft, script);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

int SdlFonts::LineSkip(int pixelSize) {
  TTF_Font* font = FontAt(pixelSize);
  return font ? TTF_FontLineSkip(font) : pixelSize;
}

void SdlFonts::Layout(const Request& request, std::vector<Line>& lines) {
  lines.clear();
  const std::vector<StyledRun> runs = TextMarkup::Parse(request.text, request.fontSize, request.richText);
  // Clamping happens in double before the cast, because converting an out-of-range or non-finite
  // value to int is undefined. A size of 14 at 1.5 pixels per unit gives 21.
  auto pixelSize = [&](float size) {
    const double pixels = std::round(static_cast<double>(size) * request.pixelsPerUnit);
    return static_cast<int>(std::clamp(std::isfinite(pixels) ? pixels : 1.0, 1.0, double{kLargestSize}));
  };
  std::vector<int> sizes;
  for (const StyledRun& run : runs) sizes.push_back(pixelSize(run.size));
  const int baseSize = pixelSize(request.fontSize);
  auto fontOf = [&](std::size_t run) { return FontAt(sizes[run], runs[run].bold, runs[run].italic); };
  // Shared by the width helper and the placing loop below. Each call to width overwrites it, so
  // width must not be called while these spans are being walked.
  std::vector<Span> spans;
  // The advance of a paragraph's characters [begin, end), each span shaped on its own.
  auto width = [&](const Paragraph& p, std::size_t begin, std::size_t end) {
    Spans(p, begin, end, spans);
    int w = 0;
    for (const Span& s : spans)
      w += WidthOf(fontOf(s.run), Utf8(p, s.begin, s.end), s.level % 2 == 1, ScriptName(s.script));
    return w;
  };
  const float wrap = request.wrapWidth;
  for (const Paragraph& p : Paragraphs(runs, request.rightToLeft, request.displayOrder)) {
    // Lines as ranges of the paragraph's characters, broken at spaces.
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    const std::size_t n = p.chars.size();
    // Without a font every width would be 0, so wrapping has nothing to go by and the paragraph
    // stays whole.
    if (wrap <= 0 || !ok()) {
      ranges.emplace_back(0, n);
    } else {
      // With characters 10 pixels wide and a wrap of 50, "aa bb cc" goes like this: "aa" (20) and
      // "aa bb" (50) fit, "aa bb cc" (80) does not, so [0, 5) is stored and the next line starts
      // at 6. The space at 5 belongs to neither line.
      std::size_t lineStart = 0, lineEnd = 0, wordStart = 0;
      bool lineEmpty = true;
      while (true) {
        std::size_t space = p.chars.find(U' ', wordStart);
        if (space == std::u32string::npos) space = n;
        // The whole line is measured again with each word, not summed word by word, since kerning,
        // joining and span borders depend on the neighbours.
        if (static_cast<float>(width(p, lineEmpty ? wordStart : lineStart, space)) <= wrap) {
          if (lineEmpty) lineStart = wordStart;
          lineEmpty = false;
        } else {
          if (!lineEmpty) ranges.emplace_back(lineStart, lineEnd);
          // A word wider than the line goes character by character.
          lineStart = wordStart;
          // Starting one past the word's first character gives each piece at least one character,
          // however narrow the wrap is. "abcde" at 10 pixels each and a wrap of 20 becomes [0, 2),
          // [2, 4) and, as the open line, [4, 5).
          for (std::size_t i = wordStart + 1; i < space; ++i) {
            if (static_cast<float>(width(p, lineStart, i + 1)) > wrap) {
              ranges.emplace_back(lineStart, i);
              lineStart = i;
            }
          }
          lineEmpty = false;
        }
        lineEnd = space;
        if (space == n) break;
        wordStart = space + 1;
      }
      // The last open line is stored here, so an empty paragraph gives one empty range and keeps
      // its height.
      ranges.emplace_back(lineStart, lineEnd);
    }
    for (auto [begin, end] : ranges) {
      Line& line = lines.emplace_back();
      Spans(p, begin, end, spans);
      Reorder(spans);
      int ascent = 0;
      for (const Span& s : spans) {
        TTF_Font* font = fontOf(s.run);
        Segment segment;
        segment.text = Utf8(p, s.begin, s.end);
        segment.bold = runs[s.run].bold;
        segment.italic = runs[s.run].italic;
        segment.pixelSize = sizes[s.run];
        segment.color = runs[s.run].color;
        segment.rightToLeft = s.level % 2 == 1;
        segment.script = ScriptName(s.script);
        // The width so far is the next segment's left edge, which is why the spans must already be
        // in visual order.
        segment.x = line.width;
        segment.width = WidthOf(font, segment.text, segment.rightToLeft, segment.script);
        segment.y = font ? TTF_FontAscent(font) : 0;  // the ascent until the line's is known
        line.width += segment.width;
        line.lineSkip = std::max(line.lineSkip, font ? TTF_FontLineSkip(font) : segment.pixelSize);
        ascent = std::max(ascent, segment.y);
        line.segments.push_back(std::move(segment));
      }
      // Segments of one line share a baseline.
      for (Segment& segment : line.segments) segment.y = ascent - segment.y;
      // A blank line has no segment to take a height from, so it gets that of the regular face at
      // the request's base size.
      if (line.segments.empty()) line.lineSkip = LineSkip(baseSize);
    }
  }
}

Vector2 SdlFonts::Measure(std::string_view text, const TextMeasureSettings& s) {
  // The negated comparison also catches a NaN size, which would otherwise reach the rounding
  // below.
  if (!ok() || !(s.fontSize > 0)) return TextMeasure::Estimate(text, s);
  // Glyphs are measured at the nearest whole pixel size and scaled to the size asked for.
  const int size = std::clamp(static_cast<int>(std::lround(s.fontSize)), 1, kLargestSize);
  const float scale = s.fontSize / static_cast<float>(size);
  Request request;
  request.text = text;
  request.fontSize = s.fontSize;
  request.pixelsPerUnit = 1 / scale;
  request.wrapWidth = s.wrap ? s.wrapWidth / scale : 0;
  request.richText = s.richText;
  request.rightToLeft = s.rightToLeft;
  request.displayOrder = s.displayOrder;
  Layout(request, scratch_);
  int widest = 0, height = 0;
  for (const Line& line : scratch_) {
    widest = std::max(widest, line.width);
    height += line.lineSkip;
  }
  // Line spacing multiplies every line's height, the last one included.
  return {static_cast<float>(widest) * scale, static_cast<float>(height) * s.lineSpacing * scale};
}

const SdlFonts::Block& SdlFonts::Render(const Request& request) {
  Request r = request;
  // Whole pixels let nearly equal widths share one block: 199.6 and 200.2 both become 200.
  r.wrapWidth = request.wrapWidth > 0 ? std::round(request.wrapWidth) : 0;
  key_.assign(r.text);
  // The part after the last separator never contains one, so text that holds this character cannot
  // be confused with another request.
  key_ += '\x1f';
  key_ += Number(r.fontSize) + ":" + Number(r.pixelsPerUnit) + ":" + Number(r.wrapWidth) + (r.richText ? "r" : "p") +
          (r.rightToLeft ? "<" : ">") + (r.displayOrder ? "=" : "");
  auto [it, fresh] = blocks_.try_emplace(key_);
  Block& block = it->second;
  // Set on a cache hit as well, since this is what keeps a block in use from being dropped by
  // EndFrame.
  block.lastUsed = frame_;
  if (!fresh) return block;
  Layout(r, block.lines);
  for (std::size_t i = 0; i < block.lines.size(); ++i) {
    const Line& line = block.lines[i];
    block.width = std::max(block.width, line.width);
    // Without a renderer the lines and the width are still filled in; only the textures are left
    // out.
    if (!renderer_) continue;
    for (const Segment& segment : line.segments) {
      TTF_Font* font = FontAt(segment.pixelSize, segment.bold, segment.italic);
      if (!font || segment.text.empty()) continue;
      Shape(font, segment.rightToLeft, segment.script);
      SDL_Surface* surface = TTF_RenderUTF8_Blended(font, segment.text.c_str(), SDL_Color{255, 255, 255, 255});
      if (!surface) continue;  // white space alone has no glyphs to draw
      SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
      const float w = static_cast<float>(surface->w), h = static_cast<float>(surface->h);
      SDL_FreeSurface(surface);
      if (!texture) continue;
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      // The position is relative to the segment's own line; the line index lets the caller add
      // that line's offset.
      block.glyphs.push_back(
          {texture, i, static_cast<float>(segment.x), static_cast<float>(segment.y), w, h, segment.color});
    }
  }
  return block;
}

void SdlFonts::EndFrame() {
  ++frame_;
  for (auto it = blocks_.begin(); it != blocks_.end();) {
    // A block last used at frame 10 is kept at frame 130, where the difference is 120, and dropped
    // at 131.
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      Destroy(it->second);
      it = blocks_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
