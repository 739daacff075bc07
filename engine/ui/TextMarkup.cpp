/*
 * Splits marked-up text into runs of one style in a single pass from left to right. Parse holds
 * the open tags in a Style and collects characters into a current run; a tag that can be read
 * changes the Style, and the run is closed only if the look changes with it. ParseSize and
 * ParseColor read the tag values and answer with nothing when a value is malformed, which makes
 * Parse keep the whole tag as ordinary characters.
 */
#include "engine/ui/TextMarkup.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

namespace engine {
namespace {

bool SameLetters(std::string_view a, std::string_view b) {
  // The casts matter because std::tolower is undefined for negative values, which the bytes of
  // non-ASCII characters have where char is signed.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

/// The value without one pair of surrounding quotes.
std::string_view Unquoted(std::string_view v) {
  // A lone quote is too short to be a pair and stays, as do quotes of two different kinds.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

/// A "<size=...>" value against the size outside it: "N" or "Npx", "N%", "+N", "-N".
std::optional<float> ParseSize(std::string_view v, float outer) {
  v = Unquoted(v);
  if (v.empty()) return std::nullopt;
  enum class Form { Absolute, Percent, More, Less } form = Form::Absolute;
  if (v.front() == '+' || v.front() == '-') {
    form = v.front() == '+' ? Form::More : Form::Less;
    v.remove_prefix(1);
  } else if (v.back() == '%') {
    form = Form::Percent;
    v.remove_suffix(1);
  } else if (v.size() > 2 && SameLetters(v.substr(v.size() - 2), "px")) {
    v.remove_suffix(2);
  }
  // Stops a second sign ("+-5") as well as the "inf" and "nan" that from_chars would accept.
  if (v.empty() || !(std::isdigit(static_cast<unsigned char>(v.front())) || v.front() == '.')) return std::nullopt;
  float n = 0;
  auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), n);
  // The number must use up the whole value. "+10%" and "+5px" fail here, because a leading sign
  // skips the branches that remove a suffix.
  if (error != std::errc() || end != v.data() + v.size()) return std::nullopt;
  float size = n;
  switch (form) {
    case Form::Absolute: break;
    // "150%" inside size 20 gives 20 * 150 / 100 = 30.
    case Form::Percent: size = outer * n / 100; break;
    case Form::More: size = outer + n; break;
    case Form::Less: size = outer - n; break;
  }
  // A reduction can reach zero or less: "-20" inside size 14 gives -6, so the tag is refused. The
  // negated test also refuses NaN.
  if (!(size > 0)) return std::nullopt;
  return size;
}

struct NamedColor {
  std::string_view name;
  Color color;
};

constexpr float Byte(int v) { return static_cast<float>(v) / 255.0f; }
constexpr Color Rgb(int r, int g, int b) { return {Byte(r), Byte(g), Byte(b), 1}; }

// The names the common rich-text engines know, with their values.
constexpr NamedColor kNamedColors[] = {
    {"red", Rgb(255, 0, 0)},       {"green", Rgb(0, 128, 0)},         {"blue", Rgb(0, 0, 255)},
    {"white", Rgb(255, 255, 255)}, {"black", Rgb(0, 0, 0)},           {"yellow", Rgb(255, 255, 0)},
    {"cyan", Rgb(0, 255, 255)},    {"aqua", Rgb(0, 255, 255)},        {"magenta", Rgb(255, 0, 255)},
    {"fuchsia", Rgb(255, 0, 255)}, {"grey", Rgb(128, 128, 128)},      {"gray", Rgb(128, 128, 128)},
    {"orange", Rgb(255, 165, 0)},  {"purple", Rgb(128, 0, 128)},      {"brown", Rgb(165, 42, 42)},
    {"lime", Rgb(0, 255, 0)},      {"maroon", Rgb(128, 0, 0)},        {"navy", Rgb(0, 0, 128)},
    {"olive", Rgb(128, 128, 0)},   {"silver", Rgb(192, 192, 192)},    {"teal", Rgb(0, 128, 128)},
    {"darkblue", Rgb(0, 0, 160)},  {"lightblue", Rgb(173, 216, 230)}, {"pink", Rgb(255, 192, 203)},
};

/// The text's style at one point: open bold and italic tags, and the stacks of sizes and
/// colours.
struct Style {
  // Bold and italic are depths, not flags: in "<b><b>x</b>y</b>" the first closing tag lowers bold
  // from 2 to 1, so y is still bold.
  int bold = 0;
  int italic = 0;
  std::vector<float> sizes;
  std::vector<Color> colors;
};

}  // namespace

std::optional<Color> TextMarkup::ParseColor(std::string_view value) {
  value = Unquoted(value);
  if (!value.empty() && value.front() == '#') {
    std::string_view hex = value.substr(1);
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
    const bool shortForm = hex.size() <= 4;
    const std::size_t width = shortForm ? 1 : 2;
    // Alpha starts at 1, so the forms with three channels come out opaque.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t c = 0; c * width < hex.size(); ++c) {
      int v = 0;
      for (std::size_t k = 0; k < width; ++k) {
        std::optional<int> d = HexDigit(hex[c * width + k]);
        if (!d) return std::nullopt;
        v = v * 16 + *d;
      }
      // Times 17 repeats a single hex digit: "f" is 15 and 15 * 17 = 255, "8" becomes 136, which
      // is 0x88.
      channels[c] = shortForm ? Byte(v * 17) : Byte(v);
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
  }
  for (const NamedColor& named : kNamedColors)
    if (SameLetters(value, named.name)) return named.color;
  return std::nullopt;
}

std::vector<StyledRun> TextMarkup::Parse(std::string_view text, float size, bool richText) {
  std::vector<StyledRun> runs;
  if (!richText) {
    runs.push_back({std::string(text), false, false, size, Color::white()});
    return runs;
  }
  Style style;
  StyledRun current{{}, false, false, size, Color::white()};
  auto restyle = [&] {
    StyledRun next{{},
                   style.bold > 0,
                   style.italic > 0,
                   style.sizes.empty() ? size : style.sizes.back(),
                   style.colors.empty() ? Color::white() : style.colors.back()};
    // A tag that leaves the look as it was, such as a second "<b>", does not split the run.
    if (next.bold == current.bold && next.italic == current.italic && next.size == current.size &&
        next.color == current.color)
      return;
    // Empty runs are dropped, so adjacent tags leave none behind. Runs are not merged afterwards:
    // "a<b></b>c" gives two plain runs, "a" and "c".
    if (!current.text.empty()) runs.push_back(std::move(current));
    current = std::move(next);
  };
  // Applies the tag between the angle brackets; false when it is no tag this reads.
  auto apply = [&](std::string_view tag) {
    const bool closing = !tag.empty() && tag.front() == '/';
    std::string_view name = closing ? tag.substr(1) : tag;
    std::string_view value;
    const std::size_t equals = name.find('=');
    if (equals != std::string_view::npos) {
      if (closing) return false;
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
    }
    const bool hasValue = equals != std::string_view::npos;
    if (SameLetters(name, "b") || SameLetters(name, "i")) {
      if (hasValue) return false;
      int& depth = SameLetters(name, "b") ? style.bold : style.italic;
      // Refusing here keeps the depth from going negative, which would swallow a later opening
      // tag.
      if (closing && depth == 0) return false;
      depth += closing ? -1 : 1;
      return true;
    }
    if (SameLetters(name, "size")) {
      if (closing) {
        if (style.sizes.empty()) return false;
        style.sizes.pop_back();
        return true;
      }
      // The outer size is that of the innermost open size tag, so "<size=20><size=50%>" draws at
      // 10.
      std::optional<float> n = ParseSize(value, style.sizes.empty() ? size : style.sizes.back());
      if (!hasValue || !n) return false;
      style.sizes.push_back(*n);
      return true;
    }
    if (SameLetters(name, "color") || SameLetters(name, "colour")) {
      if (closing) {
        if (style.colors.empty()) return false;
        style.colors.pop_back();
        return true;
      }
      std::optional<Color> c = ParseColor(value);
      if (!hasValue || !c) return false;
      style.colors.push_back(*c);
      return true;
    }
    return false;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '<') {
      // Searching for either bracket lets a stray "<" stay text without hiding a tag after it: in
      // "a < <b>c" the first "<" meets another "<" and is copied, then "<b>" is read.
      const std::size_t close = text.find_first_of("<>", i + 1);
      if (close != std::string_view::npos && text[close] == '>' && apply(text.substr(i + 1, close - i - 1))) {
        restyle();
        // The loop's own increment then steps past the ">".
        i = close;
        continue;
      }
    }
    // Copying byte by byte keeps UTF-8 characters whole, since the bytes of a multi-byte character
    // never equal "<" or ">".
    current.text += text[i];
  }
  // An empty text, or one made of tags alone, still yields one empty run, so callers can rely on a
  // first run.
  if (!current.text.empty() || runs.empty()) runs.push_back(std::move(current));
  return runs;
}

std::string TextMarkup::Strip(std::string_view text) {
  std::string out;
  for (const StyledRun& run : Parse(text, 1)) out += run.text;
  return out;
}

}  // namespace engine
