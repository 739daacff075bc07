#include "engine/backend/PlaceholderArt.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

constexpr float kTau = 6.28318530718f;

// Brightening is capped at 1 per channel; alpha is left as it is.
Color Scaled(Color c, float factor) {
  return {std::min(1.0f, c.r * factor), std::min(1.0f, c.g * factor), std::min(1.0f, c.b * factor), c.a};
}

/// Turns figures into triangles within a frame of the unit square: frame coordinates
/// (0..1 each way) map onto the frame's part of the quad.
class Pen {
 public:
  Pen(std::vector<ArtVertex>& out, Vector2 origin, Vector2 size, float aspect)
      : out_(out), origin_(origin), size_(size), aspect_(aspect) {}

  // The other shapes end up here, so this is the one place where vertices are mapped and appended.
  void Triangle(Vector2 a, Vector2 b, Vector2 c, Color color) {
    out_.push_back({Map(a), color});
    out_.push_back({Map(b), color});
    out_.push_back({Map(c), color});
  }
  void Rect(float x0, float y0, float x1, float y1, Color color) {
    Triangle({x0, y0}, {x0, y1}, {x1, y1}, color);
    Triangle({x0, y0}, {x1, y1}, {x1, y0}, color);
  }
  // A fan round the centre that begins at angle 0 and reuses each rim point as the start of the
  // next triangle. The figure is an ellipse when rx and ry differ.
  void Disc(Vector2 c, float rx, float ry, Color color, int segments) {
    Vector2 previous{c.x + rx, c.y};
    for (int i = 1; i <= segments; ++i) {
      float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
      Vector2 p{c.x + rx * std::cos(a), c.y + ry * std::sin(a)};
      Triangle(c, previous, p, color);
      previous = p;
    }
  }
  // Each segment is a quad between the two radii, split into two triangles, which leaves the hole
  // undrawn.
  void Ring(Vector2 c, float outer, float inner, Color color, int segments) {
    for (int i = 0; i < segments; ++i) {
      float a0 = kTau * static_cast<float>(i) / static_cast<float>(segments);
      float a1 = kTau * static_cast<float>(i + 1) / static_cast<float>(segments);
      Vector2 o0{c.x + outer * std::cos(a0), c.y + outer * std::sin(a0)};
      Vector2 o1{c.x + outer * std::cos(a1), c.y + outer * std::sin(a1)};
      Vector2 i0{c.x + inner * std::cos(a0), c.y + inner * std::sin(a0)};
      Vector2 i1{c.x + inner * std::cos(a1), c.y + inner * std::sin(a1)};
      Triangle(i0, o0, o1, color);
      Triangle(i0, o1, i1, color);
    }
  }
  void Star(Vector2 c, int points, float outer, float inner, Color color) {
    const int corners = points * 2;
    auto corner = [&](int i) {
      // Corners alternate between outer (even) and inner (odd), starting a quarter turn round so
      // the first spike points up. Five spikes make ten corners 36 degrees apart; corner(10) is
      // even again and closes the outline on the first spike.
      float a = kTau * 0.25f + kTau * static_cast<float>(i) / static_cast<float>(corners);
      float r = i % 2 == 0 ? outer : inner;
      return Vector2{c.x + r * std::cos(a), c.y + r * std::sin(a)};
    };
    for (int i = 0; i < corners; ++i) Triangle(c, corner(i), corner(i + 1), color);
  }
  void RoundedRect(float x0, float y0, float x1, float y1, float radius, Color color) {
    // The radius in frame units along each axis of a quad `aspect` times wider than high.
    float rx = radius * std::min(1.0f, 1.0f / aspect_) / size_.x;
    // The two axes are scaled separately to offset the quad's stretch. In the whole frame of a 200
    // by 100 quad (aspect 2), a radius of 0.2 gives rx = 0.1 and ry = 0.2, which is 20 pixels both
    // ways.
    float ry = radius * std::min(1.0f, aspect_) / size_.y;
    // Limits the radii to half the sides, so that an oversized radius does not turn the inner
    // rectangles inside out.
    rx = std::min(rx, (x1 - x0) / 2);
    ry = std::min(ry, (y1 - y0) / 2);
    // A full-height middle column, two side strips between the corners, then four quarter discs.
    // The parts meet without overlapping, so a translucent colour is not blended twice.
    Rect(x0 + rx, y0, x1 - rx, y1, color);
    Rect(x0, y0 + ry, x0 + rx, y1 - ry, color);
    Rect(x1 - rx, y0 + ry, x1, y1 - ry, color);
    // Counter-clockwise from the upper right, matching the angles below: quarter q covers q * 90
    // to (q + 1) * 90 degrees round centres[q].
    const Vector2 centres[4] = {{x1 - rx, y1 - ry}, {x0 + rx, y1 - ry}, {x0 + rx, y0 + ry}, {x1 - rx, y0 + ry}};
    constexpr int kSteps = 8;
    for (int q = 0; q < 4; ++q) {
      for (int i = 0; i < kSteps; ++i) {
        float a0 = kTau / 4 * (static_cast<float>(q) + static_cast<float>(i) / kSteps);
        float a1 = kTau / 4 * (static_cast<float>(q) + static_cast<float>(i + 1) / kSteps);
        Vector2 c = centres[q];
        Triangle(c, {c.x + rx * std::cos(a0), c.y + ry * std::sin(a0)},
                 {c.x + rx * std::cos(a1), c.y + ry * std::sin(a1)}, color);
      }
    }
  }

  // Raises `count` to the least that encloses an area: three segments for round figures, two
  // spikes for a star. A figure left at the default count of 0 would otherwise draw nothing.
  void Draw(const ArtFigure& f) {
    switch (f.kind) {
      case ArtFigure::Kind::Triangle: Triangle(f.points[0], f.points[1], f.points[2], f.color); break;
      case ArtFigure::Kind::Rect: Rect(f.points[0].x, f.points[0].y, f.points[1].x, f.points[1].y, f.color); break;
      case ArtFigure::Kind::Disc: Disc(f.points[0], f.radii[0], f.radii[1], f.color, std::max(3, f.count)); break;
      case ArtFigure::Kind::Ring: Ring(f.points[0], f.radii[0], f.radii[1], f.color, std::max(3, f.count)); break;
      case ArtFigure::Kind::Star: Star(f.points[0], std::max(2, f.count), f.radii[0], f.radii[1], f.color); break;
      case ArtFigure::Kind::RoundedRect:
        RoundedRect(f.points[0].x, f.points[0].y, f.points[1].x, f.points[1].y, f.radii[0], f.color);
        break;
    }
  }

 private:
  // No clamping: coordinates outside 0 to 1 land outside the frame.
  Vector2 Map(Vector2 p) const { return {origin_.x + p.x * size_.x, origin_.y + p.y * size_.y}; }

  std::vector<ArtVertex>& out_;
  Vector2 origin_;
  Vector2 size_;
  float aspect_;
};

}  // namespace

// ---- the pen ----

ArtFigure& ArtPen::Add(ArtFigure::Kind kind, Color color) {
  // The reference is valid only until the next figure is added, since the vector may reallocate;
  // callers fill it in at once. Members not set here keep ArtFigure's defaults.
  ArtFigure& figure = look_.figures.emplace_back();
  figure.kind = kind;
  figure.frame = frame_;
  figure.color = color;
  return figure;
}

void ArtPen::Triangle(Vector2 a, Vector2 b, Vector2 c, Color color) {
  ArtFigure& f = Add(ArtFigure::Kind::Triangle, color);
  f.points[0] = a, f.points[1] = b, f.points[2] = c;
}

void ArtPen::Rect(float x0, float y0, float x1, float y1, Color color) {
  ArtFigure& f = Add(ArtFigure::Kind::Rect, color);
  f.points[0] = {x0, y0}, f.points[1] = {x1, y1};
}

void ArtPen::Disc(Vector2 c, float rx, float ry, Color color, int segments) {
  ArtFigure& f = Add(ArtFigure::Kind::Disc, color);
  f.points[0] = c, f.radii[0] = rx, f.radii[1] = ry, f.count = segments;
}

void ArtPen::Ring(Vector2 c, float outer, float inner, Color color, int segments) {
  ArtFigure& f = Add(ArtFigure::Kind::Ring, color);
  f.points[0] = c, f.radii[0] = outer, f.radii[1] = inner, f.count = segments;
}

// `count` holds the number of spikes here, not of segments; Pen::Star doubles it into corners.
void ArtPen::Star(Vector2 c, int points, float outer, float inner, Color color) {
  ArtFigure& f = Add(ArtFigure::Kind::Star, color);
  f.points[0] = c, f.radii[0] = outer, f.radii[1] = inner, f.count = points;
}

void ArtPen::RoundedRect(float x0, float y0, float x1, float y1, float radius, Color color) {
  ArtFigure& f = Add(ArtFigure::Kind::RoundedRect, color);
  f.points[0] = {x0, y0}, f.points[1] = {x1, y1}, f.radii[0] = radius;
}

// ---- the neutral art ----

ArtLook PlaceholderArt::LookOfName(std::string_view name) const { return InitialTile(name); }

// Goes through the virtual LookOfName, so a subclass that overrides only that one changes its
// parts' looks as well.
ArtLook PlaceholderArt::LookOfPart(std::string_view, std::string_view, std::string_view partName) const {
  return LookOfName(partName);
}

bool PlaceholderArt::NamesFigure(std::string_view) const { return false; }

const PlaceholderArt& PlaceholderArt::Neutral() {
  // Built on the first call; the language makes that initialisation thread-safe.
  static const PlaceholderArt neutral;
  return neutral;
}

// ---- the machinery ----

void PlaceholderArt::Tessellate(const ArtLook& look, float aspect, std::vector<ArtVertex>& out) {
  // The negated comparison also catches NaN, which a plain aspect <= 0 would let through.
  if (!(aspect > 0) || !std::isfinite(aspect)) aspect = 1;
  // The centred square in quad units: aspect 2 gives 0.5 by 1 and aspect 0.5 gives 1 by 0.5. The
  // origin below then centres it, at (0.25, 0) for aspect 2.
  const Vector2 square{std::min(1.0f, 1.0f / aspect), std::min(1.0f, aspect)};
  Pen whole(out, {0, 0}, {1, 1}, aspect);
  Pen fitted(out, {(1 - square.x) / 2, (1 - square.y) / 2}, square, 1);
  // Figures keep their order, so later ones are drawn over earlier ones.
  for (const ArtFigure& figure : look.figures) (figure.frame == ArtFrame::Square ? fitted : whole).Draw(figure);
}

ArtLook PlaceholderArt::Tile(Color body, std::string letter, Color letterColor) {
  ArtLook look;
  ArtPen whole(look, ArtFrame::Whole);
  // The darker, full-size tile must come first: the body covers its middle and leaves the rim. The
  // inset is 5% of each axis, so on a wide quad the rim is thicker at the sides than at the top
  // and bottom.
  whole.RoundedRect(0, 0, 1, 1, 0.22f, Scaled(body, 0.75f));
  whole.RoundedRect(0.05f, 0.05f, 0.95f, 0.95f, 0.18f, body);
  look.initial = std::move(letter);
  look.initialColor = letterColor;
  return look;
}

ArtLook PlaceholderArt::InitialTile(std::string_view name) {
  // The hue comes from the whole name but the letter from its last segment, so "a/box" and "b/box"
  // both show B and may still differ in colour.
  return Tile(FromHsv(HueOf(name), 0.45f, 0.78f), InitialOf(name));
}

std::string PlaceholderArt::InitialOf(std::string_view name) {
  std::size_t slash = name.find_last_of('/');
  std::string_view last = slash == std::string_view::npos ? name : name.substr(slash + 1);
  // Skips leading punctuation: "ui/_star2" gives "S", while "ui/" has an empty last segment and
  // gives "?". The unsigned cast matters because isalnum is undefined for negative char values.
  for (char ch : last)
    if (std::isalnum(static_cast<unsigned char>(ch))) return std::string(1, static_cast<char>(std::toupper(ch)));
  return "?";
}

Color PlaceholderArt::FromHsv(float hue, float saturation, float value) {
  // Position on the colour wheel in sixths; the whole part picks the case below, and a hue of 360
  // wraps to 0.
  float h = std::fmod(hue, 360.0f) / 60.0f;
  float c = value * saturation;
  float x = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1));
  // The share added to all three channels. Hue 210, saturation 0.5, value 0.8 gives h = 3.5, c =
  // 0.4, x = 0.2 and m = 0.4, so case 3 returns (0.4, 0.6, 0.8).
  float m = value - c;
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(h)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
  }
  return {r + m, g + m, b + m, 1};
}

float PlaceholderArt::HueOf(std::string_view name) {
  uint32_t hash = 2166136261u;  // FNV-1a
  // Unsigned arithmetic wraps by definition, and the cast makes bytes above 127 hash alike whether
  // char is signed or not. The result is a whole number of degrees, 0 to 359.
  for (char ch : name) hash = (hash ^ static_cast<unsigned char>(ch)) * 16777619u;
  return static_cast<float>(hash % 360);
}

}  // namespace engine
